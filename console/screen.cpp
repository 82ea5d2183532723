// The text screen and its printing rules.
#include "console/screen.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "console/number_form.h"

namespace console {

namespace {

// How long code 7 holds printing up.
constexpr auto bell_pause = std::chrono::milliseconds(250);

// Hooks of the printing rules: what happens at code 7 and around a new row.
// The plain image needs none; the visible screen pauses and tells its observer.
struct NoHooks {
  void bell() {}
  void before_scroll(const ScreenImage&) {}
  void after_new_line(const ScreenImage&) {}
};

template <class Hooks>
void new_line_on(ScreenImage& image, Hooks& hooks) {
  image.cursor_column = 1;
  if (image.cursor_row + 1 > image.view_bottom) {
    hooks.before_scroll(image);
    image.scroll_view();
    ++image.scroll_count;
    image.cursor_row = image.view_bottom;
  } else {
    ++image.cursor_row;
  }
  hooks.after_new_line(image);
}

// Codes that draw nothing and do not move the cursor.  Nothing this program
// prints holds them; the editor passes none on.
bool draws_nothing(std::uint8_t code) { return (code >= 9 && code <= 13) || (code >= 28 && code <= 31); }
// Codes written into their cell as they are: all but 7 and those above.
bool is_drawn(std::uint8_t code) { return code >= 32 || (code != 7 && !draws_nothing(code)); }

template <class Hooks>
void print_on(ScreenImage& image, std::string_view text, bool line_end, Hooks& hooks) {
  if (image.cursor_held) {
    if (!text.empty()) {
      image.cursor_held = false;
      new_line_on(image, hooks);
    } else if (line_end) {
      image.cursor_held = false;  // the new row comes from the line end below
    }
  }
  bool line_end_done = false;
  std::size_t i = 0;
  while (i < text.size()) {
    // The bytes drawn as they are, as far as the cursor's row reaches.
    const std::size_t room = std::min(static_cast<std::size_t>(screen_columns - image.cursor_column + 1), text.size() - i);
    std::size_t drawn = 0;
    while (drawn < room && is_drawn(static_cast<std::uint8_t>(text[i + drawn]))) ++drawn;
    Cell* const cells = &image.at(image.cursor_row, image.cursor_column);
    for (std::size_t k = 0; k < drawn; ++k) cells[k] = Cell{static_cast<std::uint8_t>(text[i + k]), default_colour};
    i += drawn;
    image.cursor_column += static_cast<int>(drawn);
    if (image.cursor_column > screen_columns) {
      const bool last = i == text.size();
      if (last && !line_end) {
        // The move to the next row is put off until something follows.
        image.cursor_column = screen_columns;
        image.cursor_held = true;
      } else {
        new_line_on(image, hooks);
        if (last) line_end_done = true;  // this move is the line end too
      }
    } else if (i < text.size()) {
      // Code 7, or a code that draws nothing.
      if (text[i] == 7) hooks.bell();
      ++i;
    }
  }
  if (line_end && !line_end_done) new_line_on(image, hooks);
}

}  // namespace

std::string ScreenImage::row_codes(int row) const {
  std::string codes(static_cast<std::size_t>(screen_columns), ' ');
  for (int column = 1; column <= screen_columns; ++column) {
    codes[static_cast<std::size_t>(column - 1)] = static_cast<char>(at(row, column).code);
  }
  return codes;
}

void ScreenImage::scroll_view() {
  // The top row's storage becomes the bottom row's, blank.
  Cell* const top = &at(view_top, 1);
  std::fill(top, top + screen_columns, Cell{});
  const int rows = view_bottom - view_top + 1;
  view_turn = view_turn + 1 == rows ? 0 : view_turn + 1;
}

void ScreenImage::set_view(int top, int bottom) {
  if (view_turn != 0) {
    // Each row back where it shows.
    const auto first = cells.begin() + (view_top - 1) * screen_columns;
    std::rotate(first, first + view_turn * screen_columns, cells.begin() + view_bottom * screen_columns);
    view_turn = 0;
  }
  view_top = top;
  view_bottom = bottom;
}

bool operator==(const ScreenImage& a, const ScreenImage& b) {
  if (a.cursor_row != b.cursor_row || a.cursor_column != b.cursor_column || a.cursor_held != b.cursor_held ||
      a.view_top != b.view_top || a.view_bottom != b.view_bottom ||
      a.text_cursor_visible != b.text_cursor_visible || a.scroll_count != b.scroll_count) {
    return false;
  }
  if (a.view_turn == b.view_turn) return a.cells == b.cells;
  for (int row = 1; row <= screen_rows; ++row) {
    if (!std::equal(&a.at(row, 1), &a.at(row, 1) + screen_columns, &b.at(row, 1))) return false;
  }
  return true;
}

void print_text(ScreenImage& image, std::string_view text, bool line_end) {
  NoHooks hooks;
  print_on(image, text, line_end, hooks);
}

void new_line(ScreenImage& image) {
  NoHooks hooks;
  new_line_on(image, hooks);
}

namespace {

// Every cell of a row a space, light grey on black.
constexpr std::array<Cell, screen_columns> blank_row{};

// Whether every cell from row `row`, column `column` on to the end of the
// screen is blank.
bool blank_from(const ScreenImage& image, int row, int column) {
  for (; row <= screen_rows; ++row, column = 1) {
    const auto count = static_cast<std::size_t>(screen_columns - column + 1);
    if (std::memcmp(&image.at(row, column), blank_row.data(), count * sizeof(Cell)) != 0) return false;
  }
  return true;
}

// Blanks every cell from row `row`, column `column` on to the end of the screen.
void blank(ScreenImage& image, int row, int column) {
  for (; row <= screen_rows; ++row, column = 1) {
    std::fill(&image.at(row, column), &image.at(row, 1) + screen_columns, Cell{});
  }
}

}  // namespace

void StartingScreen::begin(const ScreenImage& screen) {
  wanted_ = true;
  taken_ = false;
  cursor_row_ = screen.cursor_row;
  cursor_column_ = screen.cursor_column;
  cursor_held_ = screen.cursor_held;
  scroll_count_ = screen.scroll_count;
  // A held cursor stands on column 80: the next cell is the next row's first.
  echo_row_ = screen.cursor_held ? screen.cursor_row + 1 : screen.cursor_row;
  echo_column_ = screen.cursor_held ? 1 : screen.cursor_column;
  if (!blank_from(screen, echo_row_, echo_column_)) {
    image_ = screen;  // text after the cursor: only a copy keeps it
    taken_ = true;
  }
}

void StartingScreen::take(const ScreenImage& screen) {
  image_ = screen;
  blank(image_, echo_row_, echo_column_);
  image_.cursor_row = cursor_row_;
  image_.cursor_column = cursor_column_;
  image_.cursor_held = cursor_held_;
  image_.scroll_count = scroll_count_;
  taken_ = true;
}

namespace {

// The visible screen's hooks, run with the guard held in `lock`.
struct ScreenHooks {
  std::unique_lock<Screen::Guard>& lock;
  std::uint64_t& version;
  ScreenObserver* observer;
  bool reading;
  StartingScreen& start;

  void bell() {
    // What was printed before the pause shows during it.
    ++version;
    lock.unlock();
    std::this_thread::sleep_for(bell_pause);
    lock.lock();
  }
  void before_scroll(const ScreenImage& image) {
    start.before_change(image);
    if (observer != nullptr) observer->before_scroll(image);
  }
  void after_new_line(const ScreenImage& image) {
    if (observer != nullptr) observer->after_new_line(image, reading);
  }
};

}  // namespace

ScreenImage Screen::snapshot() const {
  std::lock_guard lock(guard_);
  return image_;
}

std::uint64_t Screen::version() const {
  std::lock_guard lock(guard_);
  return version_;
}

void Screen::print_text(std::string_view text, bool line_end) {
  std::unique_lock lock(guard_);
  ScreenHooks hooks{lock, version_, observer_, reading_, start_};
  print_on(image_, text, line_end, hooks);
  ++version_;
}

void Screen::print_number(radiation::Value v) {
  const std::string text = number_to_text(v) + ' ';
  const int length = static_cast<int>(text.size());
  std::unique_lock lock(guard_);
  ScreenHooks hooks{lock, version_, observer_, reading_, start_};
  // The fit test: the trailing space must not fall past column 80.  With
  // the cursor held, print_on makes the one move to the next row itself.
  if (!image_.cursor_held && image_.cursor_column > 1 &&
      image_.cursor_column + length - 1 > screen_columns) {
    new_line_on(image_, hooks);
  }
  print_on(image_, text, false, hooks);  // the number form holds no code 7
  ++version_;
}

Screen::ReadStart Screen::begin_read() {
  std::lock_guard lock(guard_);
  const bool was_visible = image_.text_cursor_visible;
  image_.text_cursor_visible = true;
  reading_ = true;
  ++version_;
  start_.begin(image_);
  if (observer_ != nullptr) observer_->read_started(image_);
  return ReadStart{was_visible};
}

ScreenImage Screen::starting_screen() {
  std::lock_guard lock(guard_);
  return start_.get(image_);
}

void Screen::end_read(bool text_cursor_visible) {
  std::unique_lock lock(guard_);
  start_.end();  // no byte can be taken back after Enter
  ScreenHooks hooks{lock, version_, observer_, reading_, start_};
  print_on(image_, {}, true, hooks);
  image_.text_cursor_visible = text_cursor_visible;
  reading_ = false;
  ++version_;
  if (observer_ != nullptr) observer_->read_ended(image_);
}

void Screen::replace(const ScreenImage& image) {
  std::lock_guard lock(guard_);
  start_.before_change(image_);
  image_ = image;
  ++version_;
}

void Screen::set_observer(ScreenObserver* observer) {
  std::lock_guard lock(guard_);
  observer_ = observer;
}

}  // namespace console

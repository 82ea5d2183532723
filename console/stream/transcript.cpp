// The transcript of a run on a stream.
#include "console/stream/transcript.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace console::stream {

namespace {

bool is_dialogue_view(const ScreenImage& image) {
  return image.view_top == 1 && image.view_bottom == last_view_row;
}

// The last column up to `last_column` that holds no space; 0 when none does.
int text_end(const ScreenImage& image, int row, int last_column) {
  for (int column = last_column; column >= 1; --column) {
    if (image.at(row, column).code != ' ') return column;
  }
  return 0;
}

// How many of the `count` codes at `codes` are left with trailing spaces
// dropped; eight at a time while they are all spaces.
std::size_t without_trailing_spaces(const char* codes, std::size_t count) {
  constexpr std::uint64_t eight_spaces = 0x2020202020202020;
  while (count >= 8) {
    std::uint64_t last_eight;
    std::memcpy(&last_eight, codes + count - 8, 8);
    if (last_eight != eight_spaces) break;
    count -= 8;
  }
  while (count > 0 && codes[count - 1] == ' ') --count;
  return count;
}

// The column the read's echo begins after: with the cursor held, the whole
// row is the prompt's.
int prompt_end(const ScreenImage& image) { return image.cursor_held ? screen_columns : image.cursor_column - 1; }

}  // namespace

std::uint64_t Transcript::view_scrolls(const ScreenImage& image) {
  if (is_dialogue_view(image)) last_view_scrolls_ = image.scroll_count;
  return last_view_scrolls_;
}

char* Transcript::gather_codes(const ScreenImage& image, int row, int first_column, int last_column,
                               std::size_t room_after) {
  const auto count = static_cast<std::size_t>(last_column - first_column + 1);
  char* room = out_.reserve(count + room_after);
  if (room != nullptr) {
    const Cell* cells = &image.at(row, first_column);
    for (std::size_t i = 0; i < count; ++i) room[i] = static_cast<char>(cells[i].code);
  }
  return room;
}

void Transcript::write_cells(const ScreenImage& image, int row, int first_column, int last_column) {
  if (last_column < first_column) return;
  if (gather_codes(image, row, first_column, last_column, 0) != nullptr) {
    out_.commit(static_cast<std::size_t>(last_column - first_column + 1));
  }
  line_open_ = true;
}

void Transcript::end_line() {
  out_.write("\n");
  line_open_ = false;
}

void Transcript::write_line(const ScreenImage& image, int row, std::uint64_t line) {
  if (line < next_line_) return;
  // A read echoed by the terminal shows its rows there already.
  const bool shown_by_echo = echoed_read_ && line >= read_start_line_;
  if (!shown_by_echo) {
    // The codes after those written early, gathered straight into the
    // output; then their trailing spaces are dropped and the line ended.
    const int first_column = next_line_written_ + 1;
    if (char* room = gather_codes(image, row, first_column, screen_columns, 1)) {
      const std::size_t kept = without_trailing_spaces(room, static_cast<std::size_t>(screen_columns - first_column + 1));
      room[kept] = '\n';
      out_.commit(kept + 1);
    }
    line_open_ = false;
  }
  next_line_ = line + 1;
  next_line_written_ = 0;
}

// Only the rows from the first line not yet written on can need it.
void Transcript::write_rows_to(const ScreenImage& image, int last_row) {
  const std::uint64_t scrolls = view_scrolls(image);
  const std::uint64_t first_line = std::max(next_line_, scrolls + 1);
  for (std::uint64_t line = first_line; line <= scrolls + static_cast<std::uint64_t>(last_row); ++line) {
    write_line(image, static_cast<int>(line - scrolls), line);
  }
}

void Transcript::write_early(const ScreenImage& image, int row, int last_column, int& written) {
  const int end = echoed_ ? last_column : text_end(image, row, last_column);
  if (end <= written) return;
  write_cells(image, row, written + 1, end);
  written = end;
}

void Transcript::write_dialogue_cursor_row(const ScreenImage& image) {
  if (next_line_ <= last_view_scrolls_) return;
  const std::uint64_t row = next_line_ - last_view_scrolls_;
  if (row > static_cast<std::uint64_t>(last_view_row)) return;
  const int r = static_cast<int>(row);
  if (text_end(image, r, screen_columns) > 0) write_line(image, r, next_line_);
}

void Transcript::read_started(const ScreenImage& image) {
  if (!is_dialogue_view(image)) return;
  reading_ = true;
  read_start_line_ = view_scrolls(image) + static_cast<std::uint64_t>(image.cursor_row);
  read_prompt_end_ = prompt_end(image);
}

void Transcript::before_scroll(const ScreenImage& image) {
  if (!is_dialogue_view(image)) return;  // the closing prompt clearing row 25
  // The top row leaves the screen now, whether or not a read is running.
  write_rows_to(image, 1);
}

void Transcript::after_new_line(const ScreenImage& image, bool reading) {
  if (reading || !is_dialogue_view(image)) return;
  write_rows_to(image, image.cursor_row - 1);
}

void Transcript::read_ended(const ScreenImage& image) {
  if (!is_dialogue_view(image)) return;
  write_rows_to(image, image.cursor_row - 1);
  reading_ = false;
  echoed_read_ = false;
}

void Transcript::before_waiting(const ScreenImage& image) {
  if (!is_dialogue_view(image)) {
    // The closing prompt waits for its key.
    write_dialogue_cursor_row(image);
    write_early(image, screen_rows, prompt_end(image), closing_written_);
    return;
  }
  if (!reading_) return;  // a stream waits nowhere else
  const std::uint64_t scrolls = view_scrolls(image);
  // Every row above the read's first one is written already.
  if (read_start_line_ != next_line_ || read_start_line_ <= scrolls) return;
  write_early(image, static_cast<int>(read_start_line_ - scrolls), read_prompt_end_, next_line_written_);
  if (echoed_) echoed_read_ = true;
}

void Transcript::finish(const ScreenImage& image, bool echo_ended_line) {
  if (is_dialogue_view(image)) {
    write_rows_to(image, image.cursor_row - 1);
    const int row = image.cursor_row;
    if (text_end(image, row, screen_columns) > 0) write_line(image, row, view_scrolls(image) + static_cast<std::uint64_t>(row));
  } else {
    write_dialogue_cursor_row(image);
    // The closing prompt: on a terminal, a prompt written before its wait
    // has the answer's echo after it; anywhere else the row is ended here.
    if (!(echoed_ && closing_written_ > 0)) {
      const int end = text_end(image, screen_rows, screen_columns);
      if (end > closing_written_) write_cells(image, screen_rows, closing_written_ + 1, end);
      if (end > 0) end_line();
    }
  }
  if (echoed_ && line_open_ && !echo_ended_line) end_line();
  out_.flush();
}

}  // namespace console::stream

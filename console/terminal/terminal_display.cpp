// The terminal's drawing.
#include "console/terminal/terminal_display.h"

#include <algorithm>
#include <string>

#include <curses.h>

#include "console/code_page_437.h"

namespace console::terminal {

namespace {

// The text palette's order (black, blue, green, cyan, red, magenta, brown,
// light grey) in the terminal's colour numbers.
constexpr short terminal_colour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                      COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

void set_cursor(int visibility) { curs_set(visibility); }

// Appends the words of `text` as rows of at most `width` characters.
void wrap_words(const std::string& text, std::size_t width, std::vector<std::string>& rows) {
  std::string row;
  std::size_t at = 0;
  while (at < text.size()) {
    // With no space left, end becomes the text's size, so the last word runs to the end and at =
    // end + 1 ends the loop.
    const std::size_t end = std::min(text.find(' ', at), text.size());
    std::string word = text.substr(at, end - at);
    at = end + 1;
    // At width 10, row "Needs 80" and word "by" need 8 + 1 + 2 = 11 columns, so "Needs 80" goes
    // out and "by" starts the next row.
    if (!row.empty() && row.size() + 1 + word.size() > width) {
      rows.push_back(row);
      row.clear();
    }
    // Only a word longer than a whole row is cut: at width 10 "abcdefghijklm" gives the row
    // "abcdefghij" and leaves "klm".
    while (word.size() > width) {
      rows.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    if (!row.empty()) row += ' ';
    row += word;
  }
  if (!row.empty()) rows.push_back(row);
}

}  // namespace

std::vector<std::string> small_terminal_notice(int columns, int rows) {
  // At least 1: with a width of 0 the cutting loop in wrap_words would never shorten a word.
  const std::size_t width = static_cast<std::size_t>(std::max(columns, 1));
  std::vector<std::string> notice;
  wrap_words("Needs 80 by 25; this terminal is " + std::to_string(columns) + " by " + std::to_string(rows) + ".",
             width, notice);
  wrap_words("The run goes on by itself once the terminal is 80 by 25 or larger; keys typed meanwhile are kept.",
             width, notice);
  return notice;
}

TerminalDisplay::TerminalDisplay(bool utf8) : utf8_(utf8), colours_(has_colors()) {
  if (colours_) start_color();
}

// The low four bits of the colour byte are the foreground, the high four the background; each
// byte's pair is made on first use and kept in pairs_.
short TerminalDisplay::pair_for(std::uint8_t colour) {
  if (!colours_) return 0;
  if (pairs_[colour] != 0) return pairs_[colour];
  // With the terminal's pairs used up, a new colour falls back to default_colour's pair if that
  // was made, else to pair 0.
  if (next_pair_ >= COLOR_PAIRS) return pairs_[default_colour] != 0 ? pairs_[default_colour] : 0;
  const int foreground = colour & 0x0F;
  const int background = colour >> 4;
  // Bright colours where the terminal has 16, their dark halves otherwise
  // (the foreground then drawn bold).
  auto pick = [](int index) {
    // For 0x1F on 16 colours the foreground 15 gives COLOR_WHITE + 8 and the background
    // COLOR_BLUE; with 8 colours it stays COLOR_WHITE and put adds bold.
    const short base = terminal_colour[index & 7];
    return (index >= 8 && COLORS >= 16) ? static_cast<short>(base + 8) : base;
  };
  const short pair = next_pair_++;
  init_pair(pair, pick(foreground), pick(background));
  pairs_[colour] = pair;
  return pair;
}

void TerminalDisplay::put(int row, int column, std::uint8_t code, std::uint8_t colour, bool reverse) {
  wchar_t text[2] = {utf8_ ? static_cast<wchar_t>(cp437_to_unicode(code))
                           : static_cast<wchar_t>(cp437_ascii_stand_in(code)),
                     L'\0'};
  attr_t attributes = reverse ? A_REVERSE : A_NORMAL;
  if ((colour & 0x08) != 0 && COLORS < 16) attributes |= A_BOLD;
  cchar_t cell;
  setcchar(&cell, text, attributes, pair_for(colour), nullptr);
  // The bottom right cell of a terminal of exactly 80 by 25 reports an
  // error (the cursor cannot move past it) but is drawn.
  mvadd_wch(row - 1, column - 1, &cell);
}

void TerminalDisplay::draw(const ScreenImage& image, const BoxState* box) {
  erase();
  // Too small either way: only the notice is drawn, as many rows as fit, each cut to the
  // terminal's width.
  if (LINES < screen_rows || COLS < screen_columns) {
    const std::vector<std::string> notice = small_terminal_notice(COLS, LINES);
    const int shown = std::min(static_cast<int>(notice.size()), LINES);
    for (int row = 0; row < shown; ++row)
      mvaddnstr(row, 0, notice[static_cast<std::size_t>(row)].c_str(), COLS);
    bottom_row_drawn_ = shown >= LINES;
    set_cursor(0);
    refresh();
    return;
  }
  // The image fills the top screen_rows rows, so it reaches the bottom row only on a terminal
  // exactly that tall.
  bottom_row_drawn_ = LINES == screen_rows;
  for (int row = 1; row <= screen_rows; ++row)
    for (int column = 1; column <= screen_columns; ++column) {
      const Cell& cell = image.at(row, column);
      put(row, column, cell.code, cell.colour, false);
    }
  // The cursor stays hidden under a box.
  if (box != nullptr) {
    draw_box(*box);
    set_cursor(0);
  } else if (image.text_cursor_visible) {
    move(image.cursor_row - 1, image.cursor_column - 1);
    set_cursor(1);
  } else {
    set_cursor(0);
  }
  refresh();
}

void TerminalDisplay::draw_box(const BoxState& box) {
  const std::vector<std::string> lines = box_lines(box.request.text);
  const int buttons_width = static_cast<int>(box_buttons_width(box));

  int inner = std::max<int>(buttons_width, static_cast<int>(box.request.caption.size()) + 2);
  for (const std::string& line : lines) inner = std::max<int>(inner, static_cast<int>(line.size()));
  inner = std::min(inner + 4, screen_columns - 2);  // two columns of margin each side
  const int width = inner + 2;
  // Frame, blank row, the lines, blank row, buttons, frame: two lines give a height of 7, and on
  // 25 rows top = (25 - 7) / 2 + 1 = 10.
  const int height = static_cast<int>(lines.size()) + 5;
  const int top = std::max(1, (screen_rows - height) / 2 + 1);
  const int left = (screen_columns - width) / 2 + 1;
  const std::uint8_t colour = default_colour;

  // The frame, in the box's colours (the screen's, reversed).
  auto text_at = [&](int row, int column, const std::string& text, bool reverse, int limit) {
    for (int i = 0; i < static_cast<int>(text.size()) && i < limit; ++i)
      put(row, column + i, static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]), colour, reverse);
  };
  for (int row = top; row < top + height; ++row)
    for (int column = left; column < left + width; ++column) put(row, column, ' ', colour, true);
  attr_t frame = A_REVERSE;
  const short pair = pair_for(colour);
  // These calls take 0-based positions where put takes 1-based ones, so the frame lies on the
  // box's outer cells.
  mvwhline_set(stdscr, top - 1, left, WACS_HLINE, width - 2);
  mvwhline_set(stdscr, top + height - 2, left, WACS_HLINE, width - 2);
  mvwvline_set(stdscr, top, left - 1, WACS_VLINE, height - 2);
  mvwvline_set(stdscr, top, left + width - 2, WACS_VLINE, height - 2);
  mvwadd_wch(stdscr, top - 1, left - 1, WACS_ULCORNER);
  mvwadd_wch(stdscr, top - 1, left + width - 2, WACS_URCORNER);
  mvwadd_wch(stdscr, top + height - 2, left - 1, WACS_LLCORNER);
  mvwadd_wch(stdscr, top + height - 2, left + width - 2, WACS_LRCORNER);
  // The line characters carry no attributes; these calls give the edges the reverse and the box's
  // pair.
  mvwchgat(stdscr, top - 1, left - 1, width, frame, pair, nullptr);
  mvwchgat(stdscr, top + height - 2, left - 1, width, frame, pair, nullptr);
  for (int row = top + 1; row < top + height - 1; ++row) {
    mvwchgat(stdscr, row - 1, left - 1, 1, frame, pair, nullptr);
    mvwchgat(stdscr, row - 1, left + width - 2, 1, frame, pair, nullptr);
  }

  // The caption in the top edge, the text below it, the buttons last.
  text_at(top, left + 2, " " + box.request.caption + " ", true, width - 4);
  for (std::size_t i = 0; i < lines.size(); ++i) text_at(top + 2 + static_cast<int>(i), left + 2, lines[i], true, inner - 2);
  const int button_row = top + height - 2;
  // In the box's reversed colours, the focused button stands out unreversed.
  int button_column = left + (width - buttons_width) / 2;
  // Centred on the row above the bottom edge, each button followed by the gap's width.
  const auto buttons = box_buttons(box);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const std::string label(buttons[i].label);
    text_at(button_row, button_column, label, !box_button_focused(box, i), width);
    button_column += static_cast<int>(label.size() + box_button_gap.size());
  }
}

}  // namespace console::terminal

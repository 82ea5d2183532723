// Drawing the console in the terminal through ncurses: the 80 by 25 cells
// at the terminal's top left, each code as its code page 437 character,
// the text cursor during reads, the boxes over the screen, and a notice
// while the terminal is smaller than 80 by 25.  Call only with the
// terminal's guard held, after ncurses has started.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "console/report_box.h"
#include "console/screen.h"

namespace console::terminal {

// The notice of a terminal smaller than 80 by 25, its words wrapped to the
// terminal's width (a word longer than a row is cut).
std::vector<std::string> small_terminal_notice(int columns, int rows);

class TerminalDisplay {
 public:
  explicit TerminalDisplay(bool utf8);

  // Draws the image, and the box over it when there is one, and shows it.
  void draw(const ScreenImage& image, const BoxState* box);
  // Whether the last drawing left something on the terminal's bottom row.
  bool bottom_row_drawn() const { return bottom_row_drawn_; }

 private:
  void put(int row, int column, std::uint8_t code, std::uint8_t colour, bool reverse);
  void draw_box(const BoxState& box);
  short pair_for(std::uint8_t colour);

  bool utf8_;
  bool colours_;
  std::array<short, 256> pairs_{};  // colour byte -> colour pair, 0 while none is made
  short next_pair_ = 1;
  bool bottom_row_drawn_ = false;
};

}  // namespace console::terminal

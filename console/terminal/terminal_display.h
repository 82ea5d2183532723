// Drawing the console in the terminal through ncurses: the 80 by 25 cells
// at the terminal's top left, each code as its code page 437 character,
// the text cursor during reads, the boxes over the screen, and a one-line
// notice while the terminal is smaller than 80 by 25.  Call only with the
// terminal's guard held, after ncurses has started.
#pragma once

#include <array>
#include <cstdint>

#include "console/screen.h"
#include "console/terminal/report_box.h"

namespace console::terminal {

class TerminalDisplay {
 public:
  explicit TerminalDisplay(bool utf8);

  // Draws the image, and the box over it when there is one, and shows it.
  void draw(const ScreenImage& image, const BoxState* box);

 private:
  void put(int row, int column, std::uint8_t code, std::uint8_t colour, bool reverse);
  void draw_box(const BoxState& box);
  short pair_for(std::uint8_t colour);

  bool utf8_;
  bool colours_;
  std::array<short, 256> pairs_{};  // colour byte -> colour pair, 0 while none is made
  short next_pair_ = 1;
};

}  // namespace console::terminal

// The report and the critical box as the window draws them, in a small
// window of their own: cells of the embedded font in the console's light
// grey on black, the text's lines, then the buttons, the focused one
// reversed.  Built without any display, so tests can read it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "console/report_box.h"
#include "console/window/font.h"

namespace console::window {

struct BoxLayout {
  int columns = 0, rows = 0;          // the box's size in cells
  std::vector<std::string> lines;     // from row 1, column 2 (counted from 0)
  int button_row = 0;
  std::vector<int> button_columns;    // where each button's label begins
  int width() const { return columns * glyph_width; }
  int height() const { return rows * glyph_height; }
};

// Two columns of margin each side, wide enough for the text, the buttons
// and the caption in the title bar; a row of margin above the text, a
// blank row before the buttons and one below them.
BoxLayout lay_out_box(const BoxState& box);

// Draws the box into `pixels` (layout.width() by layout.height(), row by
// row, 0xAARRGGBB).
void draw_box(const BoxLayout& layout, const BoxState& box, const Font& font, std::span<std::uint32_t> pixels);

// The button under a point of the picture, by its index among box_buttons().
std::optional<std::size_t> button_at(const BoxLayout& layout, const BoxState& box, int x, int y);

}  // namespace console::window

// A frame: the 80x25 screen drawn as 640x400 pixels, 8x16 per cell, each
// code as its glyph in the colours of its cell.  Built without any display,
// so the housekeeping thread can build it and tests can read it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "console/screen.h"
#include "console/window/font.h"

namespace console::window {

inline constexpr int frame_width = screen_columns * glyph_width;   // 640
inline constexpr int frame_height = screen_rows * glyph_height;    // 400
inline constexpr std::size_t frame_pixels = static_cast<std::size_t>(frame_width) * frame_height;

// The standard 16-colour text palette, as 0xAARRGGBB (opaque).  Index 7,
// light grey (170, 170, 170), on index 0, black, is all the program prints.
extern const std::array<std::uint32_t, 16> text_palette;

// The text cursor: the two bottom pixel rows of its cell, in the cell's
// foreground colour.
inline constexpr int cursor_first_row = 14;

// Draws the image into `pixels` (frame_pixels, row by row, 0xAARRGGBB).
// The text cursor is drawn when the image shows it and `cursor_on` (its
// blink phase) is true.
void build_frame(const ScreenImage& image, const Font& font, bool cursor_on, std::span<std::uint32_t> pixels);

}  // namespace console::window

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

// Draws one cell, its glyph in `foreground` on `background`, into pixels
// `width` pixels wide; column and row count from 0.  `cursor` fills its
// two bottom pixel rows, the text cursor.
void draw_cell(std::span<std::uint32_t> pixels, int width, int column, int row, std::uint8_t code,
               std::uint32_t foreground, std::uint32_t background, const Font& font, bool cursor = false);

// Where a picture goes on a surface of another size: 1:1, centred, clipped
// to the surface (the margins are left black).  The part of the picture
// shown starts at source_x, source_y and is put at target_x, target_y.
struct Placement {
  int source_x = 0, source_y = 0;
  int target_x = 0, target_y = 0;
  int width = 0, height = 0;  // 0 when nothing of it fits
  friend bool operator==(const Placement&, const Placement&) = default;
};
Placement centred(int picture_width, int picture_height, int surface_width, int surface_height);

}  // namespace console::window

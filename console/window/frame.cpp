// Drawing the screen's cells into a frame.
#include "console/window/frame.h"

#include <algorithm>

namespace console::window {

const std::array<std::uint32_t, 16> text_palette = {
    0xFF000000,  // black
    0xFF0000AA,  // blue
    0xFF00AA00,  // green
    0xFF00AAAA,  // cyan
    0xFFAA0000,  // red
    0xFFAA00AA,  // magenta
    0xFFAA5500,  // brown
    0xFFAAAAAA,  // light grey
    0xFF555555,  // dark grey
    0xFF5555FF,  // light blue
    0xFF55FF55,  // light green
    0xFF55FFFF,  // light cyan
    0xFFFF5555,  // light red
    0xFFFF55FF,  // light magenta
    0xFFFFFF55,  // yellow
    0xFFFFFFFF,  // white
};

void draw_cell(std::span<std::uint32_t> pixels, int width, int column, int row, std::uint8_t code,
               std::uint32_t foreground, std::uint32_t background, const Font& font, bool cursor) {
  for (int y = 0; y < glyph_height; ++y) {
    std::uint8_t bits = font.row(code, y);
    if (cursor && y >= cursor_first_row) bits = 0xFF;
    std::uint32_t* out =
        &pixels[static_cast<std::size_t>((row * glyph_height + y) * width + column * glyph_width)];
    for (int x = 0; x < glyph_width; ++x) out[x] = (bits & (0x80 >> x)) ? foreground : background;
  }
}

void build_frame(const ScreenImage& image, const Font& font, bool cursor_on, std::span<std::uint32_t> pixels) {
  const bool draw_cursor = cursor_on && image.text_cursor_visible;
  for (int row = 1; row <= screen_rows; ++row) {
    for (int column = 1; column <= screen_columns; ++column) {
      const Cell& cell = image.at(row, column);
      const bool cursor_here = draw_cursor && row == image.cursor_row && column == image.cursor_column;
      draw_cell(pixels, frame_width, column - 1, row - 1, cell.code, text_palette[cell.colour & 0x0F],
                text_palette[cell.colour >> 4], font, cursor_here);
    }
  }
}

Placement centred(int picture_width, int picture_height, int surface_width, int surface_height) {
  // Along one axis: a larger surface leaves margins, a smaller one cuts the
  // picture's edges off evenly; an odd difference puts the extra pixel
  // after the picture.
  const auto axis = [](int picture, int surface, int& source, int& target, int& length) {
    source = surface < picture ? (picture - surface) / 2 : 0;
    target = surface > picture ? (surface - picture) / 2 : 0;
    length = std::max(0, std::min(picture, surface));
  };
  Placement p;
  axis(picture_width, surface_width, p.source_x, p.target_x, p.width);
  axis(picture_height, surface_height, p.source_y, p.target_y, p.height);
  if (p.width == 0 || p.height == 0) p = Placement{};
  return p;
}

}  // namespace console::window

// Drawing the screen's cells into a frame.
#include "console/window/frame.h"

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

void build_frame(const ScreenImage& image, const Font& font, bool cursor_on, std::span<std::uint32_t> pixels) {
  const bool draw_cursor = cursor_on && image.text_cursor_visible;
  for (int row = 1; row <= screen_rows; ++row) {
    for (int column = 1; column <= screen_columns; ++column) {
      const Cell& cell = image.at(row, column);
      const std::uint32_t foreground = text_palette[cell.colour & 0x0F];
      const std::uint32_t background = text_palette[cell.colour >> 4];
      const bool cursor_here = draw_cursor && row == image.cursor_row && column == image.cursor_column;
      for (int y = 0; y < glyph_height; ++y) {
        std::uint8_t bits = font.row(cell.code, y);
        if (cursor_here && y >= cursor_first_row) bits = 0xFF;
        std::uint32_t* out = &pixels[static_cast<std::size_t>(((row - 1) * glyph_height + y) * frame_width +
                                                              (column - 1) * glyph_width)];
        for (int x = 0; x < glyph_width; ++x) out[x] = (bits & (0x80 >> x)) ? foreground : background;
      }
    }
  }
}

}  // namespace console::window

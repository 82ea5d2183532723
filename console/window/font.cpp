// PSF1 parsing and the font built into the program.
#include "console/window/font.h"

#include <cstdlib>

namespace console::window {

extern const unsigned char embedded_font_file[];
extern const std::size_t embedded_font_file_size;

std::optional<Font> parse_psf1(std::span<const std::uint8_t> file) {
  constexpr std::size_t header_size = 4;
  constexpr std::uint8_t mode_512_glyphs = 0x01;
  if (file.size() < header_size || file[0] != 0x36 || file[1] != 0x04) return std::nullopt;
  if (file[3] != glyph_height) return std::nullopt;
  const std::size_t glyphs = (file[2] & mode_512_glyphs) ? 512 : 256;
  if (file.size() < header_size + glyphs * glyph_height) return std::nullopt;
  Font font;
  for (std::size_t i = 0; i < font.rows.size(); ++i) font.rows[i] = file[header_size + i];
  return font;
}

const Font& embedded_font() {
  static const Font font = [] {
    auto parsed = parse_psf1({embedded_font_file, embedded_font_file_size});
    // The build checked nothing but the file's presence; a font that is not
    // PSF1 8x16 is a broken build, not a condition to recover from.
    if (!parsed) std::abort();
    return *parsed;
  }();
  return font;
}

}  // namespace console::window

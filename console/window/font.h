// The window's font: 256 glyphs of 8 by 16 pixels in code page 437 order,
// read from a PSF1 font (Debian's console fonts).  The program carries the
// font it was built with (embedded_font()).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace console::window {

inline constexpr int glyph_width = 8;
inline constexpr int glyph_height = 16;

struct Font {
  // Row y of glyph c is rows[c * glyph_height + y]; its bit 7 is the
  // leftmost pixel.
  std::array<std::uint8_t, 256 * glyph_height> rows{};

  std::uint8_t row(std::uint8_t code, int y) const {
    return rows[static_cast<std::size_t>(code) * glyph_height + static_cast<std::size_t>(y)];
  }
};

// A PSF1 file (not compressed): the magic 36 04, a mode byte, the glyph
// height, then the glyphs.  Nothing unless it holds at least 256 glyphs of
// height 16; a font of 512 glyphs gives its first 256.
std::optional<Font> parse_psf1(std::span<const std::uint8_t> file);

// The font built into the program.
const Font& embedded_font();

}  // namespace console::window

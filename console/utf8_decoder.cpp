// The bounds of each byte are those of the well-formed sequences: after E0
// the next byte is A0 to BF (no overlong form), after ED 80 to 9F (no
// surrogate), after F0 90 to BF, after F4 80 to 8F (nothing above U+10FFFF);
// C0, C1 and F5 to FF begin nothing.
#include "console/utf8_decoder.h"

namespace console {

std::optional<char32_t> Utf8Decoder::feed(std::uint8_t byte) {
  if (needed_ > 0) {
    if (byte >= lowest_ && byte <= highest_) {
      partial_ = partial_ << 6 | (byte & 0x3Fu);
      lowest_ = 0x80;
      highest_ = 0xBF;
      if (--needed_ == 0) return partial_;
      return std::nullopt;
    }
    needed_ = 0;  // cut short: what came so far is dropped
  }
  if (byte < 0x80) return byte;
  lowest_ = 0x80;
  highest_ = 0xBF;
  if (byte >= 0xC2 && byte <= 0xDF) {
    needed_ = 1;
    partial_ = byte & 0x1Fu;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    needed_ = 2;
    partial_ = byte & 0x0Fu;
    if (byte == 0xE0) lowest_ = 0xA0;
    if (byte == 0xED) highest_ = 0x9F;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    needed_ = 3;
    partial_ = byte & 0x07u;
    if (byte == 0xF0) lowest_ = 0x90;
    if (byte == 0xF4) highest_ = 0x8F;
  }
  // Anything else (a continuation byte with no lead, C0, C1, F5 to FF) is
  // dropped alone.
  return std::nullopt;
}

}  // namespace console

// Code page 437: the character each screen code stands for, as Unicode for
// a UTF-8 terminal, or as a plain ASCII stand-in for any other; and the
// code a typed Unicode character stands for.
#pragma once

#include <cstdint>
#include <optional>

namespace console {

// The Unicode character of a code.  Code 0 is shown as a space.
char32_t cp437_to_unicode(std::uint8_t code);
// A printable ASCII character (32 to 126) that looks like the code's glyph.
char cp437_ascii_stand_in(std::uint8_t code);
// The code whose character this is (a typed non-ASCII character), if any.
// The space gives 32, never 0.
std::optional<std::uint8_t> unicode_to_cp437(char32_t character);

}  // namespace console

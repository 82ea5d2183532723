// The text operations that split the time text into hours and minutes.
// Texts are byte strings; a character is one byte and positions count
// from 1.  None of them changes its arguments.
#pragma once

#include <cstdint>
#include <string_view>

#include "radiation/numeric.h"

namespace radiation {

// Position of the first occurrence of pattern in text, searching from the
// first character; 0 when text is empty or pattern does not occur, 1 for an
// empty pattern in a text that is not empty.
std::int32_t find_text(std::string_view text, std::string_view pattern);

// The first (left_text) or last (right_text) count characters of text.  The
// count is first lowered to the text's length, then raised to 0: a negative
// count gives the empty text.  The result shows text's own characters, so
// it is valid while text is.
std::string_view left_text(std::string_view text, std::int32_t count);
std::string_view right_text(std::string_view text, std::int32_t count);

// The number that text spells, in extended precision.
//
// Decimal form: spaces and tabs are passed over anywhere; an optional sign,
// digits, an optional fraction after a full stop, an optional exponent
// after D, E, d or e (its own optional sign, at most 18 significant
// digits).  Reading ends at the first byte that does not fit; the bytes read
// so far make the number.  The result is the nearest extended value, ties to
// even; a text with no significant digit gives +0.  "1 2" is 12, "--5" is 0,
// "1.2.3" is 1.2, "1E3E4" is 1000.
//
// Radix form, only first after spaces and tabs: "&H" or "&O" (either case)
// and hexadecimal or octal digits, read as a signed 64-bit two's-complement
// pattern ("&HFFFFFFFFFFFFFFFF" is -1).  An ampersand followed by fewer than
// two characters, or by any other radix letter, gives 0.  More than 16
// significant hexadecimal digits, more than 22 significant octal digits, or
// 22 of which the first is above 1, post error 6 and give 0.
Extended text_to_number(std::string_view text, ErrorSink& errors);

}  // namespace radiation

// find_text, left_text, right_text and text_to_number.
#include "radiation/text_ops.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <memory>

namespace radiation {

std::int32_t find_text(std::string_view text, std::string_view pattern) {
  if (text.empty()) return 0;
  const std::size_t at = text.find(pattern);
  if (at == std::string_view::npos) return 0;
  return static_cast<std::int32_t>(at + 1);
}

namespace {

// The count lowered to the text's length, then raised to 0.
std::size_t limited_count(std::string_view text, std::int32_t count) {
  const std::int64_t length = static_cast<std::int64_t>(text.size());
  const std::int64_t limited = std::max<std::int64_t>(std::min<std::int64_t>(count, length), 0);
  return static_cast<std::size_t>(limited);
}

bool is_blank(char b) { return b == ' ' || b == '\t'; }

// The digit's value in the radix, or -1 when it is not one of its digits.
int radix_digit(char b, int radix) {
  int d = -1;
  if (b >= '0' && b <= '9') d = b - '0';
  else if (b >= 'A' && b <= 'F') d = b - 'A' + 10;
  else if (b >= 'a' && b <= 'f') d = b - 'a' + 10;
  return d < radix ? d : -1;
}

// The radix form; rest is what follows the ampersand.
Extended radix_number(std::string_view rest, ErrorSink& errors) {
  if (rest.size() < 2) return 0;
  int radix = 0;
  if (rest[0] == 'H' || rest[0] == 'h') radix = 16;
  else if (rest[0] == 'O' || rest[0] == 'o') radix = 8;
  else return 0;

  std::uint64_t pattern = 0;  // wraps harmlessly once too long: then it is not used
  int significant = 0;
  int first = 0;
  for (std::size_t i = 1; i < rest.size(); ++i) {
    const int d = radix_digit(rest[i], radix);
    if (d < 0) break;
    if (significant == 0 && d == 0) continue;  // leading zeros do not count
    if (significant == 0) first = d;
    ++significant;
    pattern = pattern * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(d);
  }
  // 16 hexadecimal digits are 64 bits; 22 octal digits are 66 bits, of which
  // the top two must be clear.
  const bool too_long = radix == 16 ? significant > 16
                                    : significant > 22 || (significant == 22 && first > 1);
  if (too_long) {
    errors.post_error(overflow_error);
    return 0;
  }
  return ext(static_cast<std::int64_t>(pattern));
}

}  // namespace

std::string_view left_text(std::string_view text, std::int32_t count) {
  return text.substr(0, limited_count(text, count));
}

std::string_view right_text(std::string_view text, std::int32_t count) {
  return text.substr(text.size() - limited_count(text, count));
}

Extended text_to_number(std::string_view text, ErrorSink& errors) {
  enum class State { start, integer_part, fraction, exponent_mark, exponent };
  State state = State::start;
  bool negative = false;
  bool exponent_negative = false;

  // The normalised text the conversion reads: a sign, the significant
  // digits, then 'e' and the power of ten they are scaled by.  A text of n
  // bytes has at most n digits; sign, 'e', the scale (a 64-bit integer) and
  // the closing zero take at most 23 bytes more.  The digits start one byte
  // in, leaving room for the sign.
  constexpr std::size_t beside_digits = 23;
  char short_normalised[64];
  std::unique_ptr<char[]> long_normalised;
  char* const normalised = text.size() + beside_digits <= sizeof short_normalised
                               ? short_normalised
                               : (long_normalised = std::make_unique<char[]>(text.size() + beside_digits)).get();
  char* const digits = normalised + 1;  // the significant digits, integer part then fraction
  std::size_t digit_count = 0;
  std::int64_t fraction_digits = 0;  // every digit after the point, leading zeros too
  std::int64_t exponent = 0;
  int exponent_significant = 0;

  bool reading = true;
  for (std::size_t i = 0; i < text.size() && reading; ++i) {
    const char b = text[i];
    if (is_blank(b)) continue;
    const bool digit = b >= '0' && b <= '9';
    const bool mark = b == 'D' || b == 'E' || b == 'd' || b == 'e';
    switch (state) {
      case State::start:
      case State::integer_part:
      case State::fraction:
        if (digit) {
          if (digit_count != 0 || b != '0') digits[digit_count++] = b;
          if (state == State::fraction) ++fraction_digits;
          else state = State::integer_part;
        } else if (state == State::start && (b == '-' || b == '+')) {
          negative = b == '-';
          state = State::integer_part;
        } else if (b == '.' && state != State::fraction) {
          state = State::fraction;
        } else if (mark) {
          state = State::exponent_mark;
        } else if (b == '&' && state == State::start) {
          return radix_number(text.substr(i + 1), errors);
        } else {
          reading = false;
        }
        break;
      case State::exponent_mark:
      case State::exponent:
        if (digit) {
          state = State::exponent;
          if (exponent_significant == 0 && b == '0') break;
          if (exponent_significant == 18) {  // a 19th significant digit ends the reading
            reading = false;
            break;
          }
          ++exponent_significant;
          exponent = exponent * 10 + (b - '0');
        } else if (state == State::exponent_mark && (b == '-' || b == '+')) {
          exponent_negative = b == '-';
          state = State::exponent;
        } else {
          reading = false;
        }
        break;
    }
  }

  if (digit_count == 0) return +0.0L;
  // The value is digits x 10^(exponent - fraction_digits); a scale of 0 is
  // left out.  The normalised text has no decimal point, so the conversion
  // cannot depend on a locale; strtold rounds it to the nearest extended
  // value, ties to even, and gives an infinity or a zero beyond the
  // extended range.
  const std::int64_t scale = (exponent_negative ? -exponent : exponent) - fraction_digits;
  char* end = digits + digit_count;
  if (scale != 0) {
    *end++ = 'e';
    end = std::to_chars(end, end + 20, scale).ptr;
  }
  *end = '\0';
  char* const start = negative ? normalised : digits;
  *normalised = '-';
  return std::strtold(start, nullptr);
}

}  // namespace radiation

// The number line: the value text of a line, the number grammar with its
// range and length test, and the value a line stores.
#include "console/number_line.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace console {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_octal_digit(char c) { return c >= '0' && c <= '7'; }
bool is_hex_digit(char c) {
  return is_digit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// "&", "&H" with up to 16 hexadecimal digits, "&O" with up to 22 octal
// digits, the 22nd allowed only under a first digit of 0 or 1 (22 octal
// digits then hold at most 1 + 21 * 3 = 64 bits).
bool is_valid_radix_text(std::string_view text) {
  if (text.size() == 1) return true;
  const std::string_view digits = text.substr(2);
  switch (text[1]) {
    case 'H':
    case 'h':
      if (digits.size() > 16) return false;
      for (char c : digits)
        if (!is_hex_digit(c)) return false;
      return true;
    case 'O':
    case 'o':
      if (digits.size() > 22) return false;
      for (char c : digits)
        if (!is_octal_digit(c)) return false;
      return digits.size() < 22 || digits[0] == '0' || digits[0] == '1';
    default:
      return false;
  }
}

// A decimal form: an optional "-", the integer part, the fraction and the
// exponent, then the range and length test, which works with
//   integer_digits (I)          the digits before the point, the lone 0 of "0." not counted;
//   fraction_digits (F)         the digits after the point;
//   leading_fraction_zeros (Z)  the zeros right after the point, before its first other digit
//                               (a fraction of the one digit 0, as in 5.0, counts 0 for F and Z);
//   exponent (E)                the exponent's value with its sign, 0 when it has no digits;
//   decimal_exponent (W)        I + E when I > 0, else E - Z: the number is 0.d1d2d3... times 10^W,
//                               d1 its first digit other than 0;
// and the significant digits: those of the integer part, then the
// fraction's from its first digit other than 0 on (all of them when I > 0).
// The line "-0.00125E-3" has I = 0, F = 5, Z = 2, E = -3 and W = -5 (it is
// -0.125 times 10^-5), significant digits 125.

// The largest finite single, 3.40282346...E38, is 0.340282346... times
// 10^39: a number of W = 39 must not exceed its first seven digits.
constexpr std::int64_t largest_decimal_exponent = 39;
constexpr std::string_view largest_digits = "3402823";
// The smallest positive single, 1.40129846...E-45, is 0.140129846... times
// 10^-44: a number of W = -44 must not fall below its first seven digits.
constexpr std::int64_t smallest_decimal_exponent = -44;
constexpr std::string_view smallest_digits = "1401298";
// At most this many zeros after the point, and at most this many digits
// (I + F, or F - Z when I = 0) in a number with a fraction.
constexpr std::int64_t max_leading_fraction_zeros = 43;
constexpr std::int64_t max_length = 8;

// At most this many significant digits are compared with a limit's.
constexpr std::size_t compared_digits = 7;
static_assert(largest_digits.size() == compared_digits && smallest_digits.size() == compared_digits);

// The first significant digits of a line, as many as are ever compared,
// kept without an allocation.
class SignificantDigits {
 public:
  void push_back(char digit) {
    if (count_ < compared_digits) digits_[count_] = digit;
    ++count_;
  }
  std::string_view first() const { return {digits_, count_ < compared_digits ? count_ : compared_digits}; }

 private:
  char digits_[compared_digits] = {};
  std::size_t count_ = 0;
};

// The first significant digits, as many as `limit` has, against `limit`:
// at the first difference the typed digit must lie on the allowed side.
bool passes_limit_digits(std::string_view significant, std::string_view limit, bool must_be_smaller) {
  for (std::size_t k = 0; k < significant.size() && k < limit.size(); ++k) {
    if (significant[k] == limit[k]) continue;
    return must_be_smaller ? significant[k] < limit[k] : significant[k] > limit[k];
  }
  return true;
}

// Exponents beyond this fail the range test whatever the digits; capping
// keeps the sums below far inside int64.
constexpr std::int64_t exponent_cap = 1000000;

bool is_valid_decimal_text(std::string_view text) {
  std::size_t p = 0;
  if (p < text.size() && text[p] == '-') ++p;
  const std::string_view body = text.substr(p);
  if (body.empty() || body == "0") return true;

  std::int64_t integer_digits = 0;
  SignificantDigits significant;
  bool nonzero_seen = false;
  if (text[p] == '0') {
    // A leading 0 stands alone before a point; 00 and 05 are refused.
    if (p + 1 >= text.size() || text[p + 1] != '.') return false;
    ++p;
  } else {
    while (p < text.size() && is_digit(text[p])) {
      significant.push_back(text[p]);
      if (text[p] != '0') nonzero_seen = true;
      ++integer_digits;
      ++p;
    }
  }

  bool has_fraction = false;
  std::int64_t fraction_digits = 0;
  std::int64_t leading_fraction_zeros = 0;
  if (p < text.size() && text[p] == '.') {
    has_fraction = true;
    ++p;
    bool counting_zeros = true;
    while (p < text.size() && is_digit(text[p])) {
      if (text[p] != '0') counting_zeros = false;
      if (counting_zeros) {
        ++leading_fraction_zeros;
      } else {
        nonzero_seen = true;
      }
      if (integer_digits > 0 || !counting_zeros) significant.push_back(text[p]);
      ++fraction_digits;
      ++p;
    }
    // A lone 0 after the point (5.0) is no fraction at all for the tests.
    if (fraction_digits == 1 && leading_fraction_zeros == 1) fraction_digits = leading_fraction_zeros = 0;
  }
  // The integer part or the fraction (the lone 0 before a point included).
  if (integer_digits == 0 && !has_fraction) return false;

  std::int64_t exponent = 0;
  if (p < text.size() && (text[p] == 'E' || text[p] == 'e')) {
    if (!nonzero_seen || text[p - 1] == '.') return false;
    ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '-' || text[p] == '+')) {
      negative = text[p] == '-';
      ++p;
    }
    const std::size_t first_digit = p;
    while (p < text.size() && is_digit(text[p])) {
      if (exponent < exponent_cap) exponent = exponent * 10 + (text[p] - '0');
      ++p;
    }
    // A leading 0 only as the sole exponent digit: 1E0 and 1E-0, not 1E05.
    if (p - first_digit > 1 && text[first_digit] == '0') return false;
    if (negative) exponent = -exponent;
  }
  if (p != text.size()) return false;

  // The range and length test.
  if (has_fraction && leading_fraction_zeros > max_leading_fraction_zeros) return false;
  if (!nonzero_seen) return true;
  const std::int64_t decimal_exponent =
      integer_digits > 0 ? integer_digits + exponent : exponent - leading_fraction_zeros;
  if (decimal_exponent > largest_decimal_exponent) return false;
  if (decimal_exponent == largest_decimal_exponent &&
      !passes_limit_digits(significant.first(), largest_digits, true))
    return false;
  if (fraction_digits > 0) {
    const std::int64_t length =
        integer_digits > 0 ? integer_digits + fraction_digits : fraction_digits - leading_fraction_zeros;
    if (length > max_length) return false;
  }
  if (decimal_exponent < smallest_decimal_exponent) return false;
  if (decimal_exponent == smallest_decimal_exponent &&
      !passes_limit_digits(significant.first(), smallest_digits, false))
    return false;
  return true;
}

}  // namespace

// Tested after every key of a line of at most 255 bytes: plain loops,
// cheaper there than a call of the C library's search.
std::optional<std::string_view> value_text_of(std::string_view line) {
  if (!line.empty() && line.front() == '"') {
    for (std::size_t close = 1; close < line.size(); ++close) {
      if (line[close] != '"') continue;
      if (close + 1 != line.size()) return std::nullopt;  // a byte after the closing quote
      return line.substr(1, close - 1);
    }
    return line.substr(1);
  }
  // One line carries one value.
  for (char c : line) {
    if (c == ',') return std::nullopt;
  }
  return line;
}

bool is_valid_number_text(std::string_view value_text) {
  if (value_text.empty()) return true;
  if (value_text.front() == '&') return is_valid_radix_text(value_text);
  return is_valid_decimal_text(value_text);
}

bool line_is_valid(std::string_view line, TargetKind kind) {
  const std::optional<std::string_view> value_text = value_text_of(line);
  if (!value_text) return false;
  return kind == TargetKind::text || is_valid_number_text(*value_text);
}

// Precondition: line_is_valid(line, TargetKind::number).
//
// Two kinds of line store what the C library's "%f" scan makes of them:
// - A line ending in the exponent letter or its sign (1E, 2.5e-, 1E+)
//   stores the digits before the letter: 1, 2.5, 1.
// - A line that passes the range test but lies beyond the largest finite
//   single (3.4028236E38) stores infinity with its sign; one between 0 and
//   the smallest positive single (1E-45, 1.401298E-45) stores the smallest
//   positive single, the nearest.
radiation::Value number_value_of_line(std::string_view line) {
  const std::string_view text = value_text_of(line).value_or(std::string_view{});
  if (text.empty() || text == "-" || text == "0" || text == "-0") return 0.0f;
  if (text.front() == '&') {
    if (text.size() <= 2) return 0.0f;
    const unsigned base = (text[1] == 'H' || text[1] == 'h') ? 16 : 8;
    std::uint64_t whole = 0;
    for (char c : text.substr(2)) {
      const unsigned digit = is_digit(c) ? static_cast<unsigned>(c - '0')
                                         : static_cast<unsigned>((c | 0x20) - 'a' + 10);
      whole = whole * base + digit;
    }
    return static_cast<radiation::Value>(whole);  // nearest single, ties to even
  }
  // The conversion of the "%f" scan itself, without the scan around it: the
  // longest prefix that is a number, nearest single, ties to even.  It needs
  // a terminated string; the C locale's point is in force.
  const std::string terminated(text);
  char* end = nullptr;
  const radiation::Value value = std::strtof(terminated.c_str(), &end);
  if (end == terminated.c_str()) return 0.0f;  // "." or "-."
  return value;
}

}  // namespace console

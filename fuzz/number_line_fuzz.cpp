// The line editor's tests of a whole line, on any line of up to 255 bytes,
// with what must hold whatever the line:
// - a line is valid for a text target exactly when it has a value text, and
//   for a number target exactly when that value text is a valid number;
// - an accepted number line has the grammar's shape (written out below as
//   patterns of their own) and lies inside the range of a single;
// - every prefix of an accepted line is accepted, since the editor refuses
//   a key that would make the line invalid and a user types through the
//   prefixes, with one exception (a mantissa out of range brought back by a
//   negative exponent, below);
// - the value text stands for the line: alone it is accepted and stores the
//   same bits;
// - an unquoted decimal line stores exactly the single that the C
//   library's "%f" scan gives (this process never leaves the C locale),
//   except the short forms "-", "0" and "-0", which store +0, and a line
//   ending in the exponent letter or its sign, which stores the value of
//   the digits before the letter;
// - a radix line stores its digits' value rounded to single.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

#include "console/number_line.h"
#include "fuzz/property.h"

namespace {

using console::TargetKind;

constexpr std::size_t max_line_length = 255;

using fuzz::require;

std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }

bool accepted(std::string_view line) { return console::line_is_valid(line, TargetKind::number); }

// The grammar's shape, without the range and length test.  The exponent
// letter needs a digit other than 0 before it and a digit, not the point,
// right before it.
bool has_number_shape(const std::string& text) {
  static const std::regex radix("&([Hh][0-9A-Fa-f]{0,16}|[Oo]([0-7]{0,21}|[01][0-7]{21}))?");
  static const std::regex decimal(
      "-?(|0|0\\.[0-9]*|[1-9][0-9]*(\\.[0-9]*)?|\\.[0-9]*"
      "|(0?\\.0*[1-9][0-9]*|[1-9][0-9]*(\\.[0-9]+)?)[Ee][+-]?(0|[1-9][0-9]*)?)");
  return std::regex_match(text, text.starts_with('&') ? radix : decimal);
}

long double magnitude(const std::string& text) { return std::fabs(std::strtold(text.c_str(), nullptr)); }

// The one shape whose prefixes are not all accepted: a mantissa too large
// on its own, brought back into range by a negative exponent, as in "1"
// with 40 zeros, then "E-2".  The refused prefixes are those whose part
// before the exponent letter is itself out of range; such a line can only
// arrive whole, never be typed key by key.
bool refused_for_its_mantissa(std::string_view text, std::string_view prefix) {
  const std::size_t mark = text.find_first_of("Ee");
  if (mark == std::string_view::npos || mark + 1 >= text.size() || text[mark + 1] != '-') return false;
  const std::string prefix_mantissa(prefix.substr(0, mark));
  return !console::is_valid_number_text(prefix_mantissa) && magnitude(prefix_mantissa) >= 1e38L;
}

void check_prefixes(std::string_view line, std::string_view text) {
  for (std::size_t n = 0; n < line.size(); ++n) {
    const std::string_view prefix = line.substr(0, n);
    const std::optional<std::string_view> prefix_text = console::value_text_of(prefix);
    require(prefix_text.has_value(), "a prefix has no value text", line);
    if (accepted(prefix)) continue;
    require(refused_for_its_mantissa(text, *prefix_text), "a prefix is refused", line);
  }
}

std::optional<float> scanned(const std::string& text) {
  float value = 0.0f;
  if (std::sscanf(text.c_str(), "%f", &value) != 1) return std::nullopt;
  return value;
}

bool ends_in_exponent_mark(std::string_view text) {
  if (text.ends_with('+') || text.ends_with('-')) text.remove_suffix(1);
  return text.ends_with('E') || text.ends_with('e');
}

void check_decimal_value(const std::string& text, float stored, std::string_view line) {
  if (text.empty() || text == "-" || text == "0" || text == "-0") {
    require(bits(stored) == 0, "a short form did not store +0", line);
    return;
  }
  if (ends_in_exponent_mark(text)) {
    const std::string mantissa = text.substr(0, text.find_first_of("Ee"));
    const std::optional<float> expected = scanned(mantissa);
    require(expected && bits(stored) == bits(*expected),
            "a line ending in the exponent mark did not store its digits", line);
  } else {
    const std::optional<float> expected = scanned(text);
    // The scan finds no digit in "." and "-.": nothing is stored.
    require(bits(stored) == bits(expected.value_or(0.0f)), "the stored value is not the scan's", line);
  }
  // The range test keeps an accepted number below 0.3402824E39 (the largest
  // single is 3.4028235E38) and, unless it is 0, at or above 0.1E-44.
  const long double size = magnitude(text);
  require(size <= 3.402824E38L, "accepted above the range", line);
  require(size == 0 || size >= 1E-45L, "accepted below the range", line);
}

void check_radix_value(const std::string& text, float stored, std::string_view line) {
  if (text.size() <= 2) {
    require(bits(stored) == 0, "a radix form without digits did not store +0", line);
    return;
  }
  const int base = text[1] == 'H' || text[1] == 'h' ? 16 : 8;
  std::uint64_t whole = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data() + 2, end, whole, base);
  require(error == std::errc{} && stop == end, "radix digits beyond 64 bits", line);
  require(bits(stored) == bits(static_cast<float>(whole)), "the stored radix value", line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > max_line_length) return 0;
  const std::string_view line(reinterpret_cast<const char*>(data), size);

  const std::optional<std::string_view> value_text = console::value_text_of(line);
  require(console::line_is_valid(line, TargetKind::text) == value_text.has_value(),
          "text target against value text", line);
  require(accepted(line) == (value_text && console::is_valid_number_text(*value_text)),
          "number target against the number grammar", line);
  if (!value_text) return 0;
  for (std::size_t n = 0; n < line.size(); ++n) {
    require(console::line_is_valid(line.substr(0, n), TargetKind::text), "a prefix refused for text", line);
  }
  if (!accepted(line)) return 0;

  const std::string text(*value_text);
  require(has_number_shape(text), "accepted without the grammar's shape", line);
  check_prefixes(line, text);

  const float stored = console::number_value_of_line(line);
  require(accepted(text) && bits(console::number_value_of_line(text)) == bits(stored),
          "the value text alone stores other bits", line);
  if (text.starts_with('&')) {
    check_radix_value(text, stored, line);
  } else {
    check_decimal_value(text, stored, line);
  }
  return 0;
}

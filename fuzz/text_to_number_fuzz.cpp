// text_to_number on any text, with what must hold whatever the text:
// - the only error is 6 (a radix form too long), posted at most once, and
//   the result is then +0; a text that does not begin with the radix form
//   posts nothing;
// - the result is a number or an infinity, never a NaN;
// - blanks (spaces and tabs) before the text change nothing, and outside
//   the radix form blanks anywhere change nothing;
// - before a text that does not itself begin with a sign or the radix form,
//   a "+" changes nothing and a "-" negates ("--5" and "-&H10" are 0, so
//   neither holds there).
// Results are compared by their bits, all ten bytes of the extended value.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/property.h"
#include "radiation/text_ops.h"
#include "support/recording_sink.h"

namespace {

using radiation::Extended;

static_assert(sizeof(Extended) >= 10, "the extended value takes ten bytes");
constexpr std::size_t extended_bytes = 10;  // the rest is padding
constexpr std::size_t sign_byte = 9;        // the sign bit and the top of the exponent

// The result's bits decide equality; its value tells what kind it is.
struct Reading {
  std::array<unsigned char, extended_bytes> bits{};
  std::vector<std::int32_t> posted;
  Extended value = 0;

  bool operator==(const Reading& other) const { return bits == other.bits && posted == other.posted; }
  bool is_zero() const { return value == 0; }
  bool is_positive_zero() const { return value == 0 && !std::signbit(value); }
};

Reading read(std::string_view text) {
  radiation::testing::RecordingSink sink;
  Reading r;
  r.value = radiation::text_to_number(text, sink);
  std::memcpy(r.bits.data(), &r.value, extended_bytes);
  r.posted = sink.posted;
  return r;
}

Reading negated(Reading r) {
  r.bits[sign_byte] ^= 0x80;
  r.value = -r.value;
  return r;
}

bool is_blank(char b) { return b == ' ' || b == '\t'; }

// The first byte that is not a blank, or 0 for a text of blanks only.
char first_non_blank(std::string_view text) {
  for (char b : text)
    if (!is_blank(b)) return b;
  return 0;
}

std::string without_blanks(std::string_view text) {
  std::string out;
  for (char b : text)
    if (!is_blank(b)) out.push_back(b);
  return out;
}

// A blank after every byte, spaces and tabs in turn.
std::string spread(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    out.push_back(text[i]);
    out.push_back(i % 2 == 0 ? ' ' : '\t');
  }
  return out;
}

using fuzz::require;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const Reading r = read(text);
  const char first = first_non_blank(text);
  const bool radix = first == '&';

  require(r.posted.empty() || (r.posted == std::vector<std::int32_t>{radiation::overflow_error} &&
                               r.is_positive_zero()),
          "an error other than one error 6 with +0", text);
  require(radix || r.posted.empty(), "an error outside the radix form", text);
  require(!std::isnan(r.value), "a NaN", text);

  require(read(" \t " + text) == r, "blanks before the text changed it", text);
  if (!radix) {
    const std::string bare = without_blanks(text);
    require(read(bare) == r, "removing the blanks changed it", text);
    require(read(spread(bare)) == r, "blanks between the bytes changed it", text);
  }

  if (first != '+' && first != '-' && !radix) {
    require(read("+" + text) == r, "a leading + changed it", text);
    const Reading minus = read("-" + text);
    if (r.is_zero()) {
      // No significant digit gives +0 with or without the sign; digits
      // whose value underflows give -0.  Both are zero.
      require(minus.is_zero() && minus.posted.empty(), "a leading - made a zero nonzero", text);
    } else {
      require(minus == negated(r), "a leading - did not negate", text);
    }
  }
  return 0;
}

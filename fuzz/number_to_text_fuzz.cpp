// number_to_text on a single made from the input's first four bytes (fewer
// are padded with zeros), checked against the exact decimal reference:
// - value: the text read back as an exact decimal equals the single's exact
//   value rounded to seven significant digits, halves away from zero, and
//   is in fixed notation while that value is below 10^7 with at most seven
//   digits after the point, in scientific notation otherwise;
// - layout: the text is the reference's, character for character (" Inf",
//   "-Inf" and " NaN" for the values that are not finite).
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "console/number_form.h"
#include "fuzz/property.h"
#include "support/exact_decimal.h"

namespace {

void show(const std::string& text, const std::string& expected) {
  std::fprintf(stderr, "number_to_text gave \"%s\", expected %s\n", text.c_str(), expected.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::uint32_t bits = 0;
  std::memcpy(&bits, data, size < sizeof bits ? size : sizeof bits);
  const float v = std::bit_cast<float>(bits);
  const std::string text = console::number_to_text(v);

  if (std::isfinite(v)) {
    const exact_decimal::Decimal rounded = exact_decimal::round_to_seven(exact_decimal::exact_value(v));
    const std::optional<exact_decimal::ReadBack> read = exact_decimal::read_text(text);
    if (!read || !(read->value == rounded)) {
      show(text, exact_decimal::describe(rounded));
      fuzz::require(false, "the text read back equals the exact value rounded to seven digits", input);
    }
    if (read->notation != exact_decimal::notation_of(rounded)) {
      show(text, exact_decimal::notation_of(rounded) == exact_decimal::Notation::fixed ? "fixed notation"
                                                                                        : "scientific notation");
      fuzz::require(false, "the text is in the notation its rounded value takes", input);
    }
  }
  const std::string expected = exact_decimal::reference_text(v);
  if (text != expected) {
    show(text, "\"" + expected + "\"");
    fuzz::require(false, "the text is laid out as the reference lays it out", input);
  }
  return 0;
}

// The number line: the value text of a line, the number grammar and its
// range test, and the value a line stores.
#include "console/number_line.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

namespace console {
namespace {

std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }

std::string repeat(char c, std::size_t n) { return std::string(n, c); }

// ---------------------------------------------------------------------------
// The value text of a line.

TEST(ValueTextOf, QuotesAndCommas) {
  struct Case {
    std::string line;
    bool valid;
    std::string value;
  };
  const Case cases[] = {
      {"", true, ""},
      {"12", true, "12"},
      {"\"12\"", true, "12"},
      {"\"12", true, "12"},           // only the opening quote: the rest is the value
      {"\"", true, ""},
      {"\"\"", true, ""},
      {"\"12\"5", false, ""},         // a byte after the closing quote
      {"\"12\"\"", false, ""},
      {"12,30", false, ""},           // one value to a line
      {",", false, ""},
      {"\"12,30\"", true, "12,30"},   // commas and spaces between quotes belong to it
      {"\" 1 , 2 \"", true, " 1 , 2 "},
      {"1\"2", true, "1\"2"},         // a quote past the first byte is ordinary
      {"  0 ", true, "  0 "},         // nothing is trimmed
  };
  for (const Case& c : cases) {
    const auto value = value_text_of(c.line);
    ASSERT_EQ(value.has_value(), c.valid) << "line [" << c.line << "]";
    if (c.valid) {
      EXPECT_EQ(std::string(*value), c.value) << "line [" << c.line << "]";
    }
  }
}

TEST(LineIsValid, TextTargetsTakeEveryValueText) {
  for (const std::string line : {"", " 0", "abc", "\x1b\x01", "1\"2", "\"12,30\"", "-.E"}) {
    EXPECT_TRUE(line_is_valid(line, TargetKind::text)) << "[" << line << "]";
  }
  EXPECT_FALSE(line_is_valid("12,30", TargetKind::text));
  EXPECT_FALSE(line_is_valid("\"0\"x", TargetKind::text));
  EXPECT_TRUE(line_is_valid("\"12\"", TargetKind::number));
  EXPECT_FALSE(line_is_valid("\"1x\"", TargetKind::number));
  EXPECT_FALSE(line_is_valid(" 0", TargetKind::number));
}

// ---------------------------------------------------------------------------
// The number grammar, with the range and length test.

TEST(NumberGrammar, Forms) {
  struct Case {
    std::string text;
    bool valid;
  };
  const Case cases[] = {
      // The short forms.
      {"", true}, {"-", true}, {"0", true}, {"-0", true},
      // A leading 0 stands alone or before a point.
      {"00", false}, {"05", false}, {"-05", false}, {"0.5", true}, {"-0.5", true}, {"0.", true},
      {"0E5", false},
      // The fraction.
      {"5.", true}, {".", true}, {"-.", true}, {".5", true}, {"1.2.3", false}, {"..", false},
      // The exponent.
      {"E5", false}, {".E5", false}, {"0.E5", false}, {"0.0E5", false}, {"5.E3", false},
      {"0.5E3", true}, {"15E3", true}, {"10E3", true}, {".5E3", true}, {"1E0", true},
      {"1E-0", true}, {"1E05", false}, {"1E00", false}, {"1E+5", true}, {"1e-5", true},
      {"1E", true}, {"2.5e-", true}, {"1E+", true}, {"1E+-5", false}, {"1E5E", false},
      {"1E5.", false}, {"1D5", false}, {"1d5", false},
      // Nothing else.
      {"+5", false}, {" 5", false}, {"5 ", false}, {"--5", false}, {"5-", false}, {"1x", false},
      {"-&H1", false}, {"\"5", false},
      // Radix forms.
      {"&", true}, {"&H", true}, {"&h1F", true}, {"&H1G", false}, {"&O", true}, {"&o17", true},
      {"&o8", false}, {"&X", false}, {"&H-1", false}, {"&H1.", false},
      {"&H" + repeat('F', 16), true}, {"&H" + repeat('F', 17), false},
      {"&O" + repeat('7', 21), true}, {"&O1" + repeat('7', 21), true},
      {"&O0" + repeat('7', 21), true}, {"&O2" + repeat('7', 21), false},
      {"&O1" + repeat('7', 22), false},
      // The largest magnitude, W = 39, against 3402823.
      {"1E38", true}, {"1E39", false}, {"3E38", true}, {"4E38", false}, {".1E39", true},
      {"3.402823E38", true}, {"3.402824E38", false}, {"-3.402824E38", false},
      {"3.4028236E38", true},  // agrees in all seven compared digits
      {"3402823" + repeat('9', 32), true}, {"3402824" + repeat('0', 32), false},
      {"1" + repeat('0', 39), false},
      {"123456789012", true},  // no limit on integer digits below W = 39
      // A mantissa out of range brought back by a negative exponent: the whole
      // line is accepted, while its prefixes from where the mantissa leaves
      // the range on are refused, so it cannot be typed key by key.
      {"1" + repeat('0', 40) + "E-2", true}, {"1" + repeat('0', 40), false},
      {"1" + repeat('0', 40) + "E", false}, {"1" + repeat('0', 40) + "E-", false},
      {"1" + repeat('0', 40) + "E-1", false}, {"1" + repeat('0', 40) + "E-21", true},
      {"4" + repeat('0', 38) + "E-1", true}, {"4" + repeat('0', 38) + "E-", false},
      // The length: I + F, or F - Z, at most 8; a lone 0 after the point is no fraction.
      {"1.2345678", true}, {"1.23456789", false}, {"0.12345678", true}, {"0.123456789", false},
      {"0.00012345678", true}, {".000123456789", false},
      {"12345678.0", true}, {"12345678.5", false}, {"12345678.00", false}, {"123456789.0", true},
      // The zeros after the point, Z at most 43, digits or not.
      {"0." + repeat('0', 43), true}, {"0." + repeat('0', 44), false}, {"." + repeat('0', 44), false},
      {"0." + repeat('0', 43) + "1", true}, {"0." + repeat('0', 44) + "1", false},
      // The smallest magnitude, W = -44, against 1401298.
      {"1E-45", true}, {"1.0E-45", false}, {"1.5E-45", true}, {"1.401298E-45", true},
      {"1.401297E-45", false}, {"9E-46", false}, {".1E-44", true}, {".0001E-40", true},
      {".00001E-40", true}, {".000001E-40", false}, {"1E-99999999999999999999", false}, {"1E99999999999999999999", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_valid_number_text(c.text), c.valid) << "[" << c.text << "]";
  }
}

// ---------------------------------------------------------------------------
// The value a number line stores.

TEST(NumberValueOfLine, StoredBits) {
  struct Case {
    std::string line;
    std::uint32_t bits;
  };
  const Case cases[] = {
      // No conversion: all positive zero.
      {"", 0x00000000}, {"-", 0x00000000}, {"0", 0x00000000}, {"-0", 0x00000000},
      // The scan finds no digit.
      {".", 0x00000000}, {"-.", 0x00000000},
      {"5.", 0x40a00000}, {".5", 0x3f000000}, {"-0.5", 0xbf000000}, {"0.1", 0x3dcccccd},
      {"-0.0", 0x80000000},  // a real conversion, which keeps the sign
      {"1E38", 0x7e967699}, {"1230", 0x4499c000}, {"123456789012", 0x51e5f4c9},
      {"1" + repeat('0', 40) + "E-2", 0x7e967699}, {"4" + repeat('0', 38) + "E-1", 0x7df0bdc2},
      {"16777217", 0x4b800000},  // 2^24 + 1, a tie, goes to even
      {"\"12\"", 0x41400000}, {"\"12", 0x41400000},
      // Radix digits, unsigned 64-bit, rounded to single.
      {"&", 0x00000000}, {"&H", 0x00000000}, {"&o", 0x00000000},
      {"&H1F", 0x41f80000}, {"&h1f", 0x41f80000}, {"&o17", 0x41700000},
      {"&H1000001", 0x4b800000},  // 2^24 + 1, a tie, goes to even
      {"&H1000003", 0x4b800002},  // 2^24 + 3, a tie, goes to even (up)
      {"&H" + repeat('F', 16), 0x5f800000},      // 2^64 - 1 rounds to 2^64
      {"&O1" + repeat('7', 21), 0x5f800000},     // the same 64 bits in octal
      {"&H8000000000000000", 0x5f000000},        // 2^63: unsigned, not negative
      // A line ending in the exponent letter or its sign: the digits before it.
      {"1E", 0x3f800000}, {"2.5e-", 0x40200000}, {"1E+", 0x3f800000}, {"-3e", 0xc0400000},
      // Past the largest finite single: infinity; below the smallest: the smallest.
      {"3.4028235E38", 0x7f7fffff}, {"3.4028236E38", 0x7f800000}, {"-3.4028236E38", 0xff800000},
      {"3402823" + repeat('9', 32), 0x7f800000},
      {"1E-45", 0x00000001}, {"1.401298E-45", 0x00000001}, {"-1E-45", 0x80000001},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(line_is_valid(c.line, TargetKind::number)) << "[" << c.line << "]";
    const float v = number_value_of_line(c.line);
    EXPECT_EQ(bits(v), c.bits) << "[" << c.line << "] gave " << std::hexfloat << v;
  }
}

}  // namespace
}  // namespace console

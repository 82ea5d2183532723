// find_text, left_text, right_text and text_to_number.
#include "radiation/text_ops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/recording_sink.h"

namespace radiation {
namespace {

using testing::RecordingSink;

TEST(FindText, PositionsCountFromOne) {
  struct Case {
    const char* text;
    const char* pattern;
    std::int32_t position;
  };
  const Case cases[] = {
      {"12:30", ":", 3},     {"12:30:45", ":", 3}, {":45", ":", 1}, {"1230", ":", 0},
      {"", ":", 0},          {"", "", 0},          {"abc", "", 1},  {"abcabc", "ca", 3},
      {"ab", "abc", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(find_text(c.text, c.pattern), c.position) << '"' << c.text << "\" / \"" << c.pattern << '"';
  }
}

TEST(LeftRightText, CountIsLoweredToTheLengthThenRaisedToZero) {
  struct Case {
    std::int32_t count;
    const char* left;
    const char* right;
  };
  const Case cases[] = {
      {0, "", ""},
      {2, "12", "30"},
      {5, "12:30", "12:30"},
      {6, "12:30", "12:30"},
      {std::numeric_limits<std::int32_t>::max(), "12:30", "12:30"},
      {-1, "", ""},
      {std::numeric_limits<std::int32_t>::min(), "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(left_text("12:30", c.count), c.left) << c.count;
    EXPECT_EQ(right_text("12:30", c.count), c.right) << c.count;
  }
  EXPECT_EQ(left_text("", 3), "");
  EXPECT_EQ(right_text("5", 2), "5");
  // Bytes are bytes: a zero byte and a byte above 127 count as characters.
  EXPECT_EQ(right_text(std::string("a\0\xe9", 3), 2), std::string("\0\xe9", 2));
}

// Exact results: every expected value is the nearest extended value of the
// decimal, which the L literal gives.
TEST(TextToNumber, DecimalGrammar) {
  struct Case {
    const char* text;
    long double value;
  };
  const Case cases[] = {
      {"", 0},           {"12", 12},        {"1 2", 12},         {" - 7", -7},
      {"+5", 5},         {"--5", 0},        {"5-", 5},           {".5", 0.5L},
      {"5.", 5},         {"1.2.3", 1.2L},   {"1E3", 1000},       {"1D3", 1000},
      {"1e+3", 1000},    {"1d-3", 0.001L},  {"1E-3", 0.001L},    {"1E", 1},
      {"E3", 0},         {"1E3E4", 1000},   {"\t7\t.\t5", 7.5L}, {"1 E 1", 10},
      {"1E- 2", 0.01L},  {"1E+-2", 1},      {"1E.5", 1},         {"12:30", 12},
      {":5", 0},         {"0 ", 0},         {"3x", 3},           {"x3", 0},
      {"007.50", 7.5L},  {"-.25", -0.25L},  {".", 0},            {"-", 0},
      {"0.000", 0},      {"1E0000000000000000000000002", 100},
      // 0.1 is not a binary fraction: the nearest extended, not the double.
      {"0.1", 0.1L},
      // A whole number below 2^64 is exact.
      {"18446744073709551615", 18446744073709551615.0L},
  };
  for (const Case& c : cases) {
    RecordingSink sink;
    const long double got = text_to_number(c.text, sink);
    EXPECT_EQ(got, c.value) << '"' << c.text << '"';
    EXPECT_TRUE(sink.posted.empty()) << '"' << c.text << '"';
  }
}

TEST(TextToNumber, NoSignificantDigitIsPositiveZero) {
  for (const char* text : {"-0", "-0.0", "- 0E5", "-", "-.", "-E3", "-&"}) {
    RecordingSink sink;
    const long double got = text_to_number(text, sink);
    EXPECT_EQ(got, 0) << text;
    EXPECT_FALSE(std::signbit(got)) << text;
  }
}

TEST(TextToNumber, ExponentLimitsAndRange) {
  RecordingSink sink;
  // 1E39 is inside extended; stored as a single it is +infinity.
  EXPECT_EQ(text_to_number("1E39", sink), 1e39L);
  EXPECT_TRUE(std::isinf(to_value(text_to_number("1E39", sink))));
  EXPECT_EQ(text_to_number("1E5000", sink), std::numeric_limits<long double>::infinity());
  EXPECT_EQ(text_to_number("-1E5000", sink), -std::numeric_limits<long double>::infinity());
  const long double tiny = text_to_number("-1E-5000", sink);
  EXPECT_EQ(tiny, 0);
  EXPECT_TRUE(std::signbit(tiny));
  // Eighteen significant exponent digits are read; a 19th ends the reading.
  EXPECT_EQ(text_to_number("1E-123456789012345678", sink), 0);
  EXPECT_EQ(text_to_number("1E1234567890123456789", sink), std::numeric_limits<long double>::infinity());
  EXPECT_EQ(text_to_number("1E0000000000000000000000000000003", sink), 1000);
  // Fraction digits and the exponent offset each other exactly.
  EXPECT_EQ(text_to_number("0.0000000000000000000000000000000000000000000001E46", sink), 1);
  EXPECT_EQ(text_to_number("100000000000000000000000000000000000000000000000E-48", sink), 0.1L);
  EXPECT_TRUE(sink.posted.empty());
}

TEST(TextToNumber, NearestExtendedTiesToEven) {
  RecordingSink sink;
  // Extended numbers are 2 apart just above 2^64: 2^64 + 1 is a tie and goes
  // to the even 2^64; 2^64 + 3 is a tie and goes to the even 2^64 + 4.
  EXPECT_EQ(text_to_number("18446744073709551617", sink), 18446744073709551616.0L);
  EXPECT_EQ(text_to_number("18446744073709551619", sink), 18446744073709551620.0L);
  // A long text is read to its last digit: just above the tie goes up.
  EXPECT_EQ(text_to_number("18446744073709551617.0000000000000000000000000000000000000001", sink),
            18446744073709551618.0L);
}

// Texts of any length are read to their last digit, on either side of 41
// bytes, the longest whose reading needs no memory of its own.
TEST(TextToNumber, LongTextsOfDigits) {
  RecordingSink sink;
  EXPECT_EQ(text_to_number(std::string(41, '9'), sink), 1E41L);
  EXPECT_EQ(text_to_number(std::string(42, '9'), sink), 1E42L);
  EXPECT_EQ(text_to_number("-" + std::string(40, '9'), sink), -1E40L);
  EXPECT_EQ(text_to_number(std::string(254, '9') + "E-254", sink), 1);
  EXPECT_TRUE(sink.posted.empty());
}

TEST(TextToNumber, RadixForms) {
  struct Case {
    const char* text;
    long double value;
  };
  const Case cases[] = {
      {"&hff", 255},
      {"&HFF", 255},
      {"&O17", 15},
      {"&o17", 15},
      {"&H0C", 12},
      {"&H1 0", 1},
      {"  &H10", 16},
      {"&H", 0},
      {"&H1", 1},
      {"&", 0},
      {"&B101", 0},
      {"-&H10", 0},
      {"& H10", 0},
      {"&HG1", 0},
      {"&O8", 0},
      {"&O19", 1},
      {"&H10:30", 16},
      {"&HFFFFFFFFFFFFFFFF", -1},
      {"&H8000000000000000", -9223372036854775808.0L},
      {"&H7FFFFFFFFFFFFFFF", 9223372036854775807.0L},
      {"&H0000000000000000000001", 1},  // leading zeros do not count
      {"&O1777777777777777777777", -1},  // 22 digits, the first 1: 64 bits
      {"&O777777777777777777777", 9223372036854775807.0L},  // 21 digits: 63 bits
  };
  for (const Case& c : cases) {
    RecordingSink sink;
    EXPECT_EQ(text_to_number(c.text, sink), c.value) << '"' << c.text << '"';
    EXPECT_TRUE(sink.posted.empty()) << '"' << c.text << '"';
  }
}

TEST(TextToNumber, RadixOverflowPostsErrorSixAndGivesZero) {
  for (const char* text : {"&H10000000000000000",        // 17 hex digits
                           "&hFFFFFFFFFFFFFFFFF",
                           "&O2000000000000000000000",   // 22 octal digits, first above 1
                           "&O10000000000000000000000",  // 23 octal digits
                           "&H00010000000000000000"}) {
    RecordingSink sink;
    EXPECT_EQ(text_to_number(text, sink), 0) << text;
    EXPECT_EQ(sink.posted, std::vector<std::int32_t>{overflow_error}) << text;
  }
}

}  // namespace
}  // namespace radiation

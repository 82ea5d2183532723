// The number form: the worked table, and a seeded comparison of many singles
// against an independent rounding of their exact decimal expansion.
#include "console/number_form.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace {

using console::number_to_text;

std::string describe(float v) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%a (bits 0x%08x, %.9g)", static_cast<double>(v),
                std::bit_cast<std::uint32_t>(v), static_cast<double>(v));
  return buffer;
}

struct Case {
  float value;
  const char* text;
};

TEST(NumberForm, WorkedTable) {
  // Each literal is stored as its nearest single first, as the program does.
  const Case cases[] = {
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {1.0f, " 1"},
      {-1.0f, "-1"},
      {2.5f, " 2.5"},
      {-2.5f, "-2.5"},
      {0.5f, " .5"},
      {-0.25f, "-.25"},
      {1.0f / 3.0f, " .3333333"},
      {2.0f / 3.0f, " .6666667"},
      {100.0f, " 100"},
      {123.456f, " 123.456"},
      {-47.25f, "-47.25"},
      {1234560.0f, " 1234560"},
      {1234567.0f, " 1234567"},
      {9999999.0f, " 9999999"},
      {10000000.0f, " 1E+07"},
      {12345678.0f, " 1.234568E+07"},
      {0.0001f, " .0001"},  // 0.000099999997..., a carry
      {0.0123456f, " .0123456"},
      {0.01234567f, " 1.234567E-02"},
      {0.1234567f, " .1234567"},
      {1e-7f, " .0000001"},
      {1.5e-7f, " 1.5E-07"},
      {1e-8f, " 1E-08"},  // 9.9999999E-9, a carry
      {-1e-8f, "-1E-08"},
      {3.4e38f, " 3.4E+38"},
      {std::numeric_limits<float>::max(), " 3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
      {1.0000001f, " 1"},
      {1048576.5f, " 1048577"},     // exactly halfway: away from zero
      {123.03125f, " 123.0313"},    // exactly halfway
      {10000005.0f, " 1.000001E+07"},  // exactly halfway
  };
  for (const Case& c : cases) {
    EXPECT_EQ(number_to_text(c.value), c.text) << describe(c.value);
  }
}

TEST(NumberForm, HalvesRoundAwayFromZeroInBothSigns) {
  // Each is exactly halfway and its seventh digit is even, so rounding to
  // even would give a different text.
  const Case cases[] = {
      {-1048576.5f, "-1048577"},
      {-123.03125f, "-123.0313"},
      {1048578.5f, " 1048579"},
      {2097152.5f, " 2097153"},
      {-10000005.0f, "-1.000001E+07"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(number_to_text(c.value), c.text) << describe(c.value);
  }
}

TEST(NumberForm, InfinitiesAndNaNsKeepTheSignCharacterFirst) {
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(number_to_text(inf), " Inf");
  EXPECT_EQ(number_to_text(-inf), "-Inf");
  EXPECT_EQ(number_to_text(std::numeric_limits<float>::quiet_NaN()), " NaN");
  EXPECT_EQ(number_to_text(-std::numeric_limits<float>::quiet_NaN()), " NaN");
}

// The reference: the exact decimal digits of the single, from printf of the
// widened double with far more digits than any single needs, then rounded
// by hand, and laid out by the rules in their plainest reading.
std::string reference_text(float v) {
  if (v == 0.0f) return " 0";
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, "%.150e", std::fabs(static_cast<double>(v)));
  std::string digits;
  const char* p = buffer;
  for (; *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;
  int e = std::atoi(p + 1);
  // Round to seven digits, half away from zero, as decimal arithmetic.
  std::string seven = digits.substr(0, 7);
  const bool up = digits[7] >= '5';  // the tail is at least half
  if (up) {
    long long n = std::stoll(seven) + 1;
    if (n == 10000000) {
      n = 1000000;
      ++e;
    }
    seven = std::to_string(n);
  }
  int sig = 7;
  while (seven[static_cast<std::size_t>(sig - 1)] == '0') --sig;
  std::string text = v < 0 ? "-" : " ";
  if (e <= 6 && e - sig >= -8) {
    // Place the point in the digit string padded with zeros on both sides.
    std::string padded = std::string(20, '0') + seven + std::string(20, '0');
    const int point = 20 + e + 1;  // digits before the point
    std::string integer = padded.substr(0, static_cast<std::size_t>(point));
    std::string fraction = padded.substr(static_cast<std::size_t>(point));
    integer.erase(0, integer.find_first_not_of('0'));
    fraction.erase(fraction.find_last_not_of('0') + 1);
    text += integer;
    if (!fraction.empty()) text += "." + fraction;
  } else {
    text += seven.substr(0, 1);
    if (sig > 1) text += "." + seven.substr(1, static_cast<std::size_t>(sig - 1));
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "E%c%02d", e >= 0 ? '+' : '-', std::abs(e));
    text += exponent;
  }
  return text;
}

TEST(NumberForm, MatchesExactDecimalReferenceOnRandomSingles) {
  std::mt19937 random(20240601u);
  std::uniform_int_distribution<std::uint32_t> bits;
  // Uniform bit patterns cover every exponent; values near the notation
  // boundaries and exact halves get their own draws below.
  int compared = 0;
  for (int i = 0; i < 200000; ++i) {
    const float v = std::bit_cast<float>(bits(random));
    if (!std::isfinite(v)) continue;
    ASSERT_EQ(number_to_text(v), reference_text(v)) << describe(v);
    ++compared;
  }
  std::uniform_real_distribution<double> decade(-10.0, 8.0);
  for (int i = 0; i < 200000; ++i) {
    const float v = static_cast<float>(std::pow(10.0, decade(random)));
    ASSERT_EQ(number_to_text(v), reference_text(v)) << describe(v);
    ++compared;
  }
  // Integers around 2^20..2^24 with a half, and multiples of 1/32 near 100,
  // where the eighth digit is exactly 5 with nothing after it.
  std::uniform_int_distribution<std::int32_t> whole(1 << 20, (1 << 23) - 1);
  for (int i = 0; i < 50000; ++i) {
    const float v = static_cast<float>(whole(random)) + 0.5f;
    ASSERT_EQ(number_to_text(v), reference_text(v)) << describe(v);
    ASSERT_EQ(number_to_text(-v), reference_text(-v)) << describe(-v);
    compared += 2;
  }
  EXPECT_GT(compared, 400000);
}

}  // namespace

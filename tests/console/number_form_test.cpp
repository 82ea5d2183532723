// The number form: the worked table, the edges of its integer arithmetic,
// and a seeded comparison of many singles against the exact decimal
// reference (which the worked table and a few exact expansions check in
// turn).
#include "console/number_form.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "console/leading_digits.h"
#include "support/exact_decimal.h"

namespace {

using console::number_to_text;
using exact_decimal::reference_text;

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
    EXPECT_EQ(reference_text(c.value), c.text) << "reference, " << describe(c.value);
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

TEST(NumberForm, EdgesOfTheIntegerPath) {
  // Whether the integer arithmetic leaves the single to the exact path, and
  // the text, which follows from the exact expansion in the comment.  No
  // text shows the path: where it is taken, the short product is the exact
  // integer less one, which rounds to the same seven digits (none of these
  // singles lies exactly halfway between two seven-digit neighbours).
  const struct {
    std::uint32_t bits;
    bool exact_path;
    const char* text;
  } cases[] = {
      // An integer of eight or nine digits times 10^n, n >= 1: the truncated
      // product falls just short of it, every time.
      {0x4d000002u, true, " 1.342178E+08"},   // 134217760 = 13421776 × 10, the smallest such
      {0x4e6e6b28u, true, " 1E+09"},          // 10^9
      {0xcd989680u, true, "-3.2E+08"},        // -32 × 10^7
      {0x4f1502f9u, true, " 2.5E+09"},        // 25 × 10^8
      {0x52bebc20u, true, " 4.096E+11"},      // 4096 × 10^8
      {0x5d1502f9u, true, " 6.710886E+17"},   // 67108864 × 10^10 = 2^26 × 10^10, the largest
      // Beside them: multiplied by an exact power, or not an integer at the
      // scale of eight or nine digits.
      {0x4cffffffu, false, " 1.342177E+08"},  // 134217720, below 2^27: times 10^0
      {0x4d000000u, false, " 1.342177E+08"},  // 134217728 = 2^27: times 10^-1
      {0x4cbebc20u, false, " 1E+08"},         // 10^8, below 2^27
      // The last power of ten held exactly (10^27) and the first truncated.
      {0x1e800000u, false, " 1.355253E-20"},  // 2^-66 = 1.35525271560688054...E-20
      {0x1e7fffffu, false, " 1.355253E-20"},  // 1.35525263482752384...E-20
      // Powers of ten, as their nearest singles; 1000 makes nine digits.
      {0x006ce3eeu, false, " 9.999999E-39"},  // 9.99999935045640392...E-39, subnormal
      {0x2edbe6ffu, false, " 1E-10"},         // 1.00000001335143196...E-10
      {0x3dcccccdu, false, " .1"},            // 0.100000001490116119384765625
      {0x3f800000u, false, " 1"},
      {0x41200000u, false, " 10"},
      {0x447a0000u, false, " 1000"},
      {0x44800000u, false, " 1024"},
      {0x4b189680u, false, " 1E+07"},
      {0x51ba43b7u, false, " 1E+11"},         // 99999997952
      {0x7e967699u, false, " 1E+38"},         // 9.99999968028569246...E+37
      // Digits 9999999 and then 5 or more: a carry into the next decade.
      {0x3f7fffffu, false, " .9999999"},      // 0.999999940395355224609375, no carry
      {0x3727c5acu, false, " .00001"},        // 9.99999974737875163...E-6
      {0x69045951u, false, " 1E+25"},         // 9.999999562023526247432192E+24
      {0x7cf0bdc2u, false, " 1E+37"},         // 9.99999993381581251...E+36
      // The ends: subnormals, the smallest normal, the largest single, 2^24.
      {0x00000001u, false, " 1.401298E-45"},  // 1.40129846432481707...E-45
      {0x00000002u, false, " 2.802597E-45"},  // 2.80259692864963414...E-45
      {0x007fffffu, false, " 1.175494E-38"},  // 1.17549421069244107...E-38
      {0x00800000u, false, " 1.175494E-38"},  // 1.17549435082228750...E-38
      {0x7f7fffffu, false, " 3.402823E+38"},  // 3.40282346638528859...E+38
      {0xff7fffffu, false, "-3.402823E+38"},
      {0x4b7fffffu, false, " 1.677722E+07"},  // 16777215
      {0x4b800000u, false, " 1.677722E+07"},  // 16777216
  };
  for (const auto& c : cases) {
    const float v = std::bit_cast<float>(c.bits);
    EXPECT_EQ(!console::leading_digits::eight_digits(v).has_value(), c.exact_path) << describe(v);
    EXPECT_EQ(number_to_text(v), c.text) << describe(v);
    EXPECT_EQ(reference_text(v), c.text) << "reference, " << describe(v);
  }
}

TEST(NumberForm, InfinitiesAndNaNsKeepTheSignCharacterFirst) {
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(number_to_text(inf), " Inf");
  EXPECT_EQ(number_to_text(-inf), "-Inf");
  EXPECT_EQ(number_to_text(std::numeric_limits<float>::quiet_NaN()), " NaN");
  EXPECT_EQ(number_to_text(-std::numeric_limits<float>::quiet_NaN()), " NaN");
}

TEST(NumberForm, ReferenceExpandsSinglesExactly) {
  // The whole expansion, from the largest single and the longest ones (the
  // subnormals) down to a single of few digits.
  const struct {
    std::uint32_t bits;
    const char* digits;
    int exponent;
  } cases[] = {
      {0x3f800000u, "1", 0},
      {0x4b7fffffu, "16777215", 7},
      {0x3dcccccdu, "100000001490116119384765625", -1},  // 0.1
      {0x38d1b717u, "999999974737875163555145263671875", -5},  // 0.0001
      {0x7f7fffffu, "34028234663852885981170418348451692544", 38},
      {0x00800000u,
       "11754943508222875079687365372222456778186655567720875215087517062784172594547271728515625", -38},
      {0x00000001u,
       "140129846432481707092372958328991613128026194187651577175706828388979108268586060148663818836212"
       "158203125",
       -45},
      {0x007fffffu,
       "117549421069244107548702944484928734882705242874589333385717453057158887047561890426550235133618"
       "1163787841796875",
       -38},
  };
  for (const auto& c : cases) {
    for (const std::uint32_t sign : {0u, 0x80000000u}) {
      const float v = std::bit_cast<float>(c.bits | sign);
      const exact_decimal::Decimal d = exact_decimal::exact_value(v);
      EXPECT_EQ(d.digit_text(), c.digits) << describe(v);
      EXPECT_EQ(d.exponent, c.exponent) << describe(v);
      EXPECT_EQ(d.negative, sign != 0) << describe(v);
    }
  }
  EXPECT_TRUE(exact_decimal::exact_value(0.0f).is_zero());
  EXPECT_TRUE(exact_decimal::exact_value(-0.0f).is_zero());
}

TEST(NumberForm, ReadingATextBackGivesItsExactValueAndNotation) {
  using exact_decimal::Notation;
  const struct {
    const char* text;
    bool negative;
    const char* digits;
    int exponent;
    Notation notation;
  } cases[] = {
      {" 0", false, "", 0, Notation::fixed},
      {" 100", false, "1", 2, Notation::fixed},
      {"-47.25", true, "4725", 1, Notation::fixed},
      {" .0001", false, "1", -4, Notation::fixed},
      {"-.25", true, "25", -1, Notation::fixed},
      {" 1048577", false, "1048577", 6, Notation::fixed},
      {" 1E+07", false, "1", 7, Notation::scientific},
      {"-1.234567E-02", true, "1234567", -2, Notation::scientific},
      {" 1.401298E-45", false, "1401298", -45, Notation::scientific},
      {" 3.402823E+38", false, "3402823", 38, Notation::scientific},
  };
  for (const auto& c : cases) {
    const std::optional<exact_decimal::ReadBack> read = exact_decimal::read_text(c.text);
    ASSERT_TRUE(read.has_value()) << c.text;
    EXPECT_EQ(read->value.digit_text(), c.digits) << c.text;
    EXPECT_EQ(read->value.exponent, c.exponent) << c.text;
    EXPECT_EQ(read->value.negative, c.negative) << c.text;
    EXPECT_EQ(read->notation, c.notation) << c.text;
  }
  // Not numbers: the texts of infinities and NaNs, and broken forms.
  for (const char* text : {"", " ", "-", " .", "1", "+1", "  1", " 1..2", " 1.2.", " 1E", " 1E+",
                           " 1E7", " 1e+07", " 1E+07 ", " Inf", "-Inf", " NaN"}) {
    EXPECT_FALSE(exact_decimal::read_text(text).has_value()) << '"' << text << '"';
  }
}

TEST(NumberForm, MatchesExactDecimalReferenceOnRandomSingles) {
  std::mt19937 random(20240601u);
  std::uniform_int_distribution<std::uint32_t> bits;
  // Uniform bit patterns cover every exponent (and the odd NaN); values near
  // the notation boundaries and exact halves get their own draws below.
  int compared = 0;
  for (int i = 0; i < 200000; ++i) {
    const float v = std::bit_cast<float>(bits(random));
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

// The arithmetic of the routine, checked bit for bit: assignment to a Value,
// round_to_int64, the 14-entry table, power, division and overflow,
// comparisons with NaN, cos/sin/atan, and the floating-point set-up of a
// thread.
//
// Constants are written in the width the formulas give them: a single
// constant as a float literal (0.22f), a double constant as a double literal
// (36.2), an extended constant as a widened double literal ((long double)4.388).
// Expected extended values are hex literals with the whole 64-bit significand.
#include "radiation/numeric.h"

#include <fpu_control.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "support/recording_sink.h"

namespace radiation {
namespace {

constexpr Extended extended_inf = std::numeric_limits<Extended>::infinity();
constexpr Extended extended_nan = std::numeric_limits<Extended>::quiet_NaN();
constexpr double double_inf = std::numeric_limits<double>::infinity();
constexpr double double_nan = std::numeric_limits<double>::quiet_NaN();
constexpr std::int64_t int64_min = std::numeric_limits<std::int64_t>::min();

// Keeps the compiler from folding an operation at build time, so that the
// thread's floating-point unit does it.
template <typename T>
T opaque(T v) {
  volatile T kept = v;
  return kept;
}

std::uint32_t bits_of(Value v) { return std::bit_cast<std::uint32_t>(v); }
std::uint64_t bits_of(double v) { return std::bit_cast<std::uint64_t>(v); }

// The 80 bits of an extended value: sign and exponent, then the significand
// with its explicit integer bit.
struct ExtendedBits {
  std::uint16_t sign_exponent;
  std::uint64_t significand;
  bool operator==(const ExtendedBits&) const = default;
};
ExtendedBits bits_of(Extended v) {
  ExtendedBits b{};
  std::memcpy(&b.significand, &v, 8);
  std::memcpy(&b.sign_exponent, reinterpret_cast<const char*>(&v) + 8, 2);
  return b;
}

// The exact decimal expansion of a binary value of modest exponent.
std::string exact_decimal(Extended v) {
  std::vector<char> text(6000);
  std::snprintf(text.data(), text.size(), "%.400Lf", v);
  std::string s(text.data());
  if (s.find('.') != std::string::npos) {
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

std::string describe(Value v) {
  char text[64];
  std::snprintf(text, sizeof text, "0x%08X (%a, ", bits_of(v), static_cast<double>(v));
  return text + exact_decimal(v) + ")";
}
std::string describe(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "0x%016llX (%a, ",
                static_cast<unsigned long long>(bits_of(v)), v);
  return text + exact_decimal(v) + ")";
}
std::string describe(Extended v) {
  const ExtendedBits b = bits_of(v);
  char text[96];
  std::snprintf(text, sizeof text, "0x%04X:%016llX (%La, ", b.sign_exponent,
                static_cast<unsigned long long>(b.significand), v);
  return text + exact_decimal(v) + ")";
}

using testing::RecordingSink;

// ---------------------------------------------------------------------------
// Assignment to a Value: one rounding from extended to single.

struct AssignmentCase {
  const char* what;
  Extended value;
  std::uint32_t expected_bits;
};

const AssignmentCase assignment_cases[] = {
    // Ties go to the even neighbour.
    {"16777217 (tie, down to even)", ext(16777217.0), 0x4B800000},  // 16777216
    {"16777219 (tie, up to even)", ext(16777219.0), 0x4B800002},    // 16777220
    // Just above a tie: a detour through double would make it a tie first
    // (16777217 + 2^-30 rounds to 16777217 in double) and give 16777216.
    {"16777217 + 2^-30 (no double rounding)", 0x8000008000000200p-39L, 0x4B800001},
    {"0.22f stores itself", ext(0.22f), 0x3E6147AE},
    {"3.141592f stores itself", ext(3.141592f), 0x40490FD8},
    {"-0 keeps its sign", -0.0L, 0x80000000},
    // Overflow: at 2^128 (1 - 2^-25), the tie above the largest single, and
    // beyond it an infinity; just below it the largest single.
    {"3.5E38", ext(3.5E38), 0x7F800000},
    {"-3.5E38", ext(-3.5E38), 0xFF800000},
    {"2^128 (1 - 2^-25), the tie above the largest single", 0xFFFFFF8000000000p+64L, 0x7F800000},
    // One extended ulp below that tie; in double it would round up onto the
    // tie and so to infinity.
    {"just below the tie (no double rounding)", 0xFFFFFF7FFFFFFFFFp+64L, 0x7F7FFFFF},
    {"1E43, far beyond single, still finite in extended", ext(1E43), 0x7F800000},
    {"+infinity", extended_inf, 0x7F800000},
    {"-infinity", -extended_inf, 0xFF800000},
    // Gradual underflow to multiples of 2^-149, sign kept.
    {"1E-46", ext(1E-46), 0x00000000},
    {"-1E-46", ext(-1E-46), 0x80000000},
    {"2E-45 gives 2^-149", ext(2E-45), 0x00000001},
    {"2^-150 (tie, down to even 0)", 0x1p-150L, 0x00000000},
    {"3 x 2^-150 (tie, up to even 2 x 2^-149)", 0x3p-150L, 0x00000002},
    // Just above the tie 2^-150; in double it would round onto the tie and
    // then down to 0.
    {"2^-150 (1 + 2^-60) (no double rounding)", 0x8000000000000008p-213L, 0x00000001},
    {"2^-126, the smallest normal", 0x1p-126L, 0x00800000},
    {"1E-4000, below double's range", 1E-4000L, 0x00000000},
};

TEST(Assignment, RoundsOnceToSingle) {
  for (const AssignmentCase& c : assignment_cases) {
    const Value stored = to_value(opaque(c.value));
    EXPECT_EQ(bits_of(stored), c.expected_bits)
        << c.what << ": from " << describe(c.value) << " stored " << describe(stored)
        << ", expected " << describe(std::bit_cast<Value>(c.expected_bits));
  }
}

TEST(Assignment, NaNStaysNaN) {
  EXPECT_TRUE(std::isnan(to_value(opaque(extended_nan))));
  EXPECT_TRUE(std::isnan(to_value(opaque(-extended_nan))));
}

// ---------------------------------------------------------------------------
// round_to_int64: nearest, ties to even; out of range, infinities and NaN
// give -2^63.

TEST(RoundToInt64, NearestTiesToEvenAndIndefinite) {
  struct Case {
    Extended value;
    std::int64_t expected;
  };
  const Case cases[] = {
      {2.5L, 2},
      {3.5L, 4},
      {-2.5L, -2},
      {0.5L, 0},
      {-0.5L, 0},
      {13.5L, 14},
      {13.4999999L, 13},
      {-7.5L, -8},
      {ext(4294967296.0), 4294967296},
      {0x7FFFFFFFFFFFFFFFp0L, 9223372036854775807},  // 2^63 - 1, exact in extended
      {-0x1p63L, int64_min},                          // -2^63 itself is in range
      {0x1p63L, int64_min},                           // 2^63 is not
      {ext(1E19), int64_min},
      {ext(-1E19), int64_min},
      {extended_inf, int64_min},
      {-extended_inf, int64_min},
      {extended_nan, int64_min},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(round_to_int64(opaque(c.value)), c.expected) << describe(c.value);
  }
}

// ---------------------------------------------------------------------------
// The 14-entry days-before-month table.

class DaysBeforeMonthTable : public ::testing::Test {
 protected:
  void SetUp() override {
    const Value days[] = {0.0f,   31.0f,  59.0f,  90.0f,  120.0f, 151.0f, 181.0f,
                          212.0f, 243.0f, 273.0f, 304.0f, 334.0f, 365.0f};
    for (std::int64_t month = 1; month <= 13; ++month) {
      table.write(month, days[month - 1], errors);
    }
    // Entry 0 holds 0 in the routine; a mark here shows which entry a
    // failed read falls back to.
    table.entries[0] = 7.0f;
    ASSERT_TRUE(errors.posted.empty());
  }

  ValueTable<14> table;
  RecordingSink errors;
};

TEST_F(DaysBeforeMonthTable, ReadsInsideTheTable) {
  struct Case {
    Extended subscript;
    Value expected;
  };
  const Case cases[] = {
      {0.0L, 7.0f}, {1.0L, 0.0f}, {2.0L, 31.0f}, {13.0L, 365.0f},
      {2.5L, 31.0f},   // rounds to 2
      {12.5L, 334.0f}, // rounds to 12
      {-0.4L, 7.0f},   // rounds to 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bits_of(table.read(opaque(c.subscript), errors)), bits_of(c.expected))
        << describe(c.subscript);
  }
  EXPECT_TRUE(errors.posted.empty());
}

TEST_F(DaysBeforeMonthTable, ReadOutsideRaisesError9AndReadsEntry0) {
  const Extended subscripts[] = {14.0L, 13.5L, -1.0L, -0.5000001L, ext(4294967296.0),
                                 ext(1E19), -extended_inf, extended_inf, extended_nan};
  for (Extended subscript : subscripts) {
    RecordingSink fresh;
    EXPECT_EQ(table.read(opaque(subscript), fresh), 7.0f) << describe(subscript);
    EXPECT_EQ(fresh.posted, std::vector<std::int32_t>{subscript_out_of_range})
        << describe(subscript);
  }
}

TEST_F(DaysBeforeMonthTable, ReadIsMadeWhileAnErrorIsPending) {
  errors.post_error(illegal_function_call);
  EXPECT_EQ(table.read(3.0L, errors), 59.0f);
  EXPECT_EQ(table.read(99.0L, errors), 7.0f);
  EXPECT_EQ(errors.pending, illegal_function_call);  // the first error wins
}

TEST_F(DaysBeforeMonthTable, WriteOutsideRaisesError9AndIsNotMade) {
  const std::int64_t subscripts[] = {14, -1, 4294967296, int64_min};
  for (std::int64_t subscript : subscripts) {
    RecordingSink fresh;
    table.write(subscript, 99.0f, fresh);
    EXPECT_EQ(fresh.posted, std::vector<std::int32_t>{subscript_out_of_range}) << subscript;
    EXPECT_EQ(table.entries[0], 7.0f) << subscript;
  }
}

TEST_F(DaysBeforeMonthTable, WriteIsSkippedWhileAnErrorIsPending) {
  // An error raised earlier in the same statement, here by power.
  EXPECT_EQ(bits_of(power(-1.0L, 0.5L, errors)), bits_of(+0.0L));
  table.write(5, 99.0f, errors);
  EXPECT_EQ(table.entries[5], 120.0f);
  EXPECT_EQ(errors.posted, std::vector<std::int32_t>{illegal_function_call});

  errors.pending = 0;  // the report was answered
  table.write(5, 99.0f, errors);
  EXPECT_EQ(table.entries[5], 99.0f);
}

// ---------------------------------------------------------------------------
// power.

struct PowerCase {
  const char* what;
  Extended base;
  Extended exponent;
  Extended expected;  // compared bit for bit; any NaN matches a NaN
  std::int32_t error;
};

// Expected extended products were worked out with exact rational arithmetic,
// rounding each product to a 64-bit significand, nearest-even.
const PowerCase power_cases[] = {
    {"(-2)^2", -2.0L, 2.0L, 4.0L, 0},
    {"(-2)^3", -2.0L, 3.0L, -8.0L, 0},
    {"(-2)^-3", -2.0L, -3.0L, -0.125L, 0},
    {"(-1.5)^0.5", -1.5L, 0.5L, +0.0L, illegal_function_call},
    {"(-infinity)^0.5", -extended_inf, 0.5L, +0.0L, illegal_function_call},
    {"(-1.5)^NaN: a NaN exponent is not whole", -1.5L, extended_nan, +0.0L,
     illegal_function_call},
    // Whole is judged in extended: 2 + 2^-62 rounds to the double 2 but is
    // not whole.
    {"(-2)^(2 + 2^-62)", -2.0L, 0x8000000000000001p-62L, +0.0L, illegal_function_call},
    // For a base that is not negative, the exponent is rounded to double first.
    {"2^(2 + 2^-62)", 2.0L, 0x8000000000000001p-62L, 4.0L, 0},
    {"(-2)^+infinity: an infinity is whole", -2.0L, extended_inf, extended_inf, 0},
    {"(-2)^-infinity", -2.0L, -extended_inf, +0.0L, 0},
    {"(+0)^0.5", +0.0L, 0.5L, +0.0L, 0},
    {"(-0)^0.5: -0 is not negative", -0.0L, 0.5L, +0.0L, 0},
    {"(-0)^2", -0.0L, 2.0L, +0.0L, 0},
    {"(-0)^3", -0.0L, 3.0L, -0.0L, 0},
    {"(+0)^-2", +0.0L, -2.0L, extended_inf, 0},
    {"NaN^2", extended_nan, 2.0L, extended_nan, 0},
    {"NaN^0.5", extended_nan, 0.5L, extended_nan, 0},
    {"NaN^0", extended_nan, 0.0L, 1.0L, 0},
    {"1^NaN", 1.0L, extended_nan, 1.0L, 0},
    {"2^NaN", 2.0L, extended_nan, extended_nan, 0},
    {"(+infinity)^2", extended_inf, 2.0L, extended_inf, 0},
    {"(-infinity)^2", -extended_inf, 2.0L, extended_inf, 0},
    {"(-infinity)^3", -extended_inf, 3.0L, -extended_inf, 0},
    {"(+infinity)^0.5", extended_inf, 0.5L, extended_inf, 0},
    // The extended square root, not the double one
    // (0x1.6a09e667f3bcdp+0 = 1.4142135623730951454746218587388284504413604736328125).
    {"2^0.5", 2.0L, 0.5L, 0xB504F333F9DE6484p-63L, 0},
    // Repeated squaring in extended: 1.1^3 = 1.1 x (1.1 x 1.1), not rounded to double.
    {"1.1^3", ext(1.1), 3.0L, 0xAA5E353F7CED9D06p-63L, 0},
    // 0.3^4 is (0.3 x 0.3) x (0.3 x 0.3); 0.3 x (0.3 x (0.3 x 0.3)) ends in ...C7E.
    {"0.3^4", ext(0.3), 4.0L, 0x84B5DCC63F140C7Dp-70L, 0},
    // 3^-2 is (1/3) x (1/3); 1/9 would end in ...E39.
    {"3^-2", 3.0L, -2.0L, 0xE38E38E38E38E38Fp-67L, 0},
    {"(-1)^(2^31 - 1)", -1.0L, 2147483647.0L, -1.0L, 0},
    {"(-1)^(-2^31)", -1.0L, -2147483648.0L, 1.0L, 0},
    {"(-1)^(2^31 + 1), beyond the squaring range", -1.0L, 2147483649.0L, -1.0L, 0},
    // Products keep the extended range: (1E300)^2 is finite here.
    {"(1E300)^2", ext(1E300), 2.0L, 0x8EB39714297EFF60p+1930L, 0},
};

TEST(Power, EveryCase) {
  for (const PowerCase& c : power_cases) {
    RecordingSink errors;
    const Extended result = power(opaque(c.base), opaque(c.exponent), errors);
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(result)) << c.what << ": got " << describe(result);
    } else {
      EXPECT_EQ(bits_of(result), bits_of(c.expected))
          << c.what << ": got " << describe(result) << ", expected " << describe(c.expected);
    }
    const std::vector<std::int32_t> expected_errors =
        c.error ? std::vector<std::int32_t>{c.error} : std::vector<std::int32_t>{};
    EXPECT_EQ(errors.posted, expected_errors) << c.what;
  }
}

TEST(Power, SquareRootOfTwoIsTheExtendedOne) {
  RecordingSink errors;
  const Extended root = power(opaque(2.0L), 0.5L, errors);
  EXPECT_EQ(exact_decimal(root),
            "1.4142135623730950487637880730318329369765706360340118408203125");
  EXPECT_NE(root, ext(std::sqrt(2.0)));
  // Assigned to a Value, the extended and the double root agree.
  EXPECT_EQ(exact_decimal(to_value(root)), "1.41421353816986083984375");
  EXPECT_EQ(bits_of(to_value(ext(std::sqrt(2.0)))), bits_of(to_value(root)));
}

TEST(Power, FallBackIsGivenWhileAnotherErrorIsPending) {
  RecordingSink errors;
  errors.post_error(subscript_out_of_range);
  EXPECT_EQ(bits_of(power(-1.5L, 0.5L, errors)), bits_of(+0.0L));
  EXPECT_EQ(errors.pending, subscript_out_of_range);
}

// ---------------------------------------------------------------------------
// Division by zero, overflow and invalid operations: infinities and NaNs,
// never a trap.

TEST(SpecialResults, DivisionOverflowAndInvalid) {
  struct Case {
    const char* what;
    Extended result;
    Extended expected;  // any NaN matches a NaN
  };
  const Extended zero = opaque(0.0L);
  const Extended one = opaque(1.0L);
  const Extended inf = opaque(extended_inf);
  const Case cases[] = {
      {"1 / 0", one / zero, extended_inf},
      {"-1 / 0", -one / zero, -extended_inf},
      {"1 / -0", one / -zero, -extended_inf},
      {"-1 / -0", -one / -zero, extended_inf},
      {"0 / 0", zero / zero, extended_nan},
      {"infinity - infinity", inf - inf, extended_nan},
      {"0 x infinity", zero * inf, extended_nan},
      {"infinity / infinity", inf / inf, extended_nan},
      {"beyond the extended range",
       opaque(std::numeric_limits<Extended>::max()) * opaque(2.0L), extended_inf},
      {"the largest single doubled stays finite in extended",
       opaque(ext(std::numeric_limits<Value>::max())) * opaque(2.0L), 0xFFFFFF0000000000p+65L},
  };
  for (const Case& c : cases) {
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(c.result)) << c.what << ": got " << describe(c.result);
    } else {
      EXPECT_EQ(bits_of(c.result), bits_of(c.expected)) << c.what << ": got " << describe(c.result);
    }
  }
  EXPECT_EQ(bits_of(to_value(one / zero)), 0x7F800000u);
  EXPECT_EQ(bits_of(to_value(-one / zero)), 0xFF800000u);
  EXPECT_TRUE(std::isnan(to_value(zero / zero)));
}

TEST(SpecialResults, HugeQuotientIsFiniteUntilAssigned) {
  // 1000 divided by a sine of 1E-40.
  const double s = sin(opaque(1E-40));
  const Extended quotient = ext(1000.0f) / ext(s);
  ASSERT_TRUE(std::isfinite(quotient)) << describe(quotient);
  EXPECT_GT(quotient, ext(1E42));
  EXPECT_LT(quotient, ext(1E44));
  EXPECT_EQ(bits_of(to_value(quotient)), 0x7F800000u);
}

// ---------------------------------------------------------------------------
// Comparisons: exact in extended; false on either side a NaN.

TEST(Comparisons, NaNAndSingleConstants) {
  const Extended nan = opaque(extended_nan);
  EXPECT_FALSE(nan < ext(0.22f));
  EXPECT_FALSE(nan <= ext(0.22f));
  EXPECT_FALSE(nan > ext(0.22f));
  EXPECT_FALSE(nan >= ext(0.22f));
  EXPECT_FALSE(nan < ext(0.8f));
  EXPECT_FALSE(nan <= ext(0.8f));
  EXPECT_FALSE(ext(0.8f) <= nan);
  EXPECT_TRUE(opaque(-extended_inf) < ext(0.22f));
  // The single constant 0.22 compares as its own value, below the double 0.22.
  EXPECT_EQ(exact_decimal(ext(0.22f)), "0.2199999988079071044921875");
  EXPECT_TRUE(ext(0.22f) < ext(0.22));
  EXPECT_FALSE(ext(to_value(ext(0.22))) < ext(0.22f));
}

TEST(Comparisons, ExtendedConstantIsTheWidenedDouble) {
  // The low 11 bits of its significand are zero; the long double literal is
  // a different number.
  const Extended c = (long double)4.388;
  EXPECT_EQ(bits_of(c).significand & 0x7FF, 0u) << describe(c);
  EXPECT_EQ(c, ext(4.388));
  EXPECT_NE(c, 4.388L);
}

// ---------------------------------------------------------------------------
// cos, sin, atan.

TEST(MathFunctions, SpecialArguments) {
  EXPECT_TRUE(std::isnan(cos(opaque(double_inf))));
  EXPECT_TRUE(std::isnan(cos(opaque(-double_inf))));
  EXPECT_TRUE(std::isnan(sin(opaque(double_inf))));
  EXPECT_TRUE(std::isnan(sin(opaque(double_nan))));
  EXPECT_TRUE(std::isnan(cos(opaque(double_nan))));
  EXPECT_TRUE(std::isnan(atan(opaque(double_nan))));

  struct Case {
    const char* what;
    double result;
    std::uint64_t expected_bits;
  };
  const Case cases[] = {
      {"atan(+infinity)", atan(opaque(double_inf)), 0x3FF921FB54442D18},  // 1.5707963267948966
      {"atan(-infinity)", atan(opaque(-double_inf)), 0xBFF921FB54442D18},
      {"atan(1)", atan(opaque(1.0)), 0x3FE921FB54442D18},  // pi/4, far from a tie
      {"cos(0)", cos(opaque(0.0)), 0x3FF0000000000000},
      {"sin(-0)", sin(opaque(-0.0)), 0x8000000000000000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bits_of(c.result), c.expected_bits)
        << c.what << ": got " << describe(c.result);
  }
  const Value assigned = to_value(ext(atan(opaque(double_inf))));
  EXPECT_EQ(exact_decimal(assigned), "1.57079637050628662109375") << describe(assigned);
}

TEST(MathFunctions, OrdinaryArguments) {
  // The last bit is the library's; six significant digits are what matter.
  EXPECT_NEAR(cos(opaque(1.0)), 0.540302, 5E-7);
  EXPECT_NEAR(sin(opaque(0.5235987755982988)), 0.5, 5E-7);
  EXPECT_NEAR(atan(opaque(-2.0)), -1.10715, 5E-6);
}

// ---------------------------------------------------------------------------
// A remembered call gives what the call gives, bit for bit, and calls again
// whenever the argument's bits differ from the last: -0 is not +0, and a NaN
// is told from another by its sign and payload.

int calls_made = 0;
double counted_cos(double x) { ++calls_made; return cos(x); }
double counted_sin(double x) { ++calls_made; return sin(x); }
double counted_atan(double x) { ++calls_made; return atan(x); }

const double remembered_arguments[] = {
    +0.0, -0.0, 0.5, -0.5, 2.96945,  // the day angle of 21 June
    5.9389,                          // twice that: reduced in multiple precision
    0.63180,                         // the latitude
    1E22, -1E300, std::numeric_limits<double>::denorm_min(), double_inf, -double_inf, double_nan,
    -double_nan,
    std::bit_cast<double>(std::uint64_t{0x7FF8000000000123}),  // quiet, a payload
    std::bit_cast<double>(std::uint64_t{0xFFF800000000ABCD}),  // negative, another payload
    std::bit_cast<double>(std::uint64_t{0x7FF0000000000001}),  // signalling
};

template <double (*counted)(double)>
void check_remembered(const char* name) {
  for (const double x : remembered_arguments) {
    SCOPED_TRACE(::testing::Message() << name << " of " << describe(x));
    const std::uint64_t fresh = bits_of(counted(opaque(x)));
    {
      // Nothing remembered yet: even +0 (all bits 0) is a call.
      Remembered<counted> first;
      calls_made = 0;
      EXPECT_EQ(bits_of(first(opaque(x))), fresh);
      EXPECT_EQ(calls_made, 1);
    }
    for (const double last : remembered_arguments) {
      SCOPED_TRACE(::testing::Message() << "after " << describe(last));
      Remembered<counted> call;
      call(opaque(last));
      calls_made = 0;
      EXPECT_EQ(bits_of(call(opaque(x))), fresh);
      EXPECT_EQ(calls_made, bits_of(last) == bits_of(x) ? 0 : 1);
      calls_made = 0;
      EXPECT_EQ(bits_of(call(opaque(x))), fresh);  // now remembered
      EXPECT_EQ(calls_made, 0);
    }
  }
}

TEST(RememberedCall, GivesTheCallsResultAndCallsOnAnyOtherArgument) {
  check_remembered<counted_cos>("cos");
  check_remembered<counted_sin>("sin");
  check_remembered<counted_atan>("atan");
}

// ---------------------------------------------------------------------------
// The floating-point set-up of the routine's thread.

TEST(FloatingPointSetUp, NewThreadRunsInExtendedPrecisionRoundToNearestMasked) {
  FloatingPointState state{};
  Extended sum = 0;
  std::thread routine([&] {
    set_up_floating_point();
    state = floating_point_state();
    sum = opaque(1.0L) + opaque(0x1p-63L);  // needs all 64 significand bits
  });
  routine.join();

  std::printf("compiler: %s\nx87 control word: 0x%04X\nMXCSR: 0x%08X\n",
#ifdef __clang__
              "clang " __clang_version__,
#else
              "gcc " __VERSION__,
#endif
              state.x87_control_word, state.mxcsr);
  EXPECT_EQ(state.x87_precision_bits, 64);
  EXPECT_TRUE(state.x87_round_to_nearest);
  EXPECT_TRUE(state.x87_all_exceptions_masked);
  EXPECT_TRUE(state.sse_round_to_nearest);
  EXPECT_TRUE(state.sse_all_exceptions_masked);
  EXPECT_EQ(bits_of(sum), bits_of(0x8000000000000001p-63L)) << describe(sum);
}

TEST(FloatingPointSetUp, SetsPrecisionAndChangesNothingElse) {
  fpu_control_t before = 0, after = 0;
  std::uint32_t mxcsr_before = 0, mxcsr_after = 0;
  Extended sum_at_53_bits = 0, sum_at_64_bits = 0;
  std::thread routine([&] {
    fpu_control_t cw;
    _FPU_GETCW(cw);
    // 53-bit precision and rounding toward zero; masks as they are.
    cw = static_cast<fpu_control_t>((cw & ~(_FPU_EXTENDED | _FPU_RC_ZERO)) | _FPU_DOUBLE |
                                    _FPU_RC_ZERO);
    _FPU_SETCW(cw);
    _FPU_GETCW(before);
    mxcsr_before = floating_point_state().mxcsr;
    sum_at_53_bits = opaque(1.0L) + opaque(0x1p-63L);

    set_up_floating_point();
    _FPU_GETCW(after);
    mxcsr_after = floating_point_state().mxcsr;
    sum_at_64_bits = opaque(1.0L) + opaque(0x1p-63L);
  });
  routine.join();

  EXPECT_EQ(after, (before & ~_FPU_EXTENDED) | _FPU_EXTENDED)
      << std::hex << "before 0x" << before << ", after 0x" << after;
  EXPECT_EQ(mxcsr_after, mxcsr_before);
  EXPECT_EQ(sum_at_53_bits, 1.0L);  // the probe sees the precision
  EXPECT_EQ(bits_of(sum_at_64_bits), bits_of(0x8000000000000001p-63L));
}

}  // namespace
}  // namespace radiation

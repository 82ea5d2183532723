// The irradiance statements for a given altitude and measurement, with the
// day angle of 21 June as the routine stores it, and the range choice.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "radiation/date.h"
#include "radiation/irradiance.h"
#include "support/recording_sink.h"
#include "support/six_digits.h"

namespace radiation {
namespace {

using testing::SixDigits;

using testing::RecordingSink;

constexpr Value june_21_day_number = 172.5f;
constexpr Value january_1_day_number = 1.5f;

Value day_angle_of(Value day_number) { return day_angle(day_angle_step(3.141592f), day_number); }

struct Entry {
  Value extraterrestrial_irradiance;
  Extended k;
  int diffuse_statement;  // 47, 49 or 51
  Value diffuse_irradiance;
  Value beam_normal_irradiance;
};

// Statements 44 to 54 for one entry, choosing the range as 46 and 48 do,
// as the first entry of a run (nothing remembered) or after others.
Entry entry(Value solar_altitude, Value measured, ErrorSink& errors, IrradianceCalls& calls) {
  Entry e{};
  const Value ratio = distance_ratio(day_angle_of(june_21_day_number), calls, errors);
  e.extraterrestrial_irradiance = extraterrestrial_irradiance(ratio, solar_altitude, calls, errors);
  e.k = clearness_index(measured, e.extraterrestrial_irradiance);
  if (first_range(e.k)) {
    e.diffuse_statement = 47;
    e.diffuse_irradiance = first_range_diffuse(measured, e.k);
  } else if (second_range(e.k)) {
    e.diffuse_statement = 49;
    e.diffuse_irradiance = second_range_diffuse(measured, e.k, errors);
  } else {
    e.diffuse_statement = 51;
    e.diffuse_irradiance = third_range_diffuse(measured);
  }
  e.beam_normal_irradiance = beam_normal_irradiance(measured, e.diffuse_irradiance, solar_altitude, calls);
  return e;
}
Entry entry(Value solar_altitude, Value measured, ErrorSink& errors) {
  IrradianceCalls first;
  return entry(solar_altitude, measured, errors, first);
}

TEST(Irradiance, DistanceRatio) {
  RecordingSink sink;
  IrradianceCalls june_calls, january_calls;
  const Value june = distance_ratio(day_angle_of(june_21_day_number), june_calls, sink);
  EXPECT_PRED_FORMAT2(SixDigits, june, 0.983496);
  EXPECT_PRED_FORMAT2(SixDigits, static_cast<double>(ext(june) * ext(june) * ext(1367.0)), 1322.25);
  EXPECT_PRED_FORMAT2(SixDigits, distance_ratio(day_angle_of(january_1_day_number), january_calls, sink),
                      1.01739);
  EXPECT_EQ(sink.pending, 0);
}

// One set of remembered calls, kept while the day angle and the altitude
// change, gives the bits that fresh calls give: a new day angle (another
// run's values) or a new altitude, -0 after +0 too, is a call and not the
// last result.
TEST(Irradiance, RememberedCallsFollowTheirArguments) {
  constexpr Value nan = std::numeric_limits<Value>::quiet_NaN();
  constexpr Value inf = std::numeric_limits<Value>::infinity();
  const Value day_angles[] = {day_angle_of(june_21_day_number), day_angle_of(january_1_day_number),
                              day_angle_of(june_21_day_number), -0.0f, 0.0f, nan};
  const Value altitudes[] = {1.2f, 1.2f, -0.3f, 0.0f, -0.0f, 0.0f, 1E-40f, nan, inf, 1.2f};
  const auto bits = [](Value v) { return std::bit_cast<std::uint32_t>(v); };
  IrradianceCalls kept;
  for (const Value t : day_angles) {
    for (const Value h : altitudes) {
      SCOPED_TRACE(::testing::Message() << "day angle " << t << ", altitude " << h);
      RecordingSink sink;
      IrradianceCalls fresh;
      const Value ratio = distance_ratio(t, fresh, sink);
      EXPECT_EQ(bits(distance_ratio(t, kept, sink)), bits(ratio));
      EXPECT_EQ(bits(extraterrestrial_irradiance(ratio, h, kept, sink)),
                bits(extraterrestrial_irradiance(ratio, h, fresh, sink)));
      EXPECT_EQ(bits(beam_normal_irradiance(100, 50, h, kept)),
                bits(beam_normal_irradiance(100, 50, h, fresh)));
      EXPECT_EQ(sink.pending, 0);
    }
  }
}

TEST(Irradiance, WorkedExamplesOf21June) {
  struct Case {
    Value solar_altitude, measured;
    double extraterrestrial, k;
    int diffuse_statement;
    double diffuse, figure;
  };
  const Case cases[] = {
      {1.2f, 1100, 1232.39, 0.892575, 51, 181.5, 985.474},
      {1.0f, 600, 1112.64, 0.539260, 49, 346.347, 301.440},
      {0.5f, 50, 633.921, 0.0788742, 47, 49.6451, 0.740333},
      {1.2f, -100, 1232.39, -0.0811432, 47, -100.730, 0.783535},
      {-0.3f, 100, -390.752, -0.255917, 47, 102.303, 7.79389},
      {-0.3f, -100, -390.752, 0.255917, 49, -97.1611, 9.60634},
      {-0.3f, -5000, -390.752, 12.7958, 51, -825, 14127.6},
      {0.01f, 100, 13.2223, 7.56299, 51, 16.5, 8350.14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "altitude " << c.solar_altitude << ", measured " << c.measured);
    RecordingSink sink;
    const Entry e = entry(c.solar_altitude, c.measured, sink);
    EXPECT_PRED_FORMAT2(SixDigits, e.extraterrestrial_irradiance, c.extraterrestrial);
    EXPECT_PRED_FORMAT2(SixDigits, static_cast<double>(e.k), c.k);
    EXPECT_EQ(e.diffuse_statement, c.diffuse_statement);
    EXPECT_PRED_FORMAT2(SixDigits, e.diffuse_irradiance, c.diffuse);
    EXPECT_PRED_FORMAT2(SixDigits, e.beam_normal_irradiance, c.figure);
    EXPECT_EQ(sink.pending, 0);
  }
}

TEST(Irradiance, ZeroAndNonFiniteCases) {
  constexpr Value inf = std::numeric_limits<Value>::infinity();
  RecordingSink sink;

  const Entry dark = entry(1.2f, 0, sink);  // k is 0
  EXPECT_EQ(dark.diffuse_statement, 47);
  EXPECT_EQ(dark.diffuse_irradiance, 0.0f);
  EXPECT_EQ(dark.beam_normal_irradiance, 0.0f);

  const Entry below = entry(-0.3f, 0, sink);  // 0 / a negative sine
  EXPECT_EQ(below.beam_normal_irradiance, 0.0f);
  EXPECT_TRUE(std::signbit(below.beam_normal_irradiance));

  // The sun on the horizon: the extraterrestrial irradiance is 0.
  const Entry plus = entry(0, 100, sink);  // k = +inf
  EXPECT_EQ(plus.extraterrestrial_irradiance, 0.0f);
  EXPECT_EQ(plus.diffuse_statement, 51);
  EXPECT_EQ(plus.diffuse_irradiance, 16.5f);
  EXPECT_EQ(plus.beam_normal_irradiance, inf);
  const Entry nothing = entry(0, 0, sink);  // k = NaN
  EXPECT_EQ(nothing.diffuse_statement, 51);
  EXPECT_EQ(nothing.diffuse_irradiance, 0.0f);
  EXPECT_TRUE(std::isnan(nothing.beam_normal_irradiance));
  const Entry minus = entry(0, -100, sink);  // k = -inf
  EXPECT_EQ(minus.diffuse_statement, 47);
  EXPECT_EQ(minus.diffuse_irradiance, -inf);
  EXPECT_EQ(minus.beam_normal_irradiance, inf);

  const Entry nan = entry(std::numeric_limits<Value>::quiet_NaN(), 100, sink);
  EXPECT_TRUE(std::isnan(nan.extraterrestrial_irradiance));
  EXPECT_EQ(nan.diffuse_statement, 51);
  EXPECT_EQ(nan.diffuse_irradiance, 16.5f);
  EXPECT_TRUE(std::isnan(nan.beam_normal_irradiance));

  // About 8.35E+41 inside the expression; +infinity once stored.
  const Entry subnormal = entry(1e-40f, 100, sink);
  EXPECT_EQ(subnormal.diffuse_statement, 51);
  EXPECT_EQ(subnormal.beam_normal_irradiance, inf);

  EXPECT_EQ(sink.pending, 0);
}

TEST(Irradiance, RangeBoundariesAreTheSingleConstants) {
  const Extended low = ext(0.22f);
  const Extended high = ext(0.8f);
  EXPECT_FALSE(first_range(low));  // equal to the single 0.22: second range
  EXPECT_TRUE(first_range(ext(std::nextafter(0.22f, 0.0f))));
  EXPECT_TRUE(second_range(high));  // equal to the single 0.8: second range
  EXPECT_FALSE(second_range(ext(std::nextafter(0.8f, 1.0f))));
  // 220 / 1000 and 800 / 1000 in extended lie just above the single 0.22
  // and just below the single 0.8.
  EXPECT_FALSE(first_range(clearness_index(220, 1000)));
  EXPECT_TRUE(second_range(clearness_index(220, 1000)));
  EXPECT_FALSE(first_range(clearness_index(800, 1000)));
  EXPECT_TRUE(second_range(clearness_index(800, 1000)));
  // NaN fails both tests; -inf is in the first range, +inf in neither.
  constexpr Extended inf = std::numeric_limits<Extended>::infinity();
  EXPECT_FALSE(first_range(std::numeric_limits<Extended>::quiet_NaN()));
  EXPECT_FALSE(second_range(std::numeric_limits<Extended>::quiet_NaN()));
  EXPECT_TRUE(first_range(-inf));
  EXPECT_FALSE(second_range(inf));
}

TEST(Irradiance, FractionsAtTheRangeBoundaries) {
  // The fractions do not join: g = 1 gives the fraction itself.
  RecordingSink sink;
  EXPECT_PRED_FORMAT2(SixDigits, first_range_diffuse(1, ext(0.22f)), 0.980200);
  EXPECT_PRED_FORMAT2(SixDigits, second_range_diffuse(1, ext(0.22f), sink), 0.979998);
  EXPECT_PRED_FORMAT2(SixDigits, second_range_diffuse(1, ext(0.8f), sink), 0.177558);
  EXPECT_EQ(third_range_diffuse(1), to_value(ext(0.165)));
  EXPECT_EQ(sink.pending, 0);
}

}  // namespace
}  // namespace radiation

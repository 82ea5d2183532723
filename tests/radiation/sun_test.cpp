// The clock time and the sun's position: the time text split by the real
// routine, the worked examples of 21 June, and the altitude step on its own.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "radiation/routine.h"
#include "radiation/sun.h"
#include "support/recording_sink.h"
#include "support/scripted_console.h"
#include "support/six_digits.h"

namespace radiation {
namespace {

using testing::ScriptedConsole;
using testing::SixDigits;
using Outcome = ScriptedConsole::Outcome;

// One entry on 21 June with the given time text, then "0".
std::unique_ptr<ScriptedConsole> one_entry(const std::string& time_text, std::deque<bool> answers = {}) {
  auto console = std::make_unique<ScriptedConsole>(
      std::vector<std::string>{"6", "21", time_text, "100", "0"}, std::move(answers));
  console->run();
  return console;
}

TEST(ClockTime, TimeTextsSplitIntoHoursAndMinutes) {
  struct Case {
    const char* time_text;
    Value colon_position, clock_hour, clock_minute, clock_minutes, clock_hours;
  };
  // IEEE division of singles is the nearest single, as the routine's
  // extended quotient rounded once is.
  const Case cases[] = {
      {"12:30", 3, 12, 30, 750, 12.5f},
      {"1230", 0, 0, 30, 30, 0.5f},
      {"9:5", 2, 9, 0, 540, 9},  // the last two characters are ":5"
      {" 7:05", 3, 7, 5, 425, 425.0f / 60.0f},
      {"7.5:00", 4, 7.5f, 0, 450, 7.5f},
      {"", 0, 0, 0, 0, 0},
      {"12:3x", 3, 12, 3, 723, 723.0f / 60.0f},
      {"&H0C:30", 5, 12, 30, 750, 12.5f},
      {"12:30 ", 3, 12, 0, 720, 12},  // the last two are "0 "
      {"12:30:45", 3, 12, 45, 765, 12.75f},
      {"12", 0, 0, 12, 12, 12.0f / 60.0f},
      {":45", 1, 0, 45, 45, 0.75f},
      {"-1:30", 3, -1, 30, -30, -0.5f},
      {"0:00", 2, 0, 0, 0, 0},
      {"5", 0, 0, 5, 5, 5.0f / 60.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE('"' + std::string(c.time_text) + '"');
    const auto console = one_entry(c.time_text);
    const RunValues& v = console->values();
    EXPECT_EQ(console->outcome(), Outcome::closing_prompt);
    EXPECT_TRUE(console->reports().empty());
    EXPECT_EQ(v.colon_position, c.colon_position);
    EXPECT_EQ(v.clock_hour, c.clock_hour);
    EXPECT_EQ(v.clock_minute, c.clock_minute);
    EXPECT_EQ(v.clock_minutes, c.clock_minutes);
    EXPECT_EQ(v.clock_hours, c.clock_hours);
  }
}

TEST(SunPosition, WorkedExamplesOf21June) {
  struct Case {
    const char* time_text;
    double true_solar_time, hour_angle, sine_altitude, solar_altitude;
  };
  const Case cases[] = {
      {"12:00", 12.2580, 0.0675426, 0.973626, 1.34062},
      {"0:00", 0.257994, -3.07405, -0.503705, -0.527882},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time_text);
    const RunValues v = one_entry(c.time_text)->values();
    EXPECT_PRED_FORMAT2(SixDigits, v.true_solar_time, c.true_solar_time);
    EXPECT_PRED_FORMAT2(SixDigits, v.hour_angle, c.hour_angle);
    EXPECT_PRED_FORMAT2(SixDigits, v.sine_altitude, c.sine_altitude);
    EXPECT_PRED_FORMAT2(SixDigits, v.solar_altitude, c.solar_altitude);
  }
}

TEST(SunPosition, HourAngleUsesTheRoutinesPi) {
  const Value pi = 3.141592f;
  EXPECT_EQ(hour_angle(12, pi), 0.0f);
  EXPECT_FALSE(std::signbit(hour_angle(12, pi)));
  // 90 degrees with the routine's pi is pi / 2 exactly, not the single
  // nearest the true pi / 2 (1.5707964).
  EXPECT_EQ(ext(hour_angle(18, pi)), 1.57079601287841796875L);
  EXPECT_EQ(ext(hour_angle(6, pi)), -1.57079601287841796875L);
}

TEST(SunPosition, TrueSolarTimeAddsTheLongitudeOffsetAndTheEquationOfTime) {
  // (139.26 - 135) / 15 with the stored longitude is 0.2839996337890625
  // hours, exact in extended, and the sum is rounded once.
  EXPECT_EQ(true_solar_time(12, 139.26f, 0), to_value(12.2839996337890625L));
  EXPECT_EQ(true_solar_time(0, 139.26f, -0.25f), to_value(0.0339996337890625L));
}

// One set of remembered calls, kept while the latitude, the declination
// and the hour angle change, gives the bits that fresh calls give.
TEST(SunPosition, RememberedCallsFollowTheirArguments) {
  constexpr Value nan = std::numeric_limits<Value>::quiet_NaN();
  const RunValues june = one_entry("12:00")->values();
  ScriptedConsole january_run({"1", "1"});
  january_run.run();  // halts at the first time prompt, its script used up
  const RunValues& january = january_run.values();
  struct Site {
    Value latitude, declination;
  };
  const Site sites[] = {
      {june.latitude, june.declination}, {january.latitude, january.declination},
      {june.latitude, june.declination}, {-0.0f, 0.0f}, {0.0f, -0.0f}, {nan, june.declination},
  };
  const Value hour_angles[] = {june.hour_angle, june.hour_angle, -3.07405f, -0.0f, 0.0f, nan};
  const auto bits = [](Value v) { return std::bit_cast<std::uint32_t>(v); };
  SunPositionCalls kept;
  for (const Site& site : sites) {
    for (const Value hour_angle : hour_angles) {
      SCOPED_TRACE(::testing::Message() << "latitude " << site.latitude << ", declination "
                                        << site.declination << ", hour angle " << hour_angle);
      SunPositionCalls fresh;
      EXPECT_EQ(bits(sine_altitude(site.latitude, site.declination, hour_angle, kept)),
                bits(sine_altitude(site.latitude, site.declination, hour_angle, fresh)));
    }
  }
}

using testing::RecordingSink;

TEST(SunPosition, AltitudeStepGivenTheSineDirectly) {
  const Value half_pi = to_value(ext(1.5707963267948966));  // 1.5707964
  struct Case {
    Value s;
    Value altitude;
    std::int32_t error;
  };
  const Case cases[] = {
      {0, 0, 0},
      {0.5f, to_value(ext(0.52359877559829887)), 0},  // the single nearest pi / 6
      {-0.5f, -to_value(ext(0.52359877559829887)), 0},
      {1, half_pi, 0},
      {-1, -half_pi, 0},
      {1.5f, half_pi, illegal_function_call},  // the root of a negative gives 0
      {-1.5f, -half_pi, illegal_function_call},
      // 1 - s^2 is -infinity, whose root is refused as well.
      {std::numeric_limits<Value>::infinity(), half_pi, illegal_function_call},
  };
  for (const Case& c : cases) {
    RecordingSink sink;
    const Value got = solar_altitude(c.s, sink);
    EXPECT_EQ(got, c.altitude) << "s = " << c.s;
    EXPECT_EQ(sink.pending, c.error) << "s = " << c.s;
  }
  RecordingSink sink;
  EXPECT_TRUE(std::isnan(solar_altitude(std::numeric_limits<Value>::quiet_NaN(), sink)));
  EXPECT_EQ(sink.pending, 0);
}

// Error 6 after statement 35: the hour before the colon needs 65 bits.
TEST(ClockTime, RadixOverflowInTheHourReportsAfterStatement35) {
  const std::string time_text = "&H10000000000000000:30";
  {
    const auto yes = one_entry(time_text, {true});
    ASSERT_EQ(yes->reports().size(), 1u);
    EXPECT_EQ(yes->reports()[0].statement_number, 35u);
    EXPECT_EQ(yes->reports()[0].error_number, overflow_error);
    EXPECT_EQ(yes->outcome(), Outcome::closing_prompt);
    EXPECT_EQ(yes->values().clock_hour, 0.0f);
    EXPECT_EQ(yes->values().clock_minute, 30.0f);  // the entry went on with hour 0
    EXPECT_EQ(yes->values().clock_hours, 0.5f);
    EXPECT_EQ(yes->numbers().size(), 1u);
  }
  {
    const auto no = one_entry(time_text, {false});
    ASSERT_EQ(no->reports().size(), 1u);
    EXPECT_EQ(no->reports()[0].statement_number, 35u);
    EXPECT_EQ(no->outcome(), Outcome::answered_no);
    EXPECT_EQ(no->values().clock_minute, 0.0f);  // statement 36 did not run
    EXPECT_TRUE(no->numbers().empty());
  }
  // As the two minute characters, a radix prefix gives 0 without error.
  const auto minute = one_entry("12:&H");
  EXPECT_TRUE(minute->reports().empty());
  EXPECT_EQ(minute->values().clock_minute, 0.0f);
  EXPECT_EQ(minute->values().clock_hour, 12.0f);
}

TEST(ClockTime, HourBeyondTheSingleRangeFlowsOnAsInfinityAndNaN) {
  const auto console = one_entry("1E39:00");
  const RunValues& v = console->values();
  EXPECT_TRUE(console->reports().empty());
  EXPECT_EQ(v.clock_hour, std::numeric_limits<Value>::infinity());
  EXPECT_EQ(v.hour_angle, std::numeric_limits<Value>::infinity());
  EXPECT_TRUE(std::isnan(v.sine_altitude));
  EXPECT_TRUE(std::isnan(v.solar_altitude));
  ASSERT_EQ(console->numbers().size(), 1u);
  EXPECT_TRUE(std::isnan(console->numbers()[0]));
}

}  // namespace
}  // namespace radiation

// The routine: statements 1 to 57, each followed by its check.
//
// The check after a statement calls statement_check with the statement's
// number while event_flag is set.  A read statement prints its prompt and
// "? ", reads, halts at once on a stop request, then makes its check.  The
// tests 32, 46 and 48 check only when they hold; 56 jumps without a check;
// 57 ends the run inside end_program, so its check never runs.  The numbers
// 3, 39, 50, 52 and 53 name no statement.
#include "radiation/routine.h"

#include "radiation/date.h"
#include "radiation/irradiance.h"
#include "radiation/sun.h"

namespace radiation {

namespace {

class Frame {
 public:
  explicit Frame(Console& console) : console_(console) {}

  void check(std::uint32_t statement_number) {
    if (console_.event_flag()) console_.statement_check(statement_number);
  }

  template <typename Target>
  void read(std::string_view prompt, Target& target, std::uint32_t statement_number) {
    console_.print_text(prompt);
    console_.print_text("? ");
    console_.read_value(target);
    if (console_.stop_request()) console_.halt_routine();
    check(statement_number);
  }

 private:
  Console& console_;
};

[[noreturn]] void run_statements(Console& console, RunValues& v) {
  Frame frame(console);
  ErrorSink& errors = console;

  // 1
  frame.check(1);
  // 2
  v.pi = 3.141592f;
  frame.check(2);

  // 4
  frame.read("Month =", v.month, 4);
  // 5
  frame.read("Day =", v.day, 5);
  // 6 to 18: statement 5 + k sets entry k
  for (std::int32_t k = 1; k <= 13; ++k) {
    v.days_before_month.write(k, days_before_month_values[k - 1], errors);
    frame.check(static_cast<std::uint32_t>(5 + k));
  }
  // 19
  v.day_number = day_number(v.days_before_month, v.month, v.day, errors);
  frame.check(19);
  // 20
  v.day_angle_step = day_angle_step(v.pi);
  frame.check(20);
  // 21
  v.day_angle = day_angle(v.day_angle_step, v.day_number);
  frame.check(21);
  // 22
  v.latitude = latitude(v.pi);
  frame.check(22);
  // 23
  v.longitude = 139.26f;
  frame.check(23);
  // 24
  v.declination_cosine_series = declination_cosine_series(v.day_angle, v.pi);
  frame.check(24);
  // 25
  v.declination_sine_series = declination_sine_series(v.day_angle, v.pi);
  frame.check(25);
  // 26
  v.declination = declination(v.declination_cosine_series, v.declination_sine_series);
  frame.check(26);
  // 27
  v.equation_of_time_cosine_series = equation_of_time_cosine_series(v.day_angle);
  frame.check(27);
  // 28
  v.equation_of_time_sine_series = equation_of_time_sine_series(v.day_angle);
  frame.check(28);
  // 29
  v.equation_of_time = equation_of_time(v.equation_of_time_cosine_series, v.equation_of_time_sine_series);
  frame.check(29);

  for (;;) {
    // 30
    frame.check(30);
    // 31
    frame.read("Time = (as **:**, 0 for exit)", v.time_text, 31);
    // 32: the exact one-byte text, compared byte for byte
    if (v.time_text == "0") {
      frame.check(32);
      // 57
      console.end_program();
    }
    // 33
    frame.read("Total radiation = (in W)", v.measured_irradiance, 33);
    // 34
    v.colon_position = colon_position(v.time_text);
    frame.check(34);
    // 35
    v.clock_hour = clock_hour(v.time_text, v.colon_position, errors);
    frame.check(35);
    // 36
    v.clock_minute = clock_minute(v.time_text, errors);
    frame.check(36);
    // 37
    v.clock_minutes = clock_minutes(v.clock_hour, v.clock_minute);
    frame.check(37);
    // 38
    v.clock_hours = clock_hours(v.clock_minutes);
    frame.check(38);
    // 40
    v.true_solar_time = true_solar_time(v.clock_hours, v.longitude, v.equation_of_time);
    frame.check(40);
    // 41
    v.hour_angle = hour_angle(v.true_solar_time, v.pi);
    frame.check(41);
    // 42
    v.sine_altitude = sine_altitude(v.latitude, v.declination, v.hour_angle);
    frame.check(42);
    // 43
    v.solar_altitude = solar_altitude(v.sine_altitude, errors);
    frame.check(43);
    // 44
    v.distance_ratio = distance_ratio(v.day_angle, errors);
    frame.check(44);
    // 45
    v.extraterrestrial_irradiance = extraterrestrial_irradiance(v.distance_ratio, v.solar_altitude, errors);
    frame.check(45);
    // The clearness index is no stored value: formed anew at each use it is
    // the same extended value, so it is formed once here.
    const Extended k = clearness_index(v.measured_irradiance, v.extraterrestrial_irradiance);
    // 46
    if (first_range(k)) {
      frame.check(46);
      // 47
      v.diffuse_irradiance = first_range_diffuse(v.measured_irradiance, k);
      frame.check(47);
    } else if (second_range(k)) {  // 48
      frame.check(48);
      // 49
      v.diffuse_irradiance = second_range_diffuse(v.measured_irradiance, k, errors);
      frame.check(49);
    } else {
      // 51
      v.diffuse_irradiance = third_range_diffuse(v.measured_irradiance);
      frame.check(51);
    }
    // 54
    v.beam_normal_irradiance = beam_normal_irradiance(v.measured_irradiance, v.diffuse_irradiance, v.solar_altitude);
    frame.check(54);
    // 55
    console.print_number(v.beam_normal_irradiance);
    console.end_line();
    frame.check(55);
    // 56: back to 30
  }
}

}  // namespace

void run_routine(Console& console, RunValues& values) {
  set_up_floating_point();
  run_statements(console, values);
}

void run_routine(Console& console) {
  set_up_floating_point();
  RunValues values;
  run_statements(console, values);
}

}  // namespace radiation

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
#include "radiation/entry.h"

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
    // 34 to 54
    compute_entry(v, errors, [&](std::uint32_t statement_number) { frame.check(statement_number); });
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

// Statements 19 to 29.  t is the stored day angle; its harmonics are t, 2t
// formed as t + t and 3t formed as t x 3, each passed to cos or sin as a
// double.  A partial sum held across the next cos or sin is rounded to
// double.
#include "radiation/date.h"

namespace radiation {

namespace {

double first_harmonic(Value t) { return to_double(ext(t)); }
double second_harmonic(Value t) { return to_double(ext(t) + ext(t)); }
double third_harmonic(Value t) { return to_double(ext(t) * ext(3.0f)); }

}  // namespace

// 19
Value day_number(const ValueTable<14>& days_before_month, Value month, Value day,
                 ErrorSink& errors) {
  const Value entry = days_before_month.read(ext(month), errors);
  return to_value((ext(entry) + ext(day)) + ext(0.5f));
}

// 20
Value day_angle_step(Value pi) { return to_value((ext(pi) + ext(pi)) / ext(365.0f)); }

// 21
Value day_angle(Value day_angle_step, Value day_number) {
  return to_value(ext(day_angle_step) * ext(day_number));
}

// 22
Value latitude(Value pi) { return to_value((ext(pi) * ext(36.2)) / ext(180.0)); }

// 24: degrees 0.33281 - 22.984 cos t - 0.3499 cos 2t - 0.1398 cos 3t, in radians.
Value declination_cosine_series(Value t, Value pi) {
  const double a = to_double(ext(0.33281) - ext(22.984) * ext(cos(first_harmonic(t))));
  const double b = to_double(ext(a) - ext(0.3499) * ext(cos(second_harmonic(t))));
  const Extended c = ext(b) - ext(0.1398) * ext(cos(third_harmonic(t)));
  return to_value((c * ext(pi)) / ext(180.0));
}

// 25: degrees 3.7872 sin t + 0.0325 sin 2t + 0.07187 sin 3t, in radians.
Value declination_sine_series(Value t, Value pi) {
  const double a = to_double(ext(3.7872) * ext(sin(first_harmonic(t))));
  const double b = to_double(ext(a) + ext(0.0325) * ext(sin(second_harmonic(t))));
  const Extended c = ext(b) + ext(0.07187) * ext(sin(third_harmonic(t)));
  return to_value((c * ext(pi)) / ext(180.0));
}

// 26
Value declination(Value declination_cosine_series, Value declination_sine_series) {
  return to_value(ext(declination_cosine_series) + ext(declination_sine_series));
}

// 27: hours 0.0072 cos t - 0.0528 cos 2t - 0.0012 cos 3t.
Value equation_of_time_cosine_series(Value t) {
  const double a = to_double(ext(0.0072) * ext(cos(first_harmonic(t))));
  const double b = to_double(ext(a) - ext(0.0528) * ext(cos(second_harmonic(t))));
  return to_value(ext(b) - ext(0.0012) * ext(cos(third_harmonic(t))));
}

// 28: hours -0.1229 sin t - 0.1565 sin 2t - 0.0041 sin 3t.
Value equation_of_time_sine_series(Value t) {
  const double a = to_double(ext(-0.1229) * ext(sin(first_harmonic(t))));
  const double b = to_double(ext(a) - ext(0.1565) * ext(sin(second_harmonic(t))));
  return to_value(ext(b) - ext(0.0041) * ext(sin(third_harmonic(t))));
}

// 29
Value equation_of_time(Value equation_of_time_cosine_series, Value equation_of_time_sine_series) {
  return to_value(ext(equation_of_time_cosine_series) + ext(equation_of_time_sine_series));
}

}  // namespace radiation

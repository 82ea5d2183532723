// Statements 44, 45, 47, 49, 51 and 54.
#include "radiation/irradiance.h"

namespace radiation {

// 44: each partial sum before the next cos or sin is held as a double; the
// last stays extended into the root.
Value distance_ratio(Value t, IrradianceCalls& calls, ErrorSink& errors) {
  const double a = to_double(ext(1.00011) + ext(0.034221) * ext(calls.cos_day_angle(to_double(ext(t)))));
  const double b = to_double(ext(a) + ext(0.00128) * ext(calls.sin_day_angle(to_double(ext(t)))));
  const double c =
      to_double(ext(b) + ext(0.000719) * ext(calls.cos_twice_day_angle(to_double(ext(t) + ext(t)))));
  const Extended d = ext(c) + ext(0.000077) * ext(calls.sin_twice_day_angle(to_double(ext(t) + ext(t))));
  return to_value(power(d, ext(0.5), errors));
}

// 45: the square of the stored ratio times the solar constant is held in
// extended across the sine.
Value extraterrestrial_irradiance(Value distance_ratio, Value h, IrradianceCalls& calls,
                                  ErrorSink& errors) {
  return to_value((power(ext(distance_ratio), ext(2), errors) * ext(1367.0)) *
                  ext(calls.sin_solar_altitude(to_double(ext(h)))));
}

// 47
Value first_range_diffuse(Value g, Extended k) {
  return to_value(ext(g) * (ext(1) - k * ext(0.09)));
}

// 49: p stays extended throughout; each power takes k rounded to double.
Value second_range_diffuse(Value g, Extended k, ErrorSink& errors) {
  Extended p = ext(0.9511) - k * ext(0.1604);
  p = p + power(k, ext(2), errors) * ext(4.388);
  p = p - power(k, ext(3), errors) * ext(16.638);
  p = p + power(k, ext(4), errors) * ext(12.366);
  return to_value(p * ext(g));
}

// 51
Value third_range_diffuse(Value g) { return to_value(ext(g) * ext(0.165)); }

// 54: the numerator is held as a double across the sine.
Value beam_normal_irradiance(Value g, Value diffuse_irradiance, Value h, IrradianceCalls& calls) {
  const double numerator = to_double(ext(g) - ext(diffuse_irradiance));
  return to_value(ext(numerator) / ext(calls.sin_solar_altitude(to_double(ext(h)))));
}

}  // namespace radiation

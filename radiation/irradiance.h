// The irradiance outside the atmosphere and the diffuse split of the
// measured total, once per entry, down to the printed figure.  Each function
// is one statement of the routine: it takes the stored Values the statement
// reads and gives the Value it stores, all in W/m^2 but the distance ratio.
// In the formulas t is the day angle, h the solar altitude and g the
// measured irradiance.  They are written here, where an entry's
// computation (entry.h) sees them, so that one statement runs into the
// next without a call between them.
#pragma once

#include "radiation/numeric.h"

namespace radiation {

// The remembered calls of statements 44, 45 and 54.  Those of 44 take the
// day angle, a value of the run, so after the first entry they give their
// remembered results.  Statements 45 and 54 both take the sine of the stored
// solar_altitude, which no statement between them writes: the same call on
// the same argument, so they share one, and 54 gets the result of 45.
struct IrradianceCalls {
  Remembered<cos> cos_day_angle, cos_twice_day_angle;
  Remembered<sin> sin_day_angle, sin_twice_day_angle;
  Remembered<sin> sin_solar_altitude;
};

// 44: the mean Earth-Sun distance over the day's, the square root of
// Spencer's series in the day angle.  The series is always positive.  Each
// partial sum before the next cos or sin is held as a double; the last stays
// extended into the root.
inline Value distance_ratio(Value t, IrradianceCalls& calls, ErrorSink& errors) {
  const double a = to_double(ext(1.00011) + ext(0.034221) * ext(calls.cos_day_angle(to_double(ext(t)))));
  const double b = to_double(ext(a) + ext(0.00128) * ext(calls.sin_day_angle(to_double(ext(t)))));
  const double c =
      to_double(ext(b) + ext(0.000719) * ext(calls.cos_twice_day_angle(to_double(ext(t) + ext(t)))));
  const Extended d = ext(c) + ext(0.000077) * ext(calls.sin_twice_day_angle(to_double(ext(t) + ext(t))));
  return to_value(power(d, ext(0.5), errors));
}

// 45: 1367 x distance_ratio^2 x sin(h); negative below the horizon.  The
// square of the stored ratio times the solar constant is held in extended
// across the sine.
inline Value extraterrestrial_irradiance(Value distance_ratio, Value h, IrradianceCalls& calls,
                                         ErrorSink& errors) {
  return to_value((power(ext(distance_ratio), ext(2), errors) * ext(1367.0)) *
                  ext(calls.sin_solar_altitude(to_double(ext(h)))));
}

// The clearness index: formed anew, in extended, wherever it is used, and
// never stored.
inline Extended clearness_index(Value measured_irradiance, Value extraterrestrial_irradiance) {
  return ext(measured_irradiance) / ext(extraterrestrial_irradiance);
}
// 46: the first range, k < 0.22 (the single constant; strict).  -inf is in
// it, a NaN is not.
inline bool first_range(Extended k) { return k < ext(0.22f); }
// 48: the second range, reached when the first fails: k <= 0.8 (the single
// constant; inclusive).  A NaN fails it and takes the third range.
inline bool second_range(Extended k) { return k <= ext(0.8f); }

// 47, 49 and 51: the diffuse estimate by the range's fraction of the
// measured total (Erbs, Klein and Duffie).
inline Value first_range_diffuse(Value g, Extended k) {
  return to_value(ext(g) * (ext(1) - k * ext(0.09)));
}

// 49: p stays extended throughout; each power takes k rounded to double.
inline Value second_range_diffuse(Value g, Extended k, ErrorSink& errors) {
  Extended p = ext(0.9511) - k * ext(0.1604);
  p = p + power(k, ext(2), errors) * ext(4.388);
  p = p - power(k, ext(3), errors) * ext(16.638);
  p = p + power(k, ext(4), errors) * ext(12.366);
  return to_value(p * ext(g));
}

inline Value third_range_diffuse(Value g) { return to_value(ext(g) * ext(0.165)); }

// 54: the direct beam at normal incidence, (g - diffuse) / sin(h).  The
// numerator is held as a double across the sine.
inline Value beam_normal_irradiance(Value g, Value diffuse_irradiance, Value h,
                                    IrradianceCalls& calls) {
  const double numerator = to_double(ext(g) - ext(diffuse_irradiance));
  return to_value(ext(numerator) / ext(calls.sin_solar_altitude(to_double(ext(h)))));
}

}  // namespace radiation

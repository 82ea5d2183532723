// The irradiance outside the atmosphere and the diffuse split of the
// measured total, once per entry, down to the printed figure.  Each function
// is one statement of the routine: it takes the stored Values the statement
// reads and gives the Value it stores, all in W/m^2 but the distance ratio.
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
// Spencer's series in the day angle.  The series is always positive.
Value distance_ratio(Value day_angle, IrradianceCalls& calls, ErrorSink& errors);
// 45: 1367 x distance_ratio^2 x sin(solar_altitude); negative below the
// horizon.
Value extraterrestrial_irradiance(Value distance_ratio, Value solar_altitude, IrradianceCalls& calls,
                                  ErrorSink& errors);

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
Value first_range_diffuse(Value measured_irradiance, Extended k);
Value second_range_diffuse(Value measured_irradiance, Extended k, ErrorSink& errors);
Value third_range_diffuse(Value measured_irradiance);

// 54: the direct beam at normal incidence, (measured - diffuse) / sin(altitude).
Value beam_normal_irradiance(Value measured_irradiance, Value diffuse_irradiance,
                             Value solar_altitude, IrradianceCalls& calls);

}  // namespace radiation

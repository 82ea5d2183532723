// Statements 34 to 54: one entry's computation, from the time text and the
// measured irradiance to the beam figure, on the values of the run.  The
// routine's loop runs it between its reads and its print; a benchmark runs
// it on its own.
#pragma once

#include <cstdint>

#include "radiation/irradiance.h"
#include "radiation/routine.h"
#include "radiation/sun.h"

namespace radiation {

// Reads v.time_text, v.measured_irradiance and the date's values; stores
// every per-entry value down to v.beam_normal_irradiance.  After each
// statement it calls check(statement_number), as the routine's frame does:
// the tests 46 and 48 only when they hold.
template <class Check>
void compute_entry(RunValues& v, ErrorSink& errors, Check&& check) {
  // 34
  v.colon_position = colon_position(v.time_text);
  check(34);
  // 35
  v.clock_hour = clock_hour(v.time_text, v.colon_position, errors);
  check(35);
  // 36
  v.clock_minute = clock_minute(v.time_text, errors);
  check(36);
  // 37
  v.clock_minutes = clock_minutes(v.clock_hour, v.clock_minute);
  check(37);
  // 38
  v.clock_hours = clock_hours(v.clock_minutes);
  check(38);
  // 40
  v.true_solar_time = true_solar_time(v.clock_hours, v.longitude, v.equation_of_time);
  check(40);
  // 41
  v.hour_angle = hour_angle(v.true_solar_time, v.pi);
  check(41);
  // 42
  v.sine_altitude = sine_altitude(v.latitude, v.declination, v.hour_angle, v.sun_position_calls);
  check(42);
  // 43
  v.solar_altitude = solar_altitude(v.sine_altitude, errors);
  check(43);
  // 44
  v.distance_ratio = distance_ratio(v.day_angle, v.irradiance_calls, errors);
  check(44);
  // 45
  v.extraterrestrial_irradiance =
      extraterrestrial_irradiance(v.distance_ratio, v.solar_altitude, v.irradiance_calls, errors);
  check(45);
  // The clearness index is no stored value: formed anew at each use it is
  // the same extended value, so it is formed once here.
  const Extended k = clearness_index(v.measured_irradiance, v.extraterrestrial_irradiance);
  // 46
  if (first_range(k)) {
    check(46);
    // 47
    v.diffuse_irradiance = first_range_diffuse(v.measured_irradiance, k);
    check(47);
  } else if (second_range(k)) {  // 48
    check(48);
    // 49
    v.diffuse_irradiance = second_range_diffuse(v.measured_irradiance, k, errors);
    check(49);
  } else {
    // 51
    v.diffuse_irradiance = third_range_diffuse(v.measured_irradiance);
    check(51);
  }
  // 54
  v.beam_normal_irradiance = beam_normal_irradiance(v.measured_irradiance, v.diffuse_irradiance,
                                                    v.solar_altitude, v.irradiance_calls);
  check(54);
}

}  // namespace radiation

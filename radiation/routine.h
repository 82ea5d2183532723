// The per-run values of the routine, and an entry to the
// routine that keeps them where the caller can look at them afterwards.
#pragma once

#include <string>

#include "radiation/console_port.h"
#include "radiation/irradiance.h"
#include "radiation/numeric.h"
#include "radiation/sun.h"

namespace radiation {

// Every value lasts the whole run: numbers start at 0, the time text empty,
// every table entry at 0.  Per-entry values keep the last entry's value.
struct RunValues {
  Value pi = 0;
  Value month = 0;                       // as typed
  Value day = 0;                         // as typed
  ValueTable<14> days_before_month{};    // days, subscripts 0 to 13
  Value day_number = 0;                  // days
  Value day_angle_step = 0;              // radians per day
  Value day_angle = 0;                   // radians
  Value latitude = 0;                    // radians
  Value longitude = 0;                   // degrees east
  Value declination_cosine_series = 0;   // radians
  Value declination_sine_series = 0;     // radians
  Value declination = 0;                 // radians
  Value equation_of_time_cosine_series = 0;  // hours
  Value equation_of_time_sine_series = 0;    // hours
  Value equation_of_time = 0;            // hours

  std::string time_text;                 // per entry, as typed
  Value measured_irradiance = 0;         // W/m^2
  Value colon_position = 0;              // counted from 1; 0 without a colon
  Value clock_hour = 0;                  // hours
  Value clock_minute = 0;                // minutes
  Value clock_minutes = 0;               // minutes after midnight
  Value clock_hours = 0;                 // hours
  Value true_solar_time = 0;             // hours
  Value hour_angle = 0;                  // radians
  Value sine_altitude = 0;
  Value solar_altitude = 0;              // radians
  Value distance_ratio = 0;
  Value extraterrestrial_irradiance = 0; // W/m^2
  Value diffuse_irradiance = 0;          // W/m^2
  Value beam_normal_irradiance = 0;      // W/m^2

  // The calls of statements 42 and 44 on values of the run, and the sine
  // of the altitude that 45 and 54 share, each with its last argument and
  // result; empty at the start of a run.
  SunPositionCalls sun_position_calls;
  IrradianceCalls irradiance_calls;
};

// run_routine(console) on the caller's values, which must be fresh; they
// hold what the run stored when it ends (by RoutineHalted).
[[noreturn]] void run_routine(Console& console, RunValues& values);

}  // namespace radiation

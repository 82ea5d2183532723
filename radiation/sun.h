// From the typed clock time to the sun's position at the site, once per
// entry: the time text split into hours and minutes, the true solar time,
// the hour angle, the sine of the altitude and the altitude.  Each function
// is one statement of the routine: it takes the stored Values the statement
// reads and gives the Value it stores.
#pragma once

#include <string_view>

#include "radiation/numeric.h"

namespace radiation {

// The calls of statement 42 whose argument is a value of the run, the same
// in every entry: after the first entry each gives its remembered result.
struct SunPositionCalls {
  Remembered<sin> sin_latitude, sin_declination;
  Remembered<cos> cos_latitude, cos_declination;
};

// 34: position of the first ":" in the time text, 0 when there is none.
Value colon_position(std::string_view time_text);
// 35: the numeric value of the text before the first colon; 0 without a
// colon.  A radix-prefixed hour too large for 64 bits posts error 6.
Value clock_hour(std::string_view time_text, Value colon_position, ErrorSink& errors);
// 36: the numeric value of the last two characters, whatever they are.
Value clock_minute(std::string_view time_text, ErrorSink& errors);
// 37: minutes after midnight.
Value clock_minutes(Value clock_hour, Value clock_minute);
// 38: hours of the 135 degrees east meridian.
Value clock_hours(Value clock_minutes);
// 40: hours of apparent solar time at the site.
Value true_solar_time(Value clock_hours, Value longitude, Value equation_of_time);
// 41: radians from solar noon, 15 degrees per hour, with the routine's pi.
Value hour_angle(Value true_solar_time, Value pi);
// 42
Value sine_altitude(Value latitude, Value declination, Value hour_angle, SunPositionCalls& calls);
// 43: atan(s / sqrt(1 - s^2)).  |s| > 1 posts error 5 (the root is then 0)
// and gives +-pi/2; so does |s| = 1, without error.
Value solar_altitude(Value sine_altitude, ErrorSink& errors);

}  // namespace radiation

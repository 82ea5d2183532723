// From the typed clock time to the sun's position at the site, once per
// entry: the time text split into hours and minutes, the true solar time,
// the hour angle, the sine of the altitude and the altitude.  Each function
// is one statement of the routine: it takes the stored Values the statement
// reads and gives the Value it stores.  They are written here, where an
// entry's computation (entry.h) sees them, so that one statement runs into
// the next without a call between them.
#pragma once

#include <cstdint>
#include <string_view>

#include "radiation/numeric.h"
#include "radiation/text_ops.h"

namespace radiation {

// The calls of statement 42 whose argument is a value of the run, the same
// in every entry: after the first entry each gives its remembered result.
struct SunPositionCalls {
  Remembered<sin> sin_latitude, sin_declination;
  Remembered<cos> cos_latitude, cos_declination;
};

// 34: position of the first ":" in the time text, 0 when there is none.
inline Value colon_position(std::string_view time_text) {
  return to_value(ext(find_text(time_text, ":")));
}

// 35: the numeric value of the text before the first colon; 0 without a
// colon.  A radix-prefixed hour too large for 64 bits posts error 6.  The
// count of characters before the colon is the low 32 bits of the rounded
// colon_position - 1, from -1 to 254.
inline Value clock_hour(std::string_view time_text, Value colon_position, ErrorSink& errors) {
  const auto count = static_cast<std::int32_t>(round_to_int64(ext(colon_position) - ext(1)));
  return to_value(text_to_number(left_text(time_text, count), errors));
}

// 36: the numeric value of the last two characters, whatever they are.
inline Value clock_minute(std::string_view time_text, ErrorSink& errors) {
  return to_value(text_to_number(right_text(time_text, 2), errors));
}

// 37: minutes after midnight.
inline Value clock_minutes(Value clock_hour, Value clock_minute) {
  return to_value(ext(clock_hour) * ext(60.0f) + ext(clock_minute));
}

// 38: hours of the 135 degrees east meridian.
inline Value clock_hours(Value clock_minutes) { return to_value(ext(clock_minutes) / ext(60.0f)); }

// 40: hours of apparent solar time at the site.  The middle term is the
// longitude's offset from the clock meridian in hours, the extended value
// nearest 0.2839996337890625 (17.04 minutes).
inline Value true_solar_time(Value clock_hours, Value longitude, Value equation_of_time) {
  return to_value((ext(clock_hours) + (ext(longitude) - ext(135.0f)) / ext(15.0f)) +
                  ext(equation_of_time));
}

// 41: radians from solar noon, 15 degrees per hour, with the routine's pi.
inline Value hour_angle(Value true_solar_time, Value pi) {
  return to_value(((ext(true_solar_time) * ext(15.0f) - ext(180.0f)) * ext(pi)) / ext(180.0f));
}

// 42: both products are held as doubles across the next call.  The sines
// and cosines of the latitude and the declination are remembered; that of
// the hour angle, new with each entry's time, is a call.
inline Value sine_altitude(Value latitude, Value declination, Value hour_angle,
                           SunPositionCalls& calls) {
  const double p1 = to_double(ext(calls.sin_latitude(to_double(ext(latitude)))) *
                              ext(calls.sin_declination(to_double(ext(declination)))));
  const double p2 = to_double(ext(calls.cos_latitude(to_double(ext(latitude)))) *
                              ext(calls.cos_declination(to_double(ext(declination)))));
  return to_value(ext(cos(to_double(ext(hour_angle)))) * ext(p2) + ext(p1));
}

// 43: atan(s / sqrt(1 - s^2)).  |s| > 1 posts error 5 (the root is then 0)
// and gives +-pi/2; so does |s| = 1, without error.
inline Value solar_altitude(Value s, ErrorSink& errors) {
  const double q =
      to_double(ext(s) / power(ext(1) - power(ext(s), ext(2), errors), ext(0.5), errors));
  return to_value(ext(atan(q)));
}

}  // namespace radiation

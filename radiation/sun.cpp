// Statements 34 to 38 and 40 to 43.
#include "radiation/sun.h"

#include "radiation/text_ops.h"

namespace radiation {

// 34
Value colon_position(std::string_view time_text) { return to_value(ext(find_text(time_text, ":"))); }

// 35: the count of characters before the colon is the low 32 bits of the
// rounded colon_position - 1, from -1 to 254.
Value clock_hour(std::string_view time_text, Value colon_position, ErrorSink& errors) {
  const auto count = static_cast<std::int32_t>(round_to_int64(ext(colon_position) - ext(1)));
  return to_value(text_to_number(left_text(time_text, count), errors));
}

// 36
Value clock_minute(std::string_view time_text, ErrorSink& errors) {
  return to_value(text_to_number(right_text(time_text, 2), errors));
}

// 37
Value clock_minutes(Value clock_hour, Value clock_minute) {
  return to_value(ext(clock_hour) * ext(60.0f) + ext(clock_minute));
}

// 38
Value clock_hours(Value clock_minutes) { return to_value(ext(clock_minutes) / ext(60.0f)); }

// 40: the middle term is the longitude's offset from the clock meridian in
// hours, the extended value nearest 0.2839996337890625 (17.04 minutes).
Value true_solar_time(Value clock_hours, Value longitude, Value equation_of_time) {
  return to_value((ext(clock_hours) + (ext(longitude) - ext(135.0f)) / ext(15.0f)) +
                  ext(equation_of_time));
}

// 41
Value hour_angle(Value true_solar_time, Value pi) {
  return to_value(((ext(true_solar_time) * ext(15.0f) - ext(180.0f)) * ext(pi)) / ext(180.0f));
}

// 42: both products are held as doubles across the next call.  The sines
// and cosines of the latitude and the declination are remembered; that of
// the hour angle, new with each entry's time, is a call.
Value sine_altitude(Value latitude, Value declination, Value hour_angle, SunPositionCalls& calls) {
  const double p1 = to_double(ext(calls.sin_latitude(to_double(ext(latitude)))) *
                              ext(calls.sin_declination(to_double(ext(declination)))));
  const double p2 = to_double(ext(calls.cos_latitude(to_double(ext(latitude)))) *
                              ext(calls.cos_declination(to_double(ext(declination)))));
  return to_value(ext(cos(to_double(ext(hour_angle)))) * ext(p2) + ext(p1));
}

// 43
Value solar_altitude(Value s, ErrorSink& errors) {
  const double q =
      to_double(ext(s) / power(ext(1) - power(ext(s), ext(2), errors), ext(0.5), errors));
  return to_value(ext(atan(q)));
}

}  // namespace radiation

// The quantities that depend on the date alone, worked out once per run:
// the day of the year, the day angle, the site's coordinates, the solar
// declination and the equation of time.  Each function is one statement of
// the routine: it takes the stored Values the statement reads and gives the
// Value it stores (rounded to single once, on assignment).
#pragma once

#include "radiation/numeric.h"

namespace radiation {

// Days in the months before month k of a 365-day year, for k = 1..13; the
// thirteenth closes the year.  Entry 0 of the table is set by no statement.
inline constexpr Value days_before_month_values[13] = {0.0f,   31.0f,  59.0f,  90.0f,  120.0f,
                                                       151.0f, 181.0f, 212.0f, 243.0f, 273.0f,
                                                       304.0f, 334.0f, 365.0f};

// 19: the table entry of the month rounded to the nearest integer (error 9
// and entry 0 outside 0..13), plus the day as typed, plus half a day.
Value day_number(const ValueTable<14>& days_before_month, Value month, Value day,
                 ErrorSink& errors);
// 20: radians per day, (pi + pi) / 365.
Value day_angle_step(Value pi);
// 21: radians, not reduced to one turn.
Value day_angle(Value day_angle_step, Value day_number);
// 22: 36.2 degrees north in radians.
Value latitude(Value pi);
// 24, 25: the two halves of the declination series, in radians.
Value declination_cosine_series(Value day_angle, Value pi);
Value declination_sine_series(Value day_angle, Value pi);
// 26
Value declination(Value declination_cosine_series, Value declination_sine_series);
// 27, 28: the two halves of the equation of time, in hours.
Value equation_of_time_cosine_series(Value day_angle);
Value equation_of_time_sine_series(Value day_angle);
// 29
Value equation_of_time(Value equation_of_time_cosine_series, Value equation_of_time_sine_series);

}  // namespace radiation

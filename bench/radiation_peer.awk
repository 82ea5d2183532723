# A speed peer for the stream benchmark (bench/stream_bench.cpp): the same
# dialogue and the same formulas, statement by statement as the routine
# runs them, in a plain awk script.  It is no reference: awk computes in
# doubles and stores nothing as a single, so its last digits may differ,
# and it assumes well-formed input.  It reads what the program reads and
# writes rows of the same shape, so that both do the same work per entry.
#
#   mawk -f bench/radiation_peer.awk < input > output
BEGIN {
  pi = 3.141592
  split("0 31 59 90 120 151 181 212 243 273 304 334 365", before, " ")
  state = "month"
}
state == "month" { month = $0 + 0; print "Month =? " $0; state = "day"; next }
state == "day" {
  day = $0 + 0
  print "Day =? " $0
  # 19 to 29: the date's quantities (a month outside the table counts 0 days before it).
  m = int(month + 0.5)
  day_number = ((m >= 1 && m <= 13) ? before[m] : 0) + day + 0.5
  day_angle_step = (pi + pi) / 365
  t = day_angle_step * day_number
  latitude = pi * 36.2 / 180
  longitude = 139.26
  declination = (0.33281 - 22.984 * cos(t) - 0.3499 * cos(t + t) - 0.1398 * cos(t * 3)) * pi / 180 \
              + (3.7872 * sin(t) + 0.0325 * sin(t + t) + 0.07187 * sin(t * 3)) * pi / 180
  equation_of_time = (0.0072 * cos(t) - 0.0528 * cos(t + t) - 0.0012 * cos(t * 3)) \
                   + (-0.1229 * sin(t) - 0.1565 * sin(t + t) - 0.0041 * sin(t * 3))
  state = "time"
  next
}
state == "time" {
  print "Time = (as **:**, 0 for exit)? " $0
  if ($0 == "0") { print "Press any key to continue"; exit }
  time_text = $0
  state = "total"
  next
}
state == "total" {
  g = $0 + 0
  print "Total radiation = (in W)? " $0
  # 34 to 54: one entry.
  colon_position = index(time_text, ":")
  clock_hour = substr(time_text, 1, colon_position - 1) + 0
  clock_minute = substr(time_text, length(time_text) - 1) + 0
  clock_minutes = clock_hour * 60 + clock_minute
  clock_hours = clock_minutes / 60
  true_solar_time = clock_hours + (longitude - 135) / 15 + equation_of_time
  hour_angle = ((true_solar_time * 15 - 180) * pi) / 180
  s = sin(latitude) * sin(declination) + cos(latitude) * cos(declination) * cos(hour_angle)
  h = atan2(s / sqrt(1 - s * s), 1)
  distance_ratio = sqrt(1.00011 + 0.034221 * cos(t) + 0.00128 * sin(t) + 0.000719 * cos(t + t) + 0.000077 * sin(t + t))
  extraterrestrial = distance_ratio * distance_ratio * 1367 * sin(h)
  k = g / extraterrestrial
  if (k < 0.22) diffuse = g * (1 - k * 0.09)
  else if (k <= 0.8) diffuse = g * (0.9511 - k * 0.1604 + k * k * 4.388 - k * k * k * 16.638 + k * k * k * k * 12.366)
  else diffuse = g * 0.165
  # The figure, as the number form lays it out: a space before a value that is not negative.
  beam = (g - diffuse) / sin(h)
  printf (beam < 0 ? "%.7g\n" : " %.7g\n"), beam
  state = "time"
}

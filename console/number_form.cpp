// The number form of a Value.  The C library's printf gives the exact
// decimal expansion of the single (widened to double, which is exact); the
// rounding to seven significant digits, halves away from zero, is done here
// on those digits, since printf itself would round halves to even.
#include "console/number_form.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace console {

namespace {

// The seven-digit form of a finite, non-zero |v|: digits d.dddddd and the
// exponent e, rounded half away from zero on the exact value.
struct SevenDigits {
  std::array<char, 7> digits;
  int exponent;
};

SevenDigits seven_digits(double magnitude) {
  // A single's exact decimal expansion has at most 105 significant digits
  // (the smallest subnormal, 2^-149); 120 after the first leaves printf
  // nothing to round, so digit 8 onwards is the exact tail.
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "%.120e", magnitude);

  // Read the digits, skipping the radix character whatever it is.
  std::array<char, 8> first{};
  std::size_t count = 0;
  const char* p = buffer;
  for (; *p != '\0' && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9' && count < first.size()) first[count++] = *p;
  }
  int exponent = (*p == 'e') ? std::atoi(p + 1) : 0;

  SevenDigits result{};
  for (std::size_t i = 0; i < 7; ++i) result.digits[i] = first[i];
  // The exact tail starts with digit 8: 5 or more is at least half, and a
  // half rounds up in magnitude.
  if (first[7] >= '5') {
    int i = 6;
    while (i >= 0 && result.digits[static_cast<std::size_t>(i)] == '9') {
      result.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++result.digits[static_cast<std::size_t>(i)];
    } else {  // 9.999999|5 -> 1.000000, one decade up
      result.digits[0] = '1';
      ++exponent;
    }
  }
  result.exponent = exponent;
  return result;
}

}  // namespace

std::string number_to_text(radiation::Value v) {
  const char sign = std::signbit(v) ? '-' : ' ';
  if (std::isnan(v)) return " NaN";
  if (std::isinf(v)) return std::string(1, sign) + "Inf";
  if (v == 0.0f) return " 0";  // both zeros, no minus sign

  const SevenDigits form = seven_digits(std::fabs(static_cast<double>(v)));
  const int e = form.exponent;
  int sig = 7;
  while (sig > 1 && form.digits[static_cast<std::size_t>(sig - 1)] == '0') --sig;

  std::string text(1, sign);
  if (e <= 6 && e - sig >= -8) {
    if (e >= 0) {
      // e + 1 integer digits (at most 7), then N = sig - e - 1 decimals.
      text.append(form.digits.data(), static_cast<std::size_t>(e + 1));
      const int decimals = sig - e - 1;
      if (decimals > 0) {
        text += '.';
        text.append(form.digits.data() + e + 1, static_cast<std::size_t>(decimals));
      }
    } else {
      // " .0001": a point, -e - 1 zeros, then the significant digits.
      text += '.';
      text.append(static_cast<std::size_t>(-e - 1), '0');
      text.append(form.digits.data(), static_cast<std::size_t>(sig));
    }
  } else {
    text += form.digits[0];
    if (sig > 1) {
      text += '.';
      text.append(form.digits.data() + 1, static_cast<std::size_t>(sig - 1));
    }
    text += 'E';
    text += e >= 0 ? '+' : '-';
    const int magnitude = std::abs(e);
    if (magnitude >= 100) text += static_cast<char>('0' + magnitude / 100);
    text += static_cast<char>('0' + magnitude / 10 % 10);
    text += static_cast<char>('0' + magnitude % 10);
  }
  return text;
}

}  // namespace console

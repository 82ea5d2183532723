// The number form of a Value.  Seven significant digits, halves away from
// zero, are decided by the first eight significant digits of the single's
// exact value: what follows digit 7 is at least half a unit exactly when
// digit 8 is 5 or more.  Those eight digits and the decimal exponent come
// from integer arithmetic (leading_digits.h): the single times a power of
// ten in one 64 × 64 -> 128-bit product.  For the few singles where the
// product's truncation could have moved a digit, the C library's printf
// gives the whole exact expansion instead.
#include "console/number_form.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "console/leading_digits.h"

namespace console {

namespace {

using leading_digits::EightDigits;

// The exact path: the first eight digits of a finite, non-zero magnitude
// from printf's exact decimal expansion (a single widened to double is
// exact).
EightDigits eight_digits_exact(double magnitude) {
  // A single's exact decimal expansion has at most 105 significant digits
  // (the smallest subnormal, 2^-149); 120 after the first leaves printf
  // nothing to round, so digit 8 is the exact value's.
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "%.120e", magnitude);

  // Read the digits, skipping the radix character whatever it is.
  EightDigits result{0, 0};
  int count = 0;
  const char* p = buffer;
  for (; *p != '\0' && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9' && count < 8) {
      result.digits = result.digits * 10 + static_cast<std::uint32_t>(*p - '0');
      ++count;
    }
  }
  result.exponent = (*p == 'e') ? std::atoi(p + 1) : 0;
  return result;
}

// The seven-digit form of a finite, non-zero v: digits d.dddddd and the
// exponent e, rounded half away from zero on the exact value.
struct SevenDigits {
  std::array<char, 7> digits;
  int exponent;
};

SevenDigits seven_digits(radiation::Value v) {
  std::optional<EightDigits> eight = leading_digits::eight_digits(v);
  if (!eight) eight = eight_digits_exact(std::fabs(static_cast<double>(v)));

  // Digit 8 of 5 or more: at least half a unit, and a half rounds up in
  // magnitude.
  std::uint32_t seven = eight->digits / 10;
  int exponent = eight->exponent;
  if (eight->digits % 10 >= 5 && ++seven == 10000000) {  // 9.999999|5 -> 1.000000, one decade up
    seven = 1000000;
    ++exponent;
  }
  SevenDigits result{};
  for (int i = 6; i >= 0; --i, seven /= 10) {
    result.digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + seven % 10);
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

  const SevenDigits form = seven_digits(v);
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

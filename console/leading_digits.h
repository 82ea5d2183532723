// The first eight significant digits of a single's exact value, and the
// decimal exponent of the first, in integer arithmetic: the single times a
// power of ten from a table, in one 64 × 64 -> 128-bit product whose
// integer part is the first eight or nine digits.  Powers of ten from 10^0
// to 10^27 are held exactly, the others to 64 bits, truncated, so the
// product can fall a little short of the exact one; where that could lower
// its integer part, the answer is nothing and the caller takes an exact
// path.  Over all singles that happens exactly where the exact product is
// itself an integer and the power truncated: for the singles from 2^27 to
// 10^18 that are an integer of eight or nine digits times 10, 100, ...
// (every multiple of 10 from 2^27 to 10^9; 1E+10, 4.096E+11,
// 6.7108864E+17), 13,259,404 singles or 0.31%.  No other single comes
// within the bound.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "radiation/numeric.h"

namespace console::leading_digits {

// d1 d2 ... d8 as an integer (10^7 <= digits < 10^8), d1 in the place of
// 10^exponent: the exact value truncated to eight significant digits.
struct EightDigits {
  std::uint32_t digits;
  int exponent;
};

namespace detail {

__extension__ typedef unsigned __int128 uint128;

// A finite, non-zero single is m × 2^q with 1 <= m < 2^24 and
// -149 <= q <= 104 (2^-149 is the smallest subnormal's scale, and the
// largest normal is (2^24 - 1) × 2^104), and 2^b <= |v| < 2^(b+1) with
// b = q + width(m) - 1, so -149 <= b <= 127.
constexpr int min_binary_exponent = -149;
constexpr int max_binary_exponent = 127;

// floor(b × log10(2)), the exponent of the largest power of ten not above
// 2^b.  2^18 × log10(2) = 262144 × 0.30102999566... = 78913.207..., so
// 78913 / 2^18 is log10(2) less 7.9e-7, which over |b| <= 149 moves the
// product by less than 1.2e-4: too little to cross an integer for any b in
// range (checked below).  The shift of a negative int floors.
constexpr int floor_log10_pow2(int b) { return (b * 78913) >> 18; }

// Whether 2^twos × 5^fives >= 1, exactly: |twos| <= 127 and |fives| <= 55
// (5^55 = 277555756156289135105907917022705078125 < 2^128).
constexpr bool at_least_one(int twos, int fives) {
  if (twos >= 0 && fives >= 0) return true;
  if (twos <= 0 && fives <= 0) return twos == 0 && fives == 0;
  uint128 two = 1;
  for (int i = 0; i < (twos < 0 ? -twos : twos); ++i) two *= 2;
  uint128 five = 1;
  for (int i = 0; i < (fives < 0 ? -fives : fives); ++i) five *= 5;
  return twos > 0 ? two >= five : five >= two;
}

constexpr bool floor_log10_pow2_is_exact() {
  for (int b = min_binary_exponent; b <= max_binary_exponent; ++b) {
    const int e = floor_log10_pow2(b);
    // 10^e <= 2^b < 10^(e+1), with 2^b / 10^e = 2^(b-e) × 5^-e.
    if (!at_least_one(b - e, -e) || at_least_one(b - e - 1, -e - 1)) return false;
  }
  return true;
}
static_assert(floor_log10_pow2_is_exact());

// With e0 = floor_log10_pow2(b): 10^e0 <= 2^b <= |v| and
// |v| < 2^(b+1) = 2 × 2^b < 2 × 10^(e0+1), so |v| × 10^(7 - e0) lies in
// [10^7, 10^9) and |v|'s own exponent is e0 or e0 + 1.  The powers needed: 10^k for k = 7 - e0 from 7 - 38 to 7 + 45.
constexpr int min_power = 7 - floor_log10_pow2(max_binary_exponent);
constexpr int max_power = 7 - floor_log10_pow2(min_binary_exponent);
static_assert(min_power == -31 && max_power == 52);

// 10^k as significand × 2^binary_exponent, 2^63 <= significand < 2^64,
// truncated (significand = floor(10^k / 2^binary_exponent)); exact when
// the truncation dropped nothing.
struct PowerOfTen {
  std::uint64_t significand;
  int binary_exponent;
  bool exact;
};

constexpr int width(uint128 x) {
  int w = 0;
  for (; x != 0; x >>= 1) ++w;
  return w;
}

// floor(2^power / divisor) by long division, one bit at a time, for a
// divisor below 2^127 and a quotient below 2^64.
constexpr std::uint64_t divide_power_of_two(int power, uint128 divisor) {
  uint128 quotient = 0;
  uint128 remainder = 0;
  for (int bit = power; bit >= 0; --bit) {
    remainder = remainder * 2 + (bit == power ? 1 : 0);
    quotient *= 2;
    if (remainder >= divisor) {
      remainder -= divisor;
      quotient += 1;
    }
  }
  return static_cast<std::uint64_t>(quotient);
}

constexpr PowerOfTen power_of_ten(int k) {
  const int n = k < 0 ? -k : k;
  uint128 five = 1;  // 5^n < 2^128 for n <= 55
  for (int i = 0; i < n; ++i) five *= 5;
  const int w = width(five);  // 2^(w-1) <= 5^n < 2^w
  if (k >= 0) {
    // 10^k = 5^k × 2^k.  5^k has at most 64 bits for k <= 27
    // (5^27 = 7450580596923828125 < 2^64 = 18446744073709551616), and is
    // then shifted up exactly; above, its low w - 64 bits (5^k is odd, so
    // not all zero) are dropped.
    if (w <= 64) return {static_cast<std::uint64_t>(five << (64 - w)), k - (64 - w), true};
    return {static_cast<std::uint64_t>(five >> (w - 64)), k + (w - 64), false};
  }
  // 10^k = 2^-n / 5^n = (2^(63+w) / 5^n) × 2^(-63-w-n), and 2^(63+w) / 5^n
  // lies in (2^63, 2^64), since 2^(w-1) < 5^n < 2^w (5^n is odd and above 1,
  // so no power of two, and the quotient is never exact).
  // 5^31 < 2^72, so the remainder stays below 2^73.
  return {divide_power_of_two(63 + w, five), -63 - w - n, false};
}

constexpr std::array<PowerOfTen, max_power - min_power + 1> powers_of_ten = [] {
  std::array<PowerOfTen, max_power - min_power + 1> table{};
  for (int k = min_power; k <= max_power; ++k) table[static_cast<std::size_t>(k - min_power)] = power_of_ten(k);
  return table;
}();

// The power 10^(7 - e0) that brings a |v| of 10^e0 or more, below
// 10^(e0+2), to eight or nine digits before the point.
constexpr const PowerOfTen& power_for(int e0) { return powers_of_ten[static_cast<std::size_t>(7 - e0 - min_power)]; }

// The scale of a single's product m × significand: |v| × 10^k equals that
// product (up to the truncation) divided by 2^shift.
constexpr int shift(int q, int m_width) { return -(q + power_for(floor_log10_pow2(q + m_width - 1)).binary_exponent); }

// The product lies in [2^(w+62), 2^(w+64)) for an m of w bits, and
// |v| × 10^k, the product over 2^shift, in [10^7, 10^9), within
// [2^23, 2^30): so w + 33 <= shift <= w + 40, 34 to 64 for every normal
// (q = -149 to 104, 24 bits) and subnormal (q = -149, 1 to 23 bits).
constexpr bool shifts_in_range() {
  for (int q = -149; q <= 104; ++q)
    if (shift(q, 24) < 34 || shift(q, 24) > 64) return false;
  for (int w = 1; w < 24; ++w)
    if (shift(-149, w) < 34 || shift(-149, w) > 64) return false;
  return true;
}
static_assert(shifts_in_range());

}  // namespace detail

// The eight leading digits of a finite, non-zero v, or nothing where the
// integer arithmetic cannot be sure of them.
constexpr std::optional<EightDigits> eight_digits(radiation::Value v) {
  using detail::uint128;
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(v);
  const int biased = static_cast<int>(bits >> 23 & 0xffu);
  std::uint32_t m = bits & 0x7fffffu;
  int q = -149;
  if (biased != 0) {
    m |= 0x800000u;
    q = biased - 150;
  }
  const int e0 = detail::floor_log10_pow2(q + static_cast<int>(std::bit_width(m)) - 1);
  const detail::PowerOfTen& power = detail::power_for(e0);

  // |v| × 10^(7 - e0) = T / 2^shift with T = m × 10^k / 2^binary_exponent
  // = m × (significand + d), where d in [0, 1) is what the truncation
  // dropped (0 for an exact power).  So the product y = m × significand
  // has y <= T < y + m, and T / 2^shift has the integer part of
  // y / 2^shift unless y's remainder comes within m of 2^shift.
  const uint128 y = uint128{m} * power.significand;
  const int shift = -(q + power.binary_exponent);
  const uint128 unit = uint128{1} << shift;
  if (!power.exact && (y & (unit - 1)) + m > unit) return std::nullopt;

  // Eight or nine digits; with nine, the first eight are the quotient by 10
  // (the integer part of a truncation is that of the value).
  const auto digits = static_cast<std::uint32_t>(y >> shift);
  if (digits >= 100000000u) return EightDigits{digits / 10, e0 + 1};
  return EightDigits{digits, e0};
}

}  // namespace console::leading_digits

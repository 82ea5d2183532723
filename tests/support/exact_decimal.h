// An exact decimal reference for the number form, in integer arithmetic
// only: no printf, no strtod, nothing of the code it checks.
//
// A finite single is m × 2^q with m < 2^24 and -149 <= q <= 104, so its
// exact value is the integer m × 2^q when q >= 0 and m × 5^-q / 10^-q when
// q < 0: a big integer of at most 112 decimal digits (13 limbs of base
// 10^9) times a power of ten.  From there the seven-digit rounding (halves
// away from zero) and the layout are plain decimal work.
//
// read_text() goes the other way: it reads a number-form text back as an
// exact decimal, so a checker can compare values and layouts separately.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace exact_decimal {

// A decimal held exactly: (-1)^negative × d1.d2d3...dn × 10^exponent, with
// d1 and dn non-zero.  Zero has no digits (count 0, exponent 0) and keeps
// its sign, which no comparison looks at.
struct Decimal {
  // The longest exact single is 2^24 × 5^149 < 10^112, 112 digits.
  static constexpr int capacity = 120;

  bool negative = false;
  int count = 0;
  int exponent = 0;
  std::array<char, capacity> digits{};  // '0' to '9'

  bool is_zero() const { return count == 0; }
  std::string_view digit_text() const { return {digits.data(), static_cast<std::size_t>(count)}; }

  // Equal as numbers: +0 equals -0.
  friend bool operator==(const Decimal& a, const Decimal& b) {
    if (a.is_zero() || b.is_zero()) return a.is_zero() && b.is_zero();
    return a.negative == b.negative && a.exponent == b.exponent && a.digit_text() == b.digit_text();
  }
};

// "-1.234567E-02" style, for failure messages.
inline std::string describe(const Decimal& d) {
  if (d.is_zero()) return d.negative ? "-0" : "0";
  std::string text = d.negative ? "-" : "";
  text += d.digits[0];
  if (d.count > 1) text.append(".").append(d.digit_text().substr(1));
  return text + "E" + std::to_string(d.exponent);
}

namespace detail {

// An unsigned integer in little-endian limbs of base 10^9.
constexpr std::uint32_t limb_base = 1000000000u;
constexpr int max_limbs = 13;  // 10^117 > 2^24 × 5^149

struct BigInteger {
  int size = 0;  // limbs in use; 0 for zero
  std::array<std::uint32_t, max_limbs> limbs{};
};

// x × factor, with factor × (limb_base - 1) + carry fitting in 64 bits.
inline BigInteger multiply(const BigInteger& x, std::uint64_t factor) {
  BigInteger product;
  std::uint64_t carry = 0;
  for (int i = 0; i < x.size; ++i) {
    const std::uint64_t t = x.limbs[static_cast<std::size_t>(i)] * factor + carry;
    product.limbs[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(t % limb_base);
    carry = t / limb_base;
  }
  product.size = x.size;
  while (carry != 0) {
    product.limbs[static_cast<std::size_t>(product.size++)] = static_cast<std::uint32_t>(carry % limb_base);
    carry /= limb_base;
  }
  return product;
}

// Powers of `base` from base^0 to base^last, made once (thread-safe).
template <std::uint32_t base, std::size_t last>
const std::array<BigInteger, last + 1>& powers() {
  static const std::array<BigInteger, last + 1> table = [] {
    std::array<BigInteger, last + 1> t{};
    t[0].size = 1;
    t[0].limbs[0] = 1;
    for (std::size_t k = 1; k <= last; ++k) t[k] = multiply(t[k - 1], base);
    return t;
  }();
  return table;
}

// The decimal digits of x (x non-zero), most significant first.
inline int write_digits(const BigInteger& x, std::array<char, Decimal::capacity>& out) {
  char top[10];
  int n = 0;
  for (std::uint32_t limb = x.limbs[static_cast<std::size_t>(x.size - 1)]; limb != 0; limb /= 10)
    top[n++] = static_cast<char>('0' + limb % 10);
  int count = 0;
  while (n > 0) out[static_cast<std::size_t>(count++)] = top[--n];
  for (int i = x.size - 2; i >= 0; --i) {
    std::uint32_t limb = x.limbs[static_cast<std::size_t>(i)];
    for (int k = 8; k >= 0; --k) {
      out[static_cast<std::size_t>(count + k)] = static_cast<char>('0' + limb % 10);
      limb /= 10;
    }
    count += 9;
  }
  return count;
}

}  // namespace detail

// The exact value of a finite single.
inline Decimal exact_value(float v) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(v);
  const int biased = static_cast<int>(bits >> 23 & 0xffu);
  std::uint32_t m = bits & 0x7fffffu;
  int q = -149;  // the scale of a subnormal, and of the smallest normals
  if (biased != 0) {
    m |= 0x800000u;
    q = biased - 150;
  }

  Decimal d;
  d.negative = (bits >> 31) != 0;
  if (m == 0) return d;

  const detail::BigInteger& power = q >= 0 ? detail::powers<2, 104>()[static_cast<std::size_t>(q)]
                                           : detail::powers<5, 149>()[static_cast<std::size_t>(-q)];
  const int total = detail::write_digits(detail::multiply(power, m), d.digits);
  // m × 2^q is that integer; m × 5^-q is it times 10^-q.
  d.exponent = total - 1 + std::min(q, 0);
  d.count = total;
  while (d.digits[static_cast<std::size_t>(d.count - 1)] == '0') --d.count;
  return d;
}

// x rounded to seven significant digits, a half away from zero (up in
// magnitude); trailing zeros of the seven are dropped, so the digit count
// is the number of significant digits, 1 to 7 (0 for zero).
inline Decimal round_to_seven(const Decimal& x) {
  if (x.count <= 7) return x;
  std::uint32_t seven = 0;
  for (int i = 0; i < 7; ++i) seven = seven * 10 + static_cast<std::uint32_t>(x.digits[static_cast<std::size_t>(i)] - '0');
  Decimal r;
  r.negative = x.negative;
  r.exponent = x.exponent;
  // What follows digit 7 is at least half a unit exactly when digit 8 is 5
  // or more.
  if (x.digits[7] >= '5' && ++seven == 10000000u) {
    seven = 1000000u;
    ++r.exponent;
  }
  while (seven % 10 == 0) seven /= 10;
  char reversed[7];
  int n = 0;
  for (; seven != 0; seven /= 10) reversed[n++] = static_cast<char>('0' + seven % 10);
  while (n > 0) r.digits[static_cast<std::size_t>(r.count++)] = reversed[--n];
  return r;
}

enum class Notation { fixed, scientific };

// The notation the number form uses for a seven-digit value r (as given by
// round_to_seven): fixed while at most seven digits follow the point and
// the value is below 10^7.
inline Notation notation_of(const Decimal& r) {
  return r.exponent <= 6 && r.exponent - r.count >= -8 ? Notation::fixed : Notation::scientific;
}

// The number-form text of a seven-digit value r (as given by round_to_seven).
inline std::string layout(const Decimal& r) {
  if (r.is_zero()) return " 0";
  std::string text(1, r.negative ? '-' : ' ');
  // The digit of r in the place of 10^p, zero outside its digits.
  const auto digit_at = [&r](int p) {
    const int i = r.exponent - p;
    return i >= 0 && i < r.count ? r.digits[static_cast<std::size_t>(i)] : '0';
  };
  if (notation_of(r) == Notation::fixed) {
    // Every place from the highest down to 10^0, then the places after the
    // point down to the last significant digit.
    for (int p = r.exponent; p >= 0; --p) text += digit_at(p);
    const int lowest = r.exponent - (r.count - 1);
    if (lowest < 0) {
      text += '.';
      for (int p = -1; p >= lowest; --p) text += digit_at(p);
    }
  } else {
    text += r.digits[0];
    if (r.count > 1) text.append(".").append(r.digit_text().substr(1));
    const int magnitude = r.exponent < 0 ? -r.exponent : r.exponent;
    text += r.exponent < 0 ? "E-" : "E+";
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
  }
  return text;
}

// The text number_to_text must give for v.
inline std::string reference_text(float v) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(v);
  if ((bits & 0x7fffffffu) > 0x7f800000u) return " NaN";
  if ((bits & 0x7fffffffu) == 0x7f800000u) return (bits >> 31) != 0 ? "-Inf" : " Inf";
  return layout(round_to_seven(exact_value(v)));
}

// A number-form text read back: its exact value and the notation it is in.
struct ReadBack {
  Decimal value;
  Notation notation;
};

// Reads a text of the form  sign [digits] [. digits] [E sign digits],
// where the first sign is " " or "-", the exponent's "+" or "-", and the
// mantissa has at least one digit.  Anything else (" Inf", " NaN", an empty
// or malformed text) gives nothing.
inline std::optional<ReadBack> read_text(std::string_view text) {
  if (text.empty() || (text[0] != ' ' && text[0] != '-')) return std::nullopt;
  ReadBack result{};
  Decimal& d = result.value;
  d.negative = text[0] == '-';
  std::size_t i = 1;

  // The mantissa's digits with the leading zeros skipped; the exponent of
  // the first digit kept is counted from the point.
  int before_point = 0;  // digits kept before the point
  int skipped_after_point = 0;  // leading zeros after the point
  bool any_digit = false;
  bool seen_point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.') {
      if (seen_point) return std::nullopt;
      seen_point = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    any_digit = true;
    if (d.count == 0 && c == '0') {
      if (seen_point) ++skipped_after_point;
      continue;
    }
    if (d.count == Decimal::capacity) return std::nullopt;
    d.digits[static_cast<std::size_t>(d.count++)] = c;
    if (!seen_point) ++before_point;
  }
  if (!any_digit) return std::nullopt;

  int scale = 0;
  result.notation = Notation::fixed;
  if (i < text.size()) {
    if (text[i] != 'E' || i + 2 >= text.size() || (text[i + 1] != '+' && text[i + 1] != '-')) return std::nullopt;
    const bool negative_scale = text[i + 1] == '-';
    i += 2;
    for (; i < text.size(); ++i) {
      if (text[i] < '0' || text[i] > '9' || scale > 9999) return std::nullopt;
      scale = scale * 10 + (text[i] - '0');
    }
    if (negative_scale) scale = -scale;
    result.notation = Notation::scientific;
  }

  while (d.count > 0 && d.digits[static_cast<std::size_t>(d.count - 1)] == '0') --d.count;
  d.exponent = d.count == 0 ? 0 : (before_point > 0 ? before_point - 1 : -skipped_after_point - 1) + scale;
  return result;
}

}  // namespace exact_decimal

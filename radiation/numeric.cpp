// The arithmetic: floating-point set-up, integer rounding, the subscript
// check, power and the mathematical functions.
#include "radiation/numeric.h"

#include <cmath>

namespace radiation {

namespace {

std::uint16_t read_x87_control_word() {
  std::uint16_t cw;
  __asm__ volatile("fnstcw %0" : "=m"(cw));
  return cw;
}

void write_x87_control_word(std::uint16_t cw) { __asm__ volatile("fldcw %0" : : "m"(cw)); }

std::uint32_t read_mxcsr() {
  std::uint32_t csr;
  __asm__ volatile("stmxcsr %0" : "=m"(csr));
  return csr;
}

// x87 control word: bits 0-5 exception masks, bits 8-9 precision control
// (11 = 64-bit significand), bits 10-11 rounding control (00 = nearest).
constexpr std::uint16_t x87_precision_mask = 0x0300;
constexpr std::uint16_t x87_precision_64 = 0x0300;

}  // namespace

void set_up_floating_point() {
  const std::uint16_t cw = read_x87_control_word();
  write_x87_control_word(static_cast<std::uint16_t>((cw & ~x87_precision_mask) | x87_precision_64));
}

FloatingPointState floating_point_state() {
  FloatingPointState s{};
  s.x87_control_word = read_x87_control_word();
  s.mxcsr = read_mxcsr();
  switch ((s.x87_control_word >> 8) & 3) {
    case 0: s.x87_precision_bits = 24; break;
    case 2: s.x87_precision_bits = 53; break;
    case 3: s.x87_precision_bits = 64; break;
    default: s.x87_precision_bits = 0; break;  // reserved
  }
  s.x87_round_to_nearest = ((s.x87_control_word >> 10) & 3) == 0;
  s.x87_all_exceptions_masked = (s.x87_control_word & 0x3F) == 0x3F;
  // MXCSR: bits 7-12 exception masks, bits 13-14 rounding control.
  s.sse_round_to_nearest = ((s.mxcsr >> 13) & 3) == 0;
  s.sse_all_exceptions_masked = ((s.mxcsr >> 7) & 0x3F) == 0x3F;
  return s;
}

std::int64_t round_to_int64(Extended x) {
  // fistp rounds by the rounding control (nearest-even) and stores the
  // integer indefinite, -2^63, for NaN, infinities and values out of range
  // (the invalid-operation exception is masked).
  std::int64_t result;
  __asm__("fistpll %0" : "=m"(result) : "t"(x) : "st");
  return result;
}

std::int64_t subscript_check(std::int64_t offset, std::int64_t count, ErrorSink& errors) {
  if (offset >= 0 && offset < count) return offset;
  errors.post_error(subscript_out_of_range);
  return 0;
}

namespace {

// The exponent is whole when, rounded to double and then down to an
// integer, it equals itself (compared in extended).  NaN is not whole; an
// infinity is.
bool is_whole(Extended exponent) {
  if (std::isnan(exponent)) return false;
  return ext(std::floor(to_double(exponent))) == exponent;
}

}  // namespace

Extended power(Extended base, Extended exponent, ErrorSink& errors) {
  if (base < 0 && !is_whole(exponent)) {
    errors.post_error(illegal_function_call);
    return +0.0L;
  }
  const double x = to_double(base);
  const double y = to_double(exponent);

  // IEEE 754-2008 special cases (9.2.1), which the C library's pow follows.
  if (y == 0) return 1;
  if (x == 1) return 1;
  if (std::isnan(x) || std::isnan(y)) return ext(std::pow(x, y));
  if (x == 0 || std::isinf(x) || std::isinf(y)) return ext(std::pow(x, y));

  // Whole exponents of the 32-bit range: repeated squaring in extended.
  if (std::floor(y) == y && y >= -2147483648.0 && y <= 2147483647.0) {
    const auto n = static_cast<std::int64_t>(y);
    std::uint64_t bits = static_cast<std::uint64_t>(n < 0 ? -n : n);
    Extended p = n < 0 ? 1.0L / std::fabs(ext(x)) : std::fabs(ext(x));
    Extended r = (bits & 1) ? p : 1.0L;
    for (bits >>= 1; bits != 0; bits >>= 1) {
      p = p * p;
      if (bits & 1) r = r * p;
    }
    const bool odd = (static_cast<std::uint64_t>(n < 0 ? -n : n) & 1) != 0;
    return (x < 0 && odd) ? -r : r;
  }

  // One half: the square root in extended.
  if (y == 0.5 && x > 0) return std::sqrt(ext(x));

  // Any other case: the library's pow in double.  The routine never gets here.
  return ext(std::pow(x, y));
}

double cos(double x) { return to_double(std::cos(ext(x))); }
double sin(double x) { return to_double(std::sin(ext(x))); }
double atan(double x) { return to_double(std::atan(ext(x))); }

}  // namespace radiation

// The arithmetic of the routine: the stored Value (IEEE single), evaluation in
// the x87 80-bit extended format, the explicit rounding points, the integer
// conversion, the table subscript check, power, and cos/sin/atan.
//
// Every rounding a formula names is written with to_double() or to_value(),
// so a reader can hold a statement against its formula.  Every operand of an
// arithmetic operation is an Extended (widen with ext()), so each operation
// rounds once to a 64-bit significand; never write float or double
// arithmetic in a formula.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace radiation {

// A stored number.
using Value = float;
// The evaluation format: x87 double-extended, 64-bit significand.
using Extended = long double;

static_assert(std::numeric_limits<Value>::is_iec559 && std::numeric_limits<Value>::digits == 24,
              "Value must be IEEE binary32");
static_assert(std::numeric_limits<double>::is_iec559 && std::numeric_limits<double>::digits == 53,
              "double must be IEEE binary64");
static_assert(std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384,
              "long double must be the x87 80-bit extended format");

// Widening into the evaluation format is exact for every source type used.
constexpr Extended ext(Value v) { return static_cast<Extended>(v); }
constexpr Extended ext(double v) { return static_cast<Extended>(v); }
constexpr Extended ext(std::int64_t v) { return static_cast<Extended>(v); }
constexpr Extended ext(std::int32_t v) { return static_cast<Extended>(v); }

// Rounding to double, nearest-even: at the points the formulas name, and for
// the argument of cos, sin and atan.
inline double to_double(Extended x) { return static_cast<double>(x); }

// Assignment to a Value: one rounding from extended to single, nearest-even,
// with overflow to infinity, gradual underflow and the sign of zero kept.
// (On x86-64 this is one x87 store to single: no detour through double.)
inline Value to_value(Extended x) { return static_cast<Value>(x); }

// Where failing operations report.  The console implements it: the first
// error stays pending until it is reported; later ones are dropped.
class ErrorSink {
 public:
  virtual void post_error(std::int32_t number) = 0;
  virtual bool error_pending() const = 0;

 protected:
  ~ErrorSink() = default;
};

// Error numbers raised by the routine's operations.
inline constexpr std::int32_t illegal_function_call = 5;
inline constexpr std::int32_t overflow_error = 6;
inline constexpr std::int32_t subscript_out_of_range = 9;

// The floating-point set-up of the routine's thread: the x87 precision
// control set to a 64-bit significand; rounding and exception masks are
// left as the thread has them (nearest-even, all masked).
void set_up_floating_point();

// What the calling thread's floating-point unit is set to, for checks.
struct FloatingPointState {
  std::uint16_t x87_control_word;
  std::uint32_t mxcsr;
  int x87_precision_bits;        // 24, 53 or 64
  bool x87_round_to_nearest;
  bool x87_all_exceptions_masked;  // the six of bits 0 to 5
  bool sse_round_to_nearest;
  bool sse_all_exceptions_masked;
};
FloatingPointState floating_point_state();

// Nearest integer, ties to even.  A result outside the signed 64-bit range,
// an infinity and a NaN give -2^63.  Raises no error.
inline std::int64_t round_to_int64(Extended x) {
  // fistp rounds by the rounding control (nearest-even) and stores the
  // integer indefinite, -2^63, for NaN, infinities and values out of range
  // (the invalid-operation exception is masked).
  std::int64_t result;
  __asm__("fistpll %0" : "=m"(result) : "t"(x) : "st");
  return result;
}

// The offset into a table of `count` entries, or, for an offset outside
// 0..count-1, error 9 and offset 0.
std::int64_t subscript_check(std::int64_t offset, std::int64_t count, ErrorSink& errors);

// A table of Values with subscripts 0..N-1 (lower bound 0).
template <std::size_t N>
struct ValueTable {
  std::array<Value, N> entries{};

  // A read outside the table raises error 9 and reads entry 0.
  Value read(Extended subscript, ErrorSink& errors) const {
    const std::int64_t offset = round_to_int64(subscript);
    return entries[static_cast<std::size_t>(
        subscript_check(offset, static_cast<std::int64_t>(N), errors))];
  }
  // A write is made only while no error is pending, even one raised by
  // this statement before the write.
  void write(std::int64_t subscript, Value v, ErrorSink& errors) {
    const std::int64_t offset =
        subscript_check(subscript, static_cast<std::int64_t>(N), errors);
    if (!errors.error_pending()) entries[static_cast<std::size_t>(offset)] = v;
  }
};

namespace detail {

// The exponent is whole when, rounded to double and then down to an
// integer, it equals itself (compared in extended).  NaN is not whole; an
// infinity is.
inline bool is_whole(Extended exponent) {
  if (std::isnan(exponent)) return false;
  return ext(std::floor(to_double(exponent))) == exponent;
}

}  // namespace detail

// base to the power exponent.  A negative base with an exponent that is not
// whole raises error 5 and gives +0.  Whole exponents in the 32-bit range
// are computed by repeated squaring in extended, an exponent of one half by
// the extended square root; neither result is rounded to double.
//
// Written here, where every call sees it: the routine's exponents are
// constants (2, 3, 4 and one half), so each call keeps only the steps its
// exponent takes.
inline Extended power(Extended base, Extended exponent, ErrorSink& errors) {
  if (base < 0 && !detail::is_whole(exponent)) {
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

// The routine's mathematical functions: a double in, a double out, computed
// by the C library in extended.  They raise no error; an infinity or a NaN
// argument of cos or sin gives a NaN.
inline double cos(double x) { return to_double(std::cos(ext(x))); }
inline double sin(double x) { return to_double(std::sin(ext(x))); }
inline double atan(double x) { return to_double(std::atan(ext(x))); }

// One call site of cos, sin or atan that remembers its last argument and
// the result it gave.  The functions depend on nothing but their argument
// (the routine's thread keeps its floating-point settings for the whole
// run), so an argument with the same bits as the last one, -0 apart from
// +0 and each NaN by its payload, is given the remembered result: exactly
// what the call would give.  Any other argument is a call, remembered in
// its turn.  The routine keeps one for each call whose argument stays the
// same from entry to entry (on the latitude, the declination, the day
// angle) and one for the sine of the altitude, which two statements take.
template <double (*function)(double)>
class Remembered {
 public:
  double operator()(double x) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    if (!known_ || bits != argument_) {
      result_ = function(x);
      argument_ = bits;
      known_ = true;
    }
    return result_;
  }

 private:
  std::uint64_t argument_ = 0;
  double result_ = 0;
  bool known_ = false;
};

}  // namespace radiation

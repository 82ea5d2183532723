// The arithmetic: the floating-point set-up and the subscript check.
#include "radiation/numeric.h"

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

std::int64_t subscript_check(std::int64_t offset, std::int64_t count, ErrorSink& errors) {
  if (offset >= 0 && offset < count) return offset;
  errors.post_error(subscript_out_of_range);
  return 0;
}

}  // namespace radiation

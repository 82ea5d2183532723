// The key codes of a stream's bytes.
#include "console/stream/byte_codes.h"

namespace console {

namespace {
constexpr std::uint8_t enter = 13;
constexpr std::uint8_t line_feed = 10;
}  // namespace

std::optional<KeyCode> ByteCodes::code_for(std::uint8_t byte) {
  const bool after_cr = after_carriage_return_;
  after_carriage_return_ = byte == enter;
  if (byte == line_feed) {
    if (after_cr) return std::nullopt;  // CR LF: the CR was the Enter
    return KeyCode::byte(enter);
  }
  if (byte == 0) return std::nullopt;
  return KeyCode::byte(byte);
}

}  // namespace console

// The key codes of a stream's bytes.
#include "console/stream/byte_codes.h"

#include "console/key_codes.h"

namespace console::stream {

// A carriage return is Enter's own code.
std::optional<KeyCode> ByteCodes::code_for(std::uint8_t byte) {
  const bool after_cr = after_carriage_return_;
  after_carriage_return_ = byte == key::enter;
  if (byte == key::line_feed) {
    if (after_cr) return std::nullopt;  // CR LF: the CR was the Enter
    return KeyCode::byte(key::enter);
  }
  if (byte == 0) return std::nullopt;
  return KeyCode::byte(byte);
}

}  // namespace console::stream

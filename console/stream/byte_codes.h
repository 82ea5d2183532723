// The key codes that the bytes of a stream give: a line feed, or a carriage
// return with its line feed, is Enter (code 13); a zero byte gives nothing
// (no key gives it alone); every other byte is its own one-byte code.
#pragma once

#include <cstdint>
#include <optional>

#include "console/keyboard.h"

namespace console::stream {

class ByteCodes {
 public:
  std::optional<KeyCode> code_for(std::uint8_t byte);

 private:
  bool after_carriage_return_ = false;  // its line feed adds nothing
};

}  // namespace console::stream

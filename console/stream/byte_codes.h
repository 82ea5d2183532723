// The key codes that the bytes of a stream give: a line feed, or a carriage
// return with its line feed, is Enter (code 13); a zero byte gives nothing
// (no key gives it alone); every other byte is its own one-byte code.
// Inline: it runs once a byte.
#pragma once

#include <cstdint>

#include "console/key_codes.h"
#include "console/keyboard.h"

namespace console::stream {

class ByteCodes {
 public:
  // Whether `byte` gives a code, and then `code`.  A carriage return is
  // Enter's own code.  (An out-parameter, not an optional: the code then
  // goes on as it was stored, with no stall for a wider load.)
  bool code_for(std::uint8_t byte, KeyCode& code) {
    const bool after_cr = after_carriage_return_;
    after_carriage_return_ = byte == key::enter;
    if (byte == key::line_feed) {
      if (after_cr) return false;  // CR LF: the CR was the Enter
      code = KeyCode::byte(key::enter);
      return true;
    }
    if (byte == 0) return false;
    code = KeyCode::byte(byte);
    return true;
  }

 private:
  bool after_carriage_return_ = false;  // its line feed adds nothing
};

}  // namespace console::stream

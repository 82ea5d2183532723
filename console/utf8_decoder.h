// UTF-8 read one byte at a time, as a person's keys arrive: a character
// once its last byte is in.  A byte that cannot be part of a character is
// dropped alone; a sequence cut short is dropped, and the byte that cut it
// starts afresh, so no character after a bad byte is lost.  Only the
// shortest form of a character up to U+10FFFF, and no surrogate, is a
// character.
#pragma once

#include <cstdint>
#include <optional>

namespace console {

class Utf8Decoder {
 public:
  // The character this byte completes, if any.
  std::optional<char32_t> feed(std::uint8_t byte);
  // Drops a sequence begun (a key that is no byte came between).
  void reset() { needed_ = 0; }

 private:
  char32_t partial_ = 0;
  int needed_ = 0;             // continuation bytes still to come
  std::uint8_t lowest_ = 0x80;  // the range the next one must lie in
  std::uint8_t highest_ = 0xBF;
};

}  // namespace console

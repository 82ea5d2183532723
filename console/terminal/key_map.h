// The terminal's keys as the console codes them: the one mapping of this
// front-end, from what ncurses' read gives, a byte or a decoded key at a
// time.
#pragma once

#include <cstdint>
#include <optional>

#include "console/key_codes.h"
#include "console/utf8_decoder.h"

namespace console::terminal {

// One key: code, no_code, pause (Ctrl+] stands in for the Pause key),
// ctrl_break (Ctrl+\, the terminal's quit key, stands in for Ctrl+Break),
// resize or none.  `function_key` is true when `input` is one of ncurses'
// KEY_ values, false for a character.  `utf8` tells whether characters are
// Unicode (a UTF-8 locale) or the terminal's own bytes.
MappedKey map_key(bool function_key, std::uint32_t input, bool utf8);

// The keys of one terminal, from what wgetch gives one call at a time: a
// byte, or a key that keypad mode decoded.  In a UTF-8 locale the bytes are
// read as UTF-8, a byte that is no part of a character dropped alone; in
// any other each byte is the key code of that byte.  No key is lost for its
// neighbour.
class KeyReader {
 public:
  explicit KeyReader(bool utf8) : utf8_(utf8) {}
  // Nothing while a character's bytes are still coming, or for a byte
  // that is no part of one.
  std::optional<MappedKey> key(int value);

 private:
  bool utf8_;
  Utf8Decoder decoder_;
};

}  // namespace console::terminal

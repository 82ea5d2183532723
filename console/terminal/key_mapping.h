// The terminal's keys as the console codes them: the one mapping of this
// front-end, from what ncurses' wide-character read gives.
#pragma once

#include <cstdint>

#include "console/keyboard.h"

namespace console::terminal {

enum class KeyAction {
  code,        // a key with a key code
  no_code,     // a key press that gives no code (it still ends a pause)
  pause,       // stands in for the Pause key: Ctrl+]
  ctrl_break,  // stands in for Ctrl+Break: Ctrl+\ (the terminal's quit key)
  resize,      // the terminal changed its size; no key
  none,        // nothing a person pressed
};

struct MappedKey {
  KeyAction action = KeyAction::none;
  KeyCode code{};
  friend bool operator==(const MappedKey&, const MappedKey&) = default;
};

// `function_key` is true when get_wch gave KEY_CODE_YES (then `key` is one
// of ncurses' KEY_ values), false for a character.  `utf8` tells whether
// characters are Unicode (a UTF-8 locale) or the terminal's own bytes.
MappedKey map_key(bool function_key, std::uint32_t key, bool utf8);

}  // namespace console::terminal

// The window's keys as the console codes them: one mapping from SDL's key
// events to one-byte and two-byte codes, the Pause key and Ctrl+Break, and
// typed text to code page 437 bytes.
#pragma once

#include <SDL2/SDL_keyboard.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "console/keyboard.h"

namespace console::window {

enum class KeyAction {
  code,       // the key gives `code`; any text the key also sends is dropped
  no_code,    // a key press that gives no code (Shift alone, Ctrl+1); its text is dropped
  from_text,  // the code comes from the text the key sends; a press with none if it sends none
  pause,      // the suspend request
  ctrl_break, // the run is over
};

struct KeyResult {
  KeyAction action = KeyAction::no_code;
  KeyCode code{};
  friend bool operator==(const KeyResult&, const KeyResult&) = default;
};

// One key going down, with the modifier state SDL reports with it.
KeyResult map_key(const SDL_Keysym& key);

// Typed text (UTF-8) as code page 437 bytes, one per character; characters
// that code page 437 lacks are left out.
std::string codes_of_text(std::string_view utf8);

}  // namespace console::window

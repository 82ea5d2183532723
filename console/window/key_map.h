// The window's keys as the console codes them: one mapping from SDL's key
// events to one-byte and two-byte codes, the Pause key and Ctrl+Break, and
// typed text to code page 437 bytes.
#pragma once

#include <SDL2/SDL_keyboard.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "console/key_codes.h"

namespace console::window {

// One key going down, with the modifier state SDL reports with it: code,
// no_code (its text is dropped too), from_text, pause or ctrl_break.
MappedKey map_key(const SDL_Keysym& keysym);

// Typed text (UTF-8) as code page 437 bytes, one per character; characters
// that code page 437 lacks are left out.
std::string codes_of_text(std::string_view utf8);

}  // namespace console::window

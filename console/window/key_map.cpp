// The front-end's key mapping: SDL's keys and modifiers to the PC
// keyboard's codes (console/key_codes.h).
#include "console/window/key_map.h"

#include "console/code_page_437.h"
#include "console/utf8_decoder.h"

namespace console::window {
namespace {

constexpr MappedKey byte(std::uint8_t b) { return {KeyAction::code, KeyCode::byte(b)}; }
constexpr MappedKey extended(std::uint8_t code) { return {KeyAction::code, KeyCode::extended(code)}; }
constexpr MappedKey no_code{KeyAction::no_code, {}};
constexpr MappedKey from_text{KeyAction::from_text, {}};

// F1 to F12: with more than one of Alt, Ctrl and Shift, the first of them.
scan::FunctionModifier function_modifier(bool shift, bool ctrl, bool alt) {
  using Modifier = scan::FunctionModifier;
  return alt ? Modifier::alt : ctrl ? Modifier::ctrl : shift ? Modifier::shift : Modifier::none;
}

MappedKey edit_key(scan::EditKey key, bool ctrl) { return extended(ctrl ? key.with_ctrl : key.plain); }

}  // namespace

MappedKey map_key(const SDL_Keysym& keysym) {
  const bool shift = (keysym.mod & KMOD_SHIFT) != 0;
  const bool ctrl = (keysym.mod & KMOD_CTRL) != 0;
  const bool alt = (keysym.mod & KMOD_ALT) != 0;
  const bool num_lock = (keysym.mod & KMOD_NUM) != 0;
  const SDL_Keycode sym = keysym.sym;

  switch (sym) {
    case SDLK_PAUSE:
      return {ctrl ? KeyAction::ctrl_break : KeyAction::pause, {}};
    case SDLK_NUMLOCKCLEAR:
      // Num Lock switched on while Ctrl is held is the Pause key, as a PC
      // keyboard sends it.
      return ctrl && num_lock ? MappedKey{KeyAction::pause, {}} : no_code;

    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return byte(ctrl ? key::line_feed : key::enter);
    case SDLK_BACKSPACE:
      return ctrl ? extended(scan::ctrl_backspace) : byte(key::backspace);
    case SDLK_TAB:
      return shift ? extended(scan::shift_tab) : ctrl ? extended(scan::ctrl_tab) : byte(key::tab);
    case SDLK_ESCAPE:
      return byte(key::escape);

    case SDLK_HOME: return edit_key(scan::home, ctrl);
    case SDLK_UP: return edit_key(scan::up, ctrl);
    case SDLK_PAGEUP: return edit_key(scan::page_up, ctrl);
    case SDLK_LEFT: return edit_key(scan::left, ctrl);
    case SDLK_RIGHT: return edit_key(scan::right, ctrl);
    case SDLK_END: return edit_key(scan::end, ctrl);
    case SDLK_DOWN: return edit_key(scan::down, ctrl);
    case SDLK_PAGEDOWN: return edit_key(scan::page_down, ctrl);
    case SDLK_INSERT: return edit_key(scan::insert, ctrl);
    case SDLK_DELETE: return edit_key(scan::delete_key, ctrl);

    // The keypad: digits and the point by their text while Num Lock is on,
    // the editing keys while it is off.
    case SDLK_KP_7: return num_lock ? from_text : edit_key(scan::home, ctrl);
    case SDLK_KP_8: return num_lock ? from_text : edit_key(scan::up, ctrl);
    case SDLK_KP_9: return num_lock ? from_text : edit_key(scan::page_up, ctrl);
    case SDLK_KP_4: return num_lock ? from_text : edit_key(scan::left, ctrl);
    case SDLK_KP_6: return num_lock ? from_text : edit_key(scan::right, ctrl);
    case SDLK_KP_1: return num_lock ? from_text : edit_key(scan::end, ctrl);
    case SDLK_KP_2: return num_lock ? from_text : edit_key(scan::down, ctrl);
    case SDLK_KP_3: return num_lock ? from_text : edit_key(scan::page_down, ctrl);
    case SDLK_KP_0: return num_lock ? from_text : edit_key(scan::insert, ctrl);
    case SDLK_KP_PERIOD: return num_lock ? from_text : edit_key(scan::delete_key, ctrl);
    case SDLK_KP_5: return num_lock ? from_text : no_code;

    case SDLK_F1: case SDLK_F2: case SDLK_F3: case SDLK_F4: case SDLK_F5: case SDLK_F6:
    case SDLK_F7: case SDLK_F8: case SDLK_F9: case SDLK_F10: case SDLK_F11: case SDLK_F12: {
      const int n = sym <= SDLK_F10 ? static_cast<int>(sym - SDLK_F1) + 1 : static_cast<int>(sym - SDLK_F11) + 11;
      return extended(scan::function_key(n, function_modifier(shift, ctrl, alt)));
    }

    // Alone these give no code; one of them still ends a pause.
    case SDLK_LSHIFT: case SDLK_RSHIFT: case SDLK_LCTRL: case SDLK_RCTRL: case SDLK_LALT: case SDLK_RALT:
    case SDLK_LGUI: case SDLK_RGUI: case SDLK_MODE: case SDLK_CAPSLOCK: case SDLK_SCROLLLOCK:
      return no_code;

    default:
      break;
  }

  if (sym >= SDLK_a && sym <= SDLK_z) {
    const int letter = static_cast<int>(sym - SDLK_a);
    if (ctrl && !alt) return byte(key::ctrl_letter(letter));
    if (alt && !ctrl) return extended(scan::alt_letter[letter]);
    return ctrl ? no_code : from_text;
  }
  if (ctrl && !alt) {
    // Ctrl with the few other keys a PC keyboard gives a code for.
    switch (sym) {
      case SDLK_2: return extended(scan::ctrl_2);
      case SDLK_6: return byte(key::ctrl_6);
      case SDLK_LEFTBRACKET: return byte(key::escape);
      case SDLK_BACKSLASH: return byte(key::ctrl_backslash);
      case SDLK_RIGHTBRACKET: return byte(key::ctrl_right_bracket);
      case SDLK_MINUS: return byte(key::ctrl_minus);
      case SDLK_SPACE: return byte(key::space);
      default: return no_code;
    }
  }
  return ctrl ? no_code : from_text;
}

std::string codes_of_text(std::string_view utf8) {
  // ASCII is its own code; any other character gives the upper-half code of
  // code page 437 that stands for it, and is skipped when there is none.
  std::string codes;
  Utf8Decoder decoder;
  for (char byte : utf8) {
    const auto character = decoder.feed(static_cast<std::uint8_t>(byte));
    if (!character) continue;
    if (*character < 0x80) {
      codes.push_back(static_cast<char>(*character));
    } else if (const auto code = unicode_to_cp437(*character); code && *code >= 128) {
      codes.push_back(static_cast<char>(*code));
    }
  }
  return codes;
}

}  // namespace console::window

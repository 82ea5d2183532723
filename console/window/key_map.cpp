// The front-end's key mapping.  Scan codes are the PC keyboard's, as the
// second byte of a two-byte code.
#include "console/window/key_map.h"

#include "console/code_page_437.h"
#include "console/utf8_decoder.h"

namespace console::window {
namespace {

constexpr KeyResult byte(std::uint8_t b) { return {KeyAction::code, KeyCode::byte(b)}; }
constexpr KeyResult extended(std::uint8_t scan) { return {KeyAction::code, KeyCode::extended(scan)}; }
constexpr KeyResult no_code{KeyAction::no_code, {}};
constexpr KeyResult from_text{KeyAction::from_text, {}};

// PC scan codes of the letter keys, a to z, as Alt with a letter sends them.
constexpr std::uint8_t letter_scan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                          49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// F1 to F12, alone and with Shift, Ctrl or Alt.
std::uint8_t function_scan(int n, bool shift, bool ctrl, bool alt) {
  if (n <= 10) {
    const int base = alt ? 104 : ctrl ? 94 : shift ? 84 : 59;
    return static_cast<std::uint8_t>(base + n - 1);
  }
  const int base = alt ? 139 : ctrl ? 137 : shift ? 135 : 133;
  return static_cast<std::uint8_t>(base + n - 11);
}

// The editing and cursor keys: PC scan code alone and with Ctrl.
struct EditKey {
  std::uint8_t plain;
  std::uint8_t with_ctrl;
};
constexpr EditKey home{71, 119}, up{72, 141}, page_up{73, 132}, left{75, 115}, right{77, 116}, end{79, 117},
    down{80, 145}, page_down{81, 118}, insert{82, 146}, delete_key{83, 147};

KeyResult edit_key(EditKey key, bool ctrl) { return extended(ctrl ? key.with_ctrl : key.plain); }

}  // namespace

KeyResult map_key(const SDL_Keysym& key) {
  const bool shift = (key.mod & KMOD_SHIFT) != 0;
  const bool ctrl = (key.mod & KMOD_CTRL) != 0;
  const bool alt = (key.mod & KMOD_ALT) != 0;
  const bool num_lock = (key.mod & KMOD_NUM) != 0;
  const SDL_Keycode sym = key.sym;

  switch (sym) {
    case SDLK_PAUSE:
      return {ctrl ? KeyAction::ctrl_break : KeyAction::pause, {}};
    case SDLK_NUMLOCKCLEAR:
      // Num Lock switched on while Ctrl is held is the Pause key, as a PC
      // keyboard sends it.
      return ctrl && num_lock ? KeyResult{KeyAction::pause, {}} : no_code;

    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return byte(ctrl ? 10 : 13);
    case SDLK_BACKSPACE:
      return ctrl ? extended(14) : byte(8);
    case SDLK_TAB:
      return shift ? extended(15) : ctrl ? extended(148) : byte(9);
    case SDLK_ESCAPE:
      return byte(27);

    case SDLK_HOME: return edit_key(home, ctrl);
    case SDLK_UP: return edit_key(up, ctrl);
    case SDLK_PAGEUP: return edit_key(page_up, ctrl);
    case SDLK_LEFT: return edit_key(left, ctrl);
    case SDLK_RIGHT: return edit_key(right, ctrl);
    case SDLK_END: return edit_key(end, ctrl);
    case SDLK_DOWN: return edit_key(down, ctrl);
    case SDLK_PAGEDOWN: return edit_key(page_down, ctrl);
    case SDLK_INSERT: return edit_key(insert, ctrl);
    case SDLK_DELETE: return edit_key(delete_key, ctrl);

    // The keypad: digits and the point by their text while Num Lock is on,
    // the editing keys while it is off.
    case SDLK_KP_7: return num_lock ? from_text : edit_key(home, ctrl);
    case SDLK_KP_8: return num_lock ? from_text : edit_key(up, ctrl);
    case SDLK_KP_9: return num_lock ? from_text : edit_key(page_up, ctrl);
    case SDLK_KP_4: return num_lock ? from_text : edit_key(left, ctrl);
    case SDLK_KP_6: return num_lock ? from_text : edit_key(right, ctrl);
    case SDLK_KP_1: return num_lock ? from_text : edit_key(end, ctrl);
    case SDLK_KP_2: return num_lock ? from_text : edit_key(down, ctrl);
    case SDLK_KP_3: return num_lock ? from_text : edit_key(page_down, ctrl);
    case SDLK_KP_0: return num_lock ? from_text : edit_key(insert, ctrl);
    case SDLK_KP_PERIOD: return num_lock ? from_text : edit_key(delete_key, ctrl);
    case SDLK_KP_5: return num_lock ? from_text : no_code;

    case SDLK_F1: case SDLK_F2: case SDLK_F3: case SDLK_F4: case SDLK_F5: case SDLK_F6:
    case SDLK_F7: case SDLK_F8: case SDLK_F9: case SDLK_F10: case SDLK_F11: case SDLK_F12: {
      const int n = sym <= SDLK_F10 ? static_cast<int>(sym - SDLK_F1) + 1 : static_cast<int>(sym - SDLK_F11) + 11;
      return extended(function_scan(n, shift, ctrl, alt));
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
    if (ctrl && !alt) return byte(static_cast<std::uint8_t>(letter + 1));  // Ctrl+A 1 .. Ctrl+Z 26
    if (alt && !ctrl) return extended(letter_scan[letter]);
    return ctrl ? no_code : from_text;
  }
  if (ctrl && !alt) {
    // Ctrl with the few other keys a PC keyboard gives a code for.
    switch (sym) {
      case SDLK_2: return extended(3);
      case SDLK_6: return byte(30);
      case SDLK_LEFTBRACKET: return byte(27);
      case SDLK_BACKSLASH: return byte(28);
      case SDLK_RIGHTBRACKET: return byte(29);
      case SDLK_MINUS: return byte(31);
      case SDLK_SPACE: return byte(32);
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

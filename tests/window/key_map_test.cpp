// The window's key mapping: each key and modifier state to the console's
// code, and typed text to code page 437.
#include <gtest/gtest.h>

#include "console/window/key_map.h"

namespace console::window {
namespace {

// code() builds a one-byte result and scan() an extended one, mirroring how map_key reports
// ordinary and two-byte console codes.
MappedKey code(std::uint8_t b) { return {KeyAction::code, KeyCode::byte(b)}; }
MappedKey scan(std::uint8_t s) { return {KeyAction::code, KeyCode::extended(s)}; }
// The outcomes that carry no code: nothing to send, take the character from the following text
// event, pause, and Ctrl+Break.
const MappedKey none{KeyAction::no_code, {}};
const MappedKey text{KeyAction::from_text, {}};
const MappedKey pause{KeyAction::pause, {}};
const MappedKey brk{KeyAction::ctrl_break, {}};

// Prints the action as its integer and both halves of the code, so a failing case shows exactly
// what map_key returned.
std::string describe(const MappedKey& r) {
  return "action " + std::to_string(static_cast<int>(r.action)) + " code " + std::to_string(r.code.first) + "," +
         std::to_string(r.code.second) + (r.code.two_byte ? " (two bytes)" : "");
}

TEST(WindowKeyMap, KeysToCodes) {
  struct Case {
    const char* what;
    SDL_Keycode sym;
    Uint16 mod;
    MappedKey want;
  };
  // Letters and digits without Ctrl or Alt map to from_text, so their code comes later from
  // codes_of_text; Shift does not change that. Ctrl with a letter gives its place in the alphabet
  // (A 1, G 7, M 13, Z 26), with or without Shift. Alt with a letter gives a scan code that is not
  // in alphabetical order (Q 16, A 30, Z 44, M 50). The keypad gives navigation codes with Num
  // Lock off and text with it on. Num Lock pressed with Ctrl counts as Pause only when the
  // modifier state shows Num Lock on.
  const Case cases[] = {
      {"a letter comes from its text", SDLK_a, KMOD_NONE, text},
      {"Shift with a letter too", SDLK_q, KMOD_LSHIFT, text},
      {"a digit", SDLK_5, KMOD_NONE, text},
      {"Enter", SDLK_RETURN, KMOD_NONE, code(13)},
      {"Shift+Enter", SDLK_RETURN, KMOD_RSHIFT, code(13)},
      {"keypad Enter", SDLK_KP_ENTER, KMOD_NONE, code(13)},
      {"Ctrl+Enter", SDLK_RETURN, KMOD_LCTRL, code(10)},
      {"Backspace", SDLK_BACKSPACE, KMOD_NONE, code(8)},
      {"Shift+Backspace", SDLK_BACKSPACE, KMOD_LSHIFT, code(8)},
      {"Ctrl+Backspace", SDLK_BACKSPACE, KMOD_RCTRL, scan(14)},
      {"Tab", SDLK_TAB, KMOD_NONE, code(9)},
      {"Shift+Tab", SDLK_TAB, KMOD_LSHIFT, scan(15)},
      {"Esc", SDLK_ESCAPE, KMOD_NONE, code(27)},
      {"Ctrl+A", SDLK_a, KMOD_LCTRL, code(1)},
      {"Ctrl+G", SDLK_g, KMOD_LCTRL, code(7)},
      {"Ctrl+M", SDLK_m, KMOD_RCTRL, code(13)},
      {"Ctrl+Shift+Z", SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, code(26)},
      {"Ctrl+2", SDLK_2, KMOD_LCTRL, scan(3)},
      {"Ctrl+6", SDLK_6, KMOD_LCTRL, code(30)},
      {"Ctrl+1 has no code", SDLK_1, KMOD_LCTRL, none},
      {"Ctrl+9 has no code", SDLK_9, KMOD_RCTRL, none},
      {"Alt+A", SDLK_a, KMOD_LALT, scan(30)},
      {"Alt+Q", SDLK_q, KMOD_LALT, scan(16)},
      {"Alt+M", SDLK_m, KMOD_RALT, scan(50)},
      {"Alt+Z", SDLK_z, KMOD_LALT, scan(44)},
      {"Up", SDLK_UP, KMOD_NONE, scan(72)},
      {"Down", SDLK_DOWN, KMOD_NONE, scan(80)},
      {"Left", SDLK_LEFT, KMOD_NONE, scan(75)},
      {"Right", SDLK_RIGHT, KMOD_NONE, scan(77)},
      {"Home", SDLK_HOME, KMOD_NONE, scan(71)},
      {"End", SDLK_END, KMOD_NONE, scan(79)},
      {"Page Up", SDLK_PAGEUP, KMOD_NONE, scan(73)},
      {"Page Down", SDLK_PAGEDOWN, KMOD_NONE, scan(81)},
      {"Insert", SDLK_INSERT, KMOD_NONE, scan(82)},
      {"Delete", SDLK_DELETE, KMOD_NONE, scan(83)},
      {"Ctrl+Left", SDLK_LEFT, KMOD_LCTRL, scan(115)},
      {"F1", SDLK_F1, KMOD_NONE, scan(59)},
      {"F10", SDLK_F10, KMOD_NONE, scan(68)},
      {"F11", SDLK_F11, KMOD_NONE, scan(133)},
      {"F12", SDLK_F12, KMOD_NONE, scan(134)},
      {"Shift+F1", SDLK_F1, KMOD_LSHIFT, scan(84)},
      {"Alt+F12", SDLK_F12, KMOD_LALT, scan(140)},
      {"keypad 7, Num Lock off: Home", SDLK_KP_7, KMOD_NONE, scan(71)},
      {"keypad 7, Num Lock on: its text", SDLK_KP_7, KMOD_NUM, text},
      {"keypad point, Num Lock off: Delete", SDLK_KP_PERIOD, KMOD_NONE, scan(83)},
      {"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT, none},
      {"Ctrl alone", SDLK_RCTRL, KMOD_RCTRL, none},
      {"Alt alone", SDLK_LALT, KMOD_LALT, none},
      {"Caps Lock", SDLK_CAPSLOCK, KMOD_NONE, none},
      {"Pause", SDLK_PAUSE, KMOD_NONE, pause},
      {"Shift+Pause", SDLK_PAUSE, KMOD_LSHIFT, pause},
      {"Ctrl+Pause is Ctrl+Break", SDLK_PAUSE, KMOD_LCTRL, brk},
      {"Num Lock switched on with Ctrl", SDLK_NUMLOCKCLEAR, KMOD_LCTRL | KMOD_NUM, pause},
      {"Num Lock switched off with Ctrl", SDLK_NUMLOCKCLEAR, KMOD_LCTRL, none},
      {"Num Lock switched on alone", SDLK_NUMLOCKCLEAR, KMOD_NUM, none},
  };
  // Only sym and mod are set; every other field of the key is zero.
  for (const Case& c : cases) {
    SDL_Keysym key{};
    key.sym = c.sym;
    key.mod = c.mod;
    const MappedKey got = map_key(key);
    EXPECT_EQ(got, c.want) << c.what << ": got " << describe(got) << ", want " << describe(c.want);
  }
}

TEST(WindowKeyMap, TextToCodePage437) {
  struct Case {
    const char* utf8;
    std::string codes;
  };
  // Characters with no code page 437 code are dropped rather than replaced, so the letters around
  // them still come through, and a cut-off multi-byte sequence yields no byte at all.
  const Case cases[] = {
      {"12:00", "12:00"},
      {"\xC3\xA9", "\x82"},                  // e-acute
      {"\xC3\x9F", "\xE1"},                  // sharp s
      {"\xC2\xBD", "\xAB"},                  // one half
      {"\xE2\x96\x88", "\xDB"},              // full block
      {"\xE2\x82\xAC", ""},                  // the euro sign has no code
      {"a\xF0\x9F\x98\x80" "b", "ab"},       // nor has an emoji between two letters
      {"\xC3", ""},                          // a cut-off sequence gives nothing
  };
  // The input is streamed into the failure message so the failing case can be identified.
  for (const Case& c : cases) EXPECT_EQ(codes_of_text(c.utf8), c.codes) << c.utf8;
}

}  // namespace
}  // namespace console::window

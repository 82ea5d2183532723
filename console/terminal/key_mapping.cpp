// Terminal keys to key codes.  In raw mode the terminal sends Ctrl+letter
// as 1 to 26 and Enter as 13 (nonl keeps it from becoming 10, which is
// Ctrl+J); ncurses' keypad mode decodes the escape sequences of the cursor,
// editing and function keys, and tells a lone Esc from them by a short
// wait.  The two-byte codes are the PC's scan codes.
#include "console/terminal/key_mapping.h"

#include <curses.h>

#include "console/code_page_437.h"

namespace console::terminal {

namespace {

MappedKey byte_code(std::uint8_t b) { return {KeyAction::code, KeyCode::byte(b)}; }
MappedKey scan_code(std::uint8_t scan) { return {KeyAction::code, KeyCode::extended(scan)}; }
MappedKey action(KeyAction a) { return {a, {}}; }

// F1 to F10 are scan codes 59 to 68; F11 and F12 are 133 and 134.  With
// Shift they are 84 to 93 and 135, 136; with Ctrl 94 to 103 and 137, 138.
// Terminals send Shift+F1 as F13 and Ctrl+F1 as F25.
MappedKey function_key_code(int n) {
  constexpr std::uint8_t first_of_ten[3] = {59, 84, 94};
  const int group = (n - 1) / 12;  // 0 plain, 1 Shift, 2 Ctrl
  const int f = (n - 1) % 12 + 1;
  if (f <= 10) return scan_code(static_cast<std::uint8_t>(first_of_ten[group] + f - 1));
  return scan_code(static_cast<std::uint8_t>(133 + 2 * group + (f - 11)));
}

}  // namespace

MappedKey map_key(bool function_key, std::uint32_t key, bool utf8) {
  if (function_key) {
    const int k = static_cast<int>(key);
    if (k >= KEY_F(1) && k <= KEY_F(36)) return function_key_code(k - KEY_F0);
    switch (k) {
      case KEY_ENTER: return byte_code(13);
      case KEY_BACKSPACE: return byte_code(8);
      case KEY_BTAB: return scan_code(15);
      case KEY_UP: case KEY_SR: return scan_code(72);
      case KEY_DOWN: case KEY_SF: return scan_code(80);
      case KEY_LEFT: case KEY_SLEFT: return scan_code(75);
      case KEY_RIGHT: case KEY_SRIGHT: return scan_code(77);
      case KEY_HOME: case KEY_SHOME: case KEY_A1: return scan_code(71);
      case KEY_END: case KEY_SEND: case KEY_C1: return scan_code(79);
      case KEY_PPAGE: case KEY_SPREVIOUS: case KEY_A3: return scan_code(73);
      case KEY_NPAGE: case KEY_SNEXT: case KEY_C3: return scan_code(81);
      case KEY_IC: case KEY_SIC: return scan_code(82);
      case KEY_DC: case KEY_SDC: return scan_code(83);
      case KEY_RESIZE: return action(KeyAction::resize);
      case KEY_MOUSE: return action(KeyAction::none);
      default: return action(KeyAction::no_code);  // a key the PC has no code for
    }
  }
  switch (key) {
    case 0: return scan_code(3);  // Ctrl+@ (Ctrl+2, Ctrl+Space): the PC's Ctrl+2
    case 8: case 127: return byte_code(8);  // Backspace, whichever the terminal sends
    case 28: return action(KeyAction::ctrl_break);
    case 29: return action(KeyAction::pause);
    default: break;
  }
  if (key < 128) return byte_code(static_cast<std::uint8_t>(key));
  if (!utf8) return key < 256 ? byte_code(static_cast<std::uint8_t>(key)) : action(KeyAction::no_code);
  // A character of another layout gives its code page 437 code, where it
  // has one among 128 to 255.
  if (const auto code = unicode_to_cp437(static_cast<char32_t>(key)); code && *code >= 128) return byte_code(*code);
  return action(KeyAction::no_code);
}

std::optional<MappedKey> KeyReader::key(int value) {
  if (value < 0 || value > 0xFF) {
    decoder_.reset();  // a decoded key cuts a character short
    return map_key(true, static_cast<std::uint32_t>(value), utf8_);
  }
  const auto byte = static_cast<std::uint8_t>(value);
  if (!utf8_) return map_key(false, byte, false);
  const auto character = decoder_.feed(byte);
  if (!character) return std::nullopt;
  return map_key(false, *character, true);
}

}  // namespace console::terminal

// Terminal keys to key codes.  In raw mode the terminal sends Ctrl+letter
// as 1 to 26 and Enter as 13 (nonl keeps it from becoming 10, which is
// Ctrl+J); ncurses' keypad mode decodes the escape sequences of the cursor,
// editing and function keys, and tells a lone Esc from them by a short
// wait.  The codes are the PC keyboard's (console/key_codes.h).
#include "console/terminal/key_map.h"

#include <curses.h>

#include "console/code_page_437.h"

namespace console::terminal {

namespace {

// Bytes of a terminal that are not the PC's code of their key: Ctrl+@
// (Ctrl+2, Ctrl+Space) sends the zero byte, and many terminals send DEL
// for Backspace where others send Ctrl+H.
constexpr std::uint32_t null_byte = 0;
constexpr std::uint32_t delete_byte = 127;

MappedKey byte_code(std::uint8_t b) { return {KeyAction::code, KeyCode::byte(b)}; }
MappedKey scan_code(std::uint8_t code) { return {KeyAction::code, KeyCode::extended(code)}; }
MappedKey action(KeyAction a) { return {a, {}}; }

// Terminals send Shift+F1 as F13 and Ctrl+F1 as F25: ncurses' F1 to F36
// are F1 to F12 alone, with Shift and with Ctrl.
MappedKey function_key_code(int n) {
  const auto modifier = static_cast<scan::FunctionModifier>((n - 1) / 12);  // none, shift, ctrl
  return scan_code(scan::function_key((n - 1) % 12 + 1, modifier));
}

}  // namespace

MappedKey map_key(bool function_key, std::uint32_t input, bool utf8) {
  if (function_key) {
    const int k = static_cast<int>(input);
    if (k >= KEY_F(1) && k <= KEY_F(36)) return function_key_code(k - KEY_F0);
    switch (k) {
      case KEY_ENTER: return byte_code(key::enter);
      case KEY_BACKSPACE: return byte_code(key::backspace);
      case KEY_BTAB: return scan_code(scan::shift_tab);
      case KEY_UP: case KEY_SR: return scan_code(scan::up.plain);
      case KEY_DOWN: case KEY_SF: return scan_code(scan::down.plain);
      case KEY_LEFT: case KEY_SLEFT: return scan_code(scan::left.plain);
      case KEY_RIGHT: case KEY_SRIGHT: return scan_code(scan::right.plain);
      case KEY_HOME: case KEY_SHOME: case KEY_A1: return scan_code(scan::home.plain);
      case KEY_END: case KEY_SEND: case KEY_C1: return scan_code(scan::end.plain);
      case KEY_PPAGE: case KEY_SPREVIOUS: case KEY_A3: return scan_code(scan::page_up.plain);
      case KEY_NPAGE: case KEY_SNEXT: case KEY_C3: return scan_code(scan::page_down.plain);
      case KEY_IC: case KEY_SIC: return scan_code(scan::insert.plain);
      case KEY_DC: case KEY_SDC: return scan_code(scan::delete_key.plain);
      case KEY_RESIZE: return action(KeyAction::resize);
      case KEY_MOUSE: return action(KeyAction::none);
      default: return action(KeyAction::no_code);  // a key the PC has no code for
    }
  }
  switch (input) {
    case null_byte: return scan_code(scan::ctrl_2);
    case key::backspace: case delete_byte: return byte_code(key::backspace);  // whichever the terminal sends
    case key::ctrl_backslash: return action(KeyAction::ctrl_break);
    case key::ctrl_right_bracket: return action(KeyAction::pause);
    default: break;
  }
  if (input < 128) return byte_code(static_cast<std::uint8_t>(input));
  if (!utf8) return input < 256 ? byte_code(static_cast<std::uint8_t>(input)) : action(KeyAction::no_code);
  // A character of another layout gives its code page 437 code, where it
  // has one among 128 to 255.
  if (const auto code = unicode_to_cp437(static_cast<char32_t>(input)); code && *code >= 128) return byte_code(*code);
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

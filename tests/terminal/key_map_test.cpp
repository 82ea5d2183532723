// The terminal's keys to key codes: the one-byte codes raw mode delivers,
// the two-byte scan codes of keypad mode's keys, the stand-ins for Pause
// and Ctrl+Break, and typed characters of other layouts.
#include "console/terminal/key_map.h"

#include <vector>

#include <curses.h>
#include <gtest/gtest.h>

namespace console::terminal {
namespace {

// One row of the table: key is a wgetch result, function_key tells whether it is a decoded KEY_
// value rather than a character, and utf8 whether the locale is taken as UTF-8.
struct Case {
  const char* what;
  bool function_key;
  std::uint32_t key;
  bool utf8;
  MappedKey expected;
};

// Builders for the expected results: one gives a one-byte code, two an extended code with the
// given scan byte, and only an action with an empty code.
constexpr MappedKey one(std::uint8_t b) { return {KeyAction::code, KeyCode::byte(b)}; }
constexpr MappedKey two(std::uint8_t scan) { return {KeyAction::code, KeyCode::extended(scan)}; }
constexpr MappedKey only(KeyAction a) { return {a, {}}; }

TEST(TerminalKeyMap, TerminalKeysGiveTheConsolesCodes) {
  // Both Backspace bytes, 127 and 8, come out as code 8, while Ctrl+C, Ctrl+S and Ctrl+Z arrive as
  // plain codes. F13 to F24 are read as Shift+F1 to Shift+F12, and F25 to F36 as Ctrl+F1 to
  // Ctrl+F12. The value 0xE9 gives a different code with utf8 true; with utf8 false the byte
  // passes through unchanged.
  const Case cases[] = {
      {"Enter (carriage return)", false, 13, true, one(13)},
      {"keypad Enter", true, KEY_ENTER, true, one(13)},
      {"Ctrl+J stays 10", false, 10, true, one(10)},
      {"Backspace as DEL", false, 127, true, one(8)},
      {"Backspace as ^H", false, 8, true, one(8)},
      {"Backspace decoded", true, KEY_BACKSPACE, true, one(8)},
      {"Tab", false, 9, true, one(9)},
      {"lone Esc", false, 27, true, one(27)},
      {"Ctrl+A", false, 1, true, one(1)},
      {"Ctrl+C is a key", false, 3, true, one(3)},
      {"Ctrl+S is a key", false, 19, true, one(19)},
      {"Ctrl+Z is a key", false, 26, true, one(26)},
      {"printable", false, 'e', true, one('e')},
      {"Ctrl+2 (NUL)", false, 0, true, two(3)},
      {"Shift+Tab", true, KEY_BTAB, true, two(15)},
      {"Up", true, KEY_UP, true, two(72)},
      {"Down", true, KEY_DOWN, true, two(80)},
      {"Left", true, KEY_LEFT, true, two(75)},
      {"Right", true, KEY_RIGHT, true, two(77)},
      {"Home", true, KEY_HOME, true, two(71)},
      {"End", true, KEY_END, true, two(79)},
      {"Page Up", true, KEY_PPAGE, true, two(73)},
      {"Page Down", true, KEY_NPAGE, true, two(81)},
      {"Insert", true, KEY_IC, true, two(82)},
      {"Delete", true, KEY_DC, true, two(83)},
      {"F1", true, KEY_F(1), true, two(59)},
      {"F10", true, KEY_F(10), true, two(68)},
      {"F11", true, KEY_F(11), true, two(133)},
      {"F12", true, KEY_F(12), true, two(134)},
      {"Shift+F1 (F13)", true, KEY_F(13), true, two(84)},
      {"Shift+F12 (F24)", true, KEY_F(24), true, two(136)},
      {"Ctrl+F1 (F25)", true, KEY_F(25), true, two(94)},
      {"Ctrl+F10 (F34)", true, KEY_F(34), true, two(103)},
      {"Ctrl+F12 (F36)", true, KEY_F(36), true, two(138)},
      {"a key with no code", true, KEY_F(40), true, only(KeyAction::no_code)},
      {"Ctrl+\\ stands in for Ctrl+Break", false, 28, true, only(KeyAction::ctrl_break)},
      {"Ctrl+] stands in for Pause", false, 29, true, only(KeyAction::pause)},
      {"resize is no key", true, KEY_RESIZE, true, only(KeyAction::resize)},
      {"e acute in UTF-8", false, 0xE9, true, one(0x82)},
      {"pound sign in UTF-8", false, 0xA3, true, one(0x9C)},
      {"a picture of a low code is no key", false, 0x263A, true, only(KeyAction::no_code)},
      {"a character outside the code page", false, 0x4E2D, true, only(KeyAction::no_code)},
      {"a byte of an 8-bit locale", false, 0xE9, false, one(0xE9)},
  };
  for (const Case& c : cases) {
    // Each case is checked on its own, and a failure names the case and prints both bytes of the
    // code along with its two-byte flag.
    const MappedKey got = map_key(c.function_key, c.key, c.utf8);
    EXPECT_EQ(got.action, c.expected.action) << c.what;
    EXPECT_EQ(got.code, c.expected.code) << c.what << ": got " << int(got.code.first) << "," << int(got.code.second)
                                         << (got.code.two_byte ? " (two bytes)" : "");
  }
}

// What a run of wgetch's results gives, key by key.
std::vector<MappedKey> read_keys(bool utf8, const std::vector<int>& values) {
  // One reader serves the whole run of values because it keeps a partly read UTF-8 character
  // between calls. key() gives nothing for a value that completes no key.
  KeyReader reader(utf8);
  std::vector<MappedKey> keys;
  for (int v : values)
    if (const auto key = reader.key(v)) keys.push_back(*key);
  return keys;
}

TEST(KeyReader, NoKeyIsLostForItsNeighbour) {
  // In UTF-8, a lead byte and its continuation make one code, and a lone continuation is dropped.
  // A lead followed by a non-continuation byte is dropped while the next byte is kept. A decoded
  // key arriving mid-character drops the partial character and its late continuation. In 8-bit
  // mode every byte stands for itself.
  const struct {
    const char* what;
    bool utf8;
    std::vector<int> values;
    std::vector<MappedKey> keys;
  } cases[] = {
      {"8-bit: every byte its own code", false, {0x41, 0xC3, 0xA9, 0x42}, {one(0x41), one(0xC3), one(0xA9), one(0x42)}},
      {"8-bit: bytes that are no UTF-8", false, {0x82, 0xB0, 0xFF}, {one(0x82), one(0xB0), one(0xFF)}},
      {"UTF-8: e-acute between letters", true, {0x41, 0xC3, 0xA9, 0x42}, {one(0x41), one(0x82), one(0x42)}},
      {"UTF-8: a lone continuation byte", true, {0x41, 0x82, 0x42}, {one(0x41), one(0x42)}},
      {"UTF-8: a lead cut short", true, {0xC3, 0x42, 0x43}, {one(0x42), one(0x43)}},
      {"UTF-8: a decoded key cuts a character", true, {0xC3, KEY_LEFT, 0xA9, 0x41}, {two(75), one(0x41)}},
      {"UTF-8: Ctrl+] and Ctrl+\\ stay stand-ins", true, {29, 28}, {only(KeyAction::pause), only(KeyAction::ctrl_break)}},
  };
  for (const auto& c : cases) {
    // Whole sequences are compared, so a lost, extra or reordered key fails the case.
    const std::vector<MappedKey> keys = read_keys(c.utf8, c.values);
    EXPECT_EQ(keys, c.keys) << c.what;
  }
}

}  // namespace
}  // namespace console::terminal

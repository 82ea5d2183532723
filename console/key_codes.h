// The PC keyboard's key codes as the console reads them, named once for
// every front-end's key map, the line editor and the boxes; and what a
// front-end's key map makes of one key.
//
// A key gives a one-byte code (its character, or a control code) or a
// two-byte code: a zero byte, then the key's scan code (KeyCode::extended).
#pragma once

#include <cstdint>

#include "console/keyboard.h"

namespace console {

// One-byte codes: the control codes that keys give, as ASCII numbers them.
// Ctrl with a letter gives the letter's place in the alphabet (ctrl_letter),
// so several keys share a code: Ctrl+H is Backspace, Ctrl+I is Tab, Ctrl+M
// is Enter, Ctrl+[ is Esc.
namespace key {
inline constexpr std::uint8_t bell = 7;                 // Ctrl+G
inline constexpr std::uint8_t backspace = 8;            // Backspace, Ctrl+H
inline constexpr std::uint8_t tab = 9;                  // Tab, Ctrl+I
inline constexpr std::uint8_t line_feed = 10;           // Ctrl+Enter, Ctrl+J
inline constexpr std::uint8_t vertical_tab = 11;        // Ctrl+K
inline constexpr std::uint8_t form_feed = 12;           // Ctrl+L
inline constexpr std::uint8_t enter = 13;               // Enter, Ctrl+M
inline constexpr std::uint8_t escape = 27;              // Esc, Ctrl+[
inline constexpr std::uint8_t ctrl_backslash = 28;      // Ctrl+\ (a terminal's stand-in for Ctrl+Break)
inline constexpr std::uint8_t ctrl_right_bracket = 29;  // Ctrl+] (a terminal's stand-in for Pause)
inline constexpr std::uint8_t ctrl_6 = 30;              // Ctrl+6 (Ctrl+^)
inline constexpr std::uint8_t ctrl_minus = 31;          // Ctrl+- (Ctrl+_)
inline constexpr std::uint8_t space = 32;               // the space bar, with Ctrl too

// Ctrl with the letter of index `letter` (0 for A to 25 for Z): 1 to 26.
constexpr std::uint8_t ctrl_letter(int letter) { return static_cast<std::uint8_t>(letter + 1); }
}  // namespace key

// Two-byte codes: the PC keyboard's scan codes, the second byte after the
// zero byte.
namespace scan {
inline constexpr std::uint8_t ctrl_2 = 3;           // Ctrl+2 (Ctrl+@), the PC's null key
inline constexpr std::uint8_t ctrl_backspace = 14;  // Ctrl+Backspace
inline constexpr std::uint8_t shift_tab = 15;       // Shift+Tab
inline constexpr std::uint8_t ctrl_tab = 148;       // Ctrl+Tab

// The editing and cursor keys (also the keypad's with Num Lock off): the
// code alone, and with Ctrl.  Shift changes neither.
struct EditKey {
  std::uint8_t plain;
  std::uint8_t with_ctrl;
};
inline constexpr EditKey home{71, 119};
inline constexpr EditKey up{72, 141};
inline constexpr EditKey page_up{73, 132};
inline constexpr EditKey left{75, 115};
inline constexpr EditKey right{77, 116};
inline constexpr EditKey end{79, 117};
inline constexpr EditKey down{80, 145};
inline constexpr EditKey page_down{81, 118};
inline constexpr EditKey insert{82, 146};
inline constexpr EditKey delete_key{83, 147};

// The function keys F1 to F12, alone and with one of Shift, Ctrl or Alt.
// Each group has F1 to F10 in a row from its first code, and F11 and F12
// in a row from another.
enum class FunctionModifier { none, shift, ctrl, alt };
struct FunctionKeyGroup {
  std::uint8_t f1;   // F1; F2 to F10 follow
  std::uint8_t f11;  // F11; F12 follows
};
inline constexpr FunctionKeyGroup function_key_groups[4] = {
    {59, 133},   // alone: F1 59 .. F10 68, F11 133, F12 134
    {84, 135},   // Shift: 84 .. 93, 135, 136
    {94, 137},   // Ctrl: 94 .. 103, 137, 138
    {104, 139},  // Alt: 104 .. 113, 139, 140
};
// The code of function key `n` (1 to 12) with `modifier`.
constexpr std::uint8_t function_key(int n, FunctionModifier modifier) {
  const FunctionKeyGroup& group = function_key_groups[static_cast<int>(modifier)];
  return static_cast<std::uint8_t>(n <= 10 ? group.f1 + n - 1 : group.f11 + n - 11);
}

// Alt with a letter: the letter key's own scan code, a to z.
inline constexpr std::uint8_t alt_letter[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
}  // namespace scan

// What a front-end's key map makes of one key.  The window gives code,
// no_code, from_text, pause and ctrl_break; the terminal gives code,
// no_code, pause, ctrl_break, resize and none.
enum class KeyAction {
  code,        // the key gives `code` (in the window, any text it also sends is dropped)
  no_code,     // a key press that gives no code (Shift alone, Ctrl+1); it still ends a pause
  from_text,   // the window: the code comes from the text the key sends; a press with none if it sends none
  pause,       // the Pause key (the terminal's stand-in: Ctrl+])
  ctrl_break,  // Ctrl+Break (the terminal's stand-in: Ctrl+\): the run is over
  resize,      // the terminal: it changed its size; no key
  none,        // the terminal: nothing a person pressed
};

struct MappedKey {
  KeyAction action = KeyAction::none;
  KeyCode code{};
  friend bool operator==(const MappedKey&, const MappedKey&) = default;
};

}  // namespace console

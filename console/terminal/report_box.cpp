// Answering the terminal's boxes.
#include "console/terminal/report_box.h"

namespace console::terminal {

// Only a key with a code can answer; no_code, pause, resize and the others give none.
BoxAnswer box_key(BoxState& box, const MappedKey& key) {
  if (key.action != KeyAction::code) return BoxAnswer::none;
  const KeyCode code = key.code;
  // The critical box takes only one-byte keys: Enter (13), Space, o or O press OK.
  if (box.request.critical) {
    if (!code.two_byte && (code.first == 13 || code.first == ' ' || code.first == 'o' || code.first == 'O'))
      return BoxAnswer::ok;
    return BoxAnswer::none;
  }
  if (code.two_byte) {
    // Shift+Tab, Left, Right
    if (code.second == 15 || code.second == 75 || code.second == 77) box.no_focused = !box.no_focused;
    return BoxAnswer::none;
  }
  switch (code.first) {
    case 13: case ' ': return box.no_focused ? BoxAnswer::no : BoxAnswer::yes;
    case 'y': case 'Y': return BoxAnswer::yes;
    case 'n': case 'N': return BoxAnswer::no;
    case 9: box.no_focused = !box.no_focused; return BoxAnswer::none;
    default: return BoxAnswer::none;
  }
}

// Starts with one empty line, so empty text gives one line and "a\nb\n" gives "a", "b" and an
// empty third.
std::vector<std::string> box_lines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n') lines.emplace_back();
    else lines.back() += c;
  }
  return lines;
}

}  // namespace console::terminal

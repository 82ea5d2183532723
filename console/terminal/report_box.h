// The report and the critical box as the terminal shows them: a modal box
// over the screen.  The report has Yes (the default) and No, and no
// Cancel, so Esc answers nothing; the critical box has OK.
#pragma once

#include <string>
#include <vector>

#include "console/terminal/key_mapping.h"

namespace console::terminal {

struct BoxRequest {
  bool critical = false;  // OK only, else Yes and No
  std::string caption;
  std::string text;  // lines separated by line feeds
};

struct BoxState {
  BoxRequest request;
  bool no_focused = false;  // Yes has the focus first
};

enum class BoxAnswer { none, yes, no, ok };

// A key at the box: Enter or Space presses the focused button, Y and N
// answer at once, Tab, Shift+Tab and the left and right arrows move the
// focus.  At the critical box Enter, Space and O press OK.
BoxAnswer box_key(BoxState& box, const MappedKey& key);

// The text's lines, split at line feeds.
std::vector<std::string> box_lines(const std::string& text);

}  // namespace console::terminal

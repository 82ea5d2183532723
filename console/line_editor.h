// read_value: the line editor every front-end reads through.  It echoes
// each key, handles Backspace and TAB, tests the whole line after every
// key against its target's kind (console/number_line.h) and takes back at
// once a byte that would make the line invalid.
#pragma once

#include <atomic>
#include <string>

#include "console/keyboard.h"
#include "console/number_line.h"
#include "console/screen.h"
#include "radiation/numeric.h"

namespace console {

class LineEditor {
 public:
  LineEditor(Screen& screen, KeyboardStore& keyboard, const std::atomic<bool>& stop_request);

  // One read.  Returns on Enter, or at once when stop_request is raised.
  void read_value(radiation::Value& target);
  void read_value(std::string& target);

 private:
  Screen& screen_;
  KeyboardStore& keyboard_;
  const std::atomic<bool>& stop_request_;
};

}  // namespace console

// read_value: the line editor every front-end reads through.  It echoes
// each key, handles Backspace and TAB, tests the whole line after every
// key against the target's rules and takes back at once a byte that would
// make the line invalid.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

#include "console/keyboard.h"
#include "console/screen.h"
#include "radiation/numeric.h"

namespace console {

enum class TargetKind { number, text };

// The value text of a line (the quoted-line and comma rules), or nothing
// when the line is invalid for either kind of target.
std::optional<std::string_view> value_text_of(std::string_view line);
// Whether a value text follows the number grammar and passes the range and
// length test.
bool is_valid_number_text(std::string_view value_text);
// Whether the whole line is valid for a target of this kind.
bool line_is_valid(std::string_view line, TargetKind kind);
// The value that a valid number line stores.
radiation::Value number_value_of_line(std::string_view line);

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

// The report and the critical box as every front-end answers them, and
// their hand-over from the routine's thread to the thread that shows them.
// The report has Yes (the default, with the focus when it opens) and No,
// and no Cancel, so Esc answers nothing; the critical box has OK.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/keyboard.h"
#include "console/platform.h"

namespace console {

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

// A key code at the box: Enter or Space presses the focused button, Y and
// N answer at once, Tab, Shift+Tab and the arrow keys move the focus.  At
// the critical box Enter, Space, Esc and O press OK.
BoxAnswer box_key(BoxState& box, KeyCode code);

// The text's lines, split at line feeds.
std::vector<std::string> box_lines(const std::string& text);

// The buttons left to right, as every front-end labels them, with a gap
// between two; and what pressing each answers.
struct BoxButton {
  std::string_view label;
  BoxAnswer answer;
};
std::span<const BoxButton> box_buttons(const BoxState& box);
inline constexpr std::string_view box_button_gap = "   ";
bool box_button_focused(const BoxState& box, std::size_t index);
// The width of the button row, in characters.
std::size_t box_buttons_width(const BoxState& box);

// What the platform's report gives back for a box's answer.
ReportAnswer report_answer(BoxAnswer answer);

// The routine's thread asks for a box and waits; the thread that shows the
// boxes takes it, shows it and answers it.
class BoxHandover {
 public:
  // `wake` tells the showing thread that a box waits; false when it cannot,
  // and then a box not yet taken counts as not shown.  None when the
  // showing thread looks by itself.
  explicit BoxHandover(std::function<bool()> wake = {}) : wake_(std::move(wake)) {}

  // The routine's thread: hands the box over and waits for its answer.
  ReportAnswer ask(BoxRequest request);
  // The showing thread: the box asked for and not taken yet, if any.
  std::optional<BoxRequest> take();
  // Answers the box asked for, taken or not (nothing when none is).
  void answer(ReportAnswer answer);
  // Nobody can answer any more (the terminal has hung up): the box asked
  // for, and every later one, is answered No.
  void gone();

 private:
  std::function<bool()> wake_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<BoxRequest> request_;
  bool taken_ = false;
  std::optional<ReportAnswer> answer_;
  bool gone_ = false;
};

}  // namespace console

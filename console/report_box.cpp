// Answering the boxes, and handing them over between threads.
#include "console/report_box.h"

#include "console/key_codes.h"

namespace console {

namespace {

constexpr BoxButton report_buttons[] = {{"< Yes >", BoxAnswer::yes}, {"< No >", BoxAnswer::no}};
constexpr BoxButton critical_buttons[] = {{"< OK >", BoxAnswer::ok}};

}  // namespace

// Two-byte codes never answer the critical box, and Esc at the report falls to the default case
// and answers nothing.
BoxAnswer box_key(BoxState& box, KeyCode code) {
  if (box.request.critical) {
    if (!code.two_byte && (code.first == key::enter || code.first == key::space || code.first == key::escape ||
                           code.first == 'o' || code.first == 'O'))
      return BoxAnswer::ok;
    return BoxAnswer::none;
  }
  if (code.two_byte) {
    // Two buttons: every move of the focus goes to the other one.
    if (code.second == scan::shift_tab || code.second == scan::up.plain || code.second == scan::left.plain ||
        code.second == scan::right.plain || code.second == scan::down.plain)
      box.no_focused = !box.no_focused;
    return BoxAnswer::none;
  }
  switch (code.first) {
    case key::enter: case key::space: return box.no_focused ? BoxAnswer::no : BoxAnswer::yes;
    case 'y': case 'Y': return BoxAnswer::yes;
    case 'n': case 'N': return BoxAnswer::no;
    case key::tab: box.no_focused = !box.no_focused; return BoxAnswer::none;
    default: return BoxAnswer::none;
  }
}

// The list starts with one empty line, so empty text gives one empty line and a trailing line feed
// adds an empty last line; "a\nb" gives "a" and "b".
std::vector<std::string> box_lines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n') lines.emplace_back();
    else lines.back() += c;
  }
  return lines;
}

std::span<const BoxButton> box_buttons(const BoxState& box) {
  if (box.request.critical) return critical_buttons;
  return report_buttons;
}

bool box_button_focused(const BoxState& box, std::size_t index) {
  // The critical box's one button always has the focus; at the report index 1 is No.
  return box.request.critical || (index == 1) == box.no_focused;
}

// The gap comes only between two buttons: the report's row is 7 + 3 + 6 = 16 characters, the
// critical box's 6.
std::size_t box_buttons_width(const BoxState& box) {
  std::size_t width = 0;
  for (const BoxButton& button : box_buttons(box)) width += (width == 0 ? 0 : box_button_gap.size()) + button.label.size();
  return width;
}

// OK and none both give Yes, since only No counts as a refusal.
ReportAnswer report_answer(BoxAnswer answer) { return answer == BoxAnswer::no ? ReportAnswer::no : ReportAnswer::yes; }

ReportAnswer BoxHandover::ask(BoxRequest request) {
  std::unique_lock lock(mutex_);
  // After gone() no later box is shown.
  if (gone_) return ReportAnswer::no;
  request_ = std::move(request);
  taken_ = false;
  answer_.reset();
  if (wake_) {
    // The guard is let go around wake_, so the showing thread can call take() or answer() while
    // woken.
    lock.unlock();
    const bool woken = wake_();
    lock.lock();
    // If wake_ fails and the box was neither taken nor answered, it counts as not shown.
    if (!woken && !taken_ && !answer_) {
      request_.reset();
      return ReportAnswer::not_shown;
    }
  }
  changed_.wait(lock, [this] { return answer_.has_value(); });
  const ReportAnswer a = *answer_;
  request_.reset();
  answer_.reset();
  return a;
}

std::optional<BoxRequest> BoxHandover::take() {
  std::lock_guard lock(mutex_);
  // A box is handed out once, and not after its answer.
  if (!request_ || taken_ || answer_) return std::nullopt;
  std::optional<BoxRequest> request = request_;  // a copy that fails leaves it to be taken
  taken_ = true;
  return request;
}

void BoxHandover::answer(ReportAnswer a) {
  {
    std::lock_guard lock(mutex_);
    // The first answer wins; with no box asked for, nothing happens.
    if (!request_ || answer_) return;
    answer_ = a;
  }
  changed_.notify_all();
}

void BoxHandover::gone() {
  {
    std::lock_guard lock(mutex_);
    gone_ = true;
    // A box still waiting is answered No, which wakes its asker.
    if (request_ && !answer_) answer_ = ReportAnswer::no;
  }
  changed_.notify_all();
}

}  // namespace console

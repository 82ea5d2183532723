// The scripted platform and the run driver for tests.
#include "support/scripted_platform.h"

#include "console/start.h"

namespace console {

// Answers join the back of the queue under the lock. The notify comes after the lock is released,
// so a show_report that is already waiting wakes, finds the queue non-empty and takes the front
// answer.
void ScriptedPlatform::script(std::initializer_list<ReportAnswer> answers) {
  {
    std::lock_guard lock(mutex_);
    answers_.insert(answers_.end(), answers.begin(), answers.end());
  }
  changed_.notify_all();
}

void ScriptedPlatform::answer(ReportAnswer a) { script({a}); }

// This only sets the flag. A show_report that is waiting sees its predicate turn true on the
// notify, and later reports never wait at all.
void ScriptedPlatform::answer_no_from_now_on() {
  {
    std::lock_guard lock(mutex_);
    no_from_now_on_ = true;
  }
  changed_.notify_all();
}

ReportAnswer ScriptedPlatform::show_report(const std::string& caption, const std::string& text) {
  // The box is recorded and showing_ is raised before the wait, and the notify lets
  // wait_for_reports and report_showing see the report while its answer is awaited.
  std::unique_lock lock(mutex_);
  reports_.push_back({caption, text});
  showing_ = true;
  changed_.notify_all();
  const bool answered =
      changed_.wait_for(lock, answer_timeout, [this] { return !answers_.empty() || no_from_now_on_; });
  // A queued answer wins even when the flag is also set. With no answer queued, answered being
  // true means the flag woke the wait, giving no; false means the time-out ran out, giving
  // not_shown.
  ReportAnswer a = ReportAnswer::not_shown;
  if (!answers_.empty()) {
    a = answers_.front();
    answers_.pop_front();
  } else if (answered) {
    a = ReportAnswer::no;
  }
  showing_ = false;
  changed_.notify_all();
  return a;
}

void ScriptedPlatform::show_critical(const std::string& caption, const std::string& text) {
  std::lock_guard lock(mutex_);
  critical_.push_back({caption, text});
}

void ScriptedPlatform::end_process() {
  {
    std::lock_guard lock(mutex_);
    // ended_ is set before the throw, so process_ended() already reads true once ProcessEnded has
    // unwound the run's thread.
    ended_ = true;
  }
  changed_.notify_all();
  throw ProcessEnded{};
}

std::vector<ScriptedPlatform::Box> ScriptedPlatform::reports() const {
  // A copy is returned under the lock, because the run's thread may be appending while the test
  // reads.
  std::lock_guard lock(mutex_);
  return reports_;
}

std::vector<ScriptedPlatform::Box> ScriptedPlatform::critical_boxes() const {
  std::lock_guard lock(mutex_);
  return critical_;
}

bool ScriptedPlatform::process_ended() const {
  std::lock_guard lock(mutex_);
  return ended_;
}

bool ScriptedPlatform::report_showing() const {
  std::lock_guard lock(mutex_);
  return showing_;
}

bool ScriptedPlatform::wait_for_reports(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return reports_.size() >= count; });
}

ScriptedRun::ScriptedRun(Routine routine) : routine_(routine) {}

ScriptedRun::~ScriptedRun() {
  if (!thread_.joinable()) return;
  if (!ended()) {
    // A report shown now, or one whose check had passed before the stop
    // and that is shown just after it, must not wait for its time-out.
    console.request_stop();
    platform.answer_no_from_now_on();
  }
  thread_.join();
}

void ScriptedRun::start() {
  thread_ = std::thread([this] {
    // outcome stays empty when console.run itself throws ProcessEnded, so wait_for_end then gives
    // nothing. If end_when_over throws instead, the outcome already returned by run is kept.
    std::optional<TextConsole::Outcome> outcome;
    try {
      outcome = console.run(routine_);
      end_when_over(console);  // what a front-end does once the run is over
    } catch (const ProcessEnded&) {
    }
    {
      std::lock_guard lock(mutex_);
      done_ = true;
      outcome_ = outcome;
    }
    changed_.notify_all();
  });
}

void ScriptedRun::type(std::string_view keys) {
  for (const char c : keys) {
    // A full keyboard store makes each key wait here. Once the run has ended, the key is pressed
    // anyway rather than waiting forever. The uint8 cast turns characters above 127 into codes 128
    // to 255 instead of negative values.
    while (console.keyboard().size() >= KeyboardStore::capacity && !ended()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    console.key_press(KeyCode::byte(static_cast<std::uint8_t>(c)));
  }
}

bool ScriptedRun::wait_for_screen(const std::function<bool(const ScreenImage&)>& condition,
                                  std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition(console.screen().snapshot())) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool ScriptedRun::wait_for_read(std::chrono::milliseconds timeout) const {
  return wait_for_screen(
      [this](const ScreenImage& image) { return image.text_cursor_visible && console.keyboard().size() == 0; },
      timeout);
}

bool ScriptedRun::wait_for_row(int row_number, std::string_view text, std::chrono::milliseconds timeout) const {
  return wait_for_screen(
      [&](const ScreenImage& image) { return image.row_codes(row_number).starts_with(text); }, timeout);
}

std::optional<TextConsole::Outcome> ScriptedRun::wait_for_end(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, timeout, [this] { return done_; });
  // outcome_ is returned even after a time-out, so a run that has not finished gives nothing.
  return outcome_;
}

bool ScriptedRun::ended() const {
  std::lock_guard lock(mutex_);
  return done_;
}

std::string ScriptedRun::row(int row_number) const {
  std::string codes = console.screen().snapshot().row_codes(row_number);
  // On a row of all spaces, find_last_not_of gives npos. npos plus one wraps to 0, so the whole
  // row is erased and the result is an empty string.
  codes.erase(codes.find_last_not_of(' ') + 1);
  return codes;
}

}  // namespace console

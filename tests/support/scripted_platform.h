// A platform for tests of the real console: each report is recorded and
// answered from a script, each critical box is recorded, and ending the
// process throws ProcessEnded so a test sees it.  ScriptedRun drives a
// whole run through the TextConsole: the routine on a thread of its own,
// keys typed from the test's thread, the screen inspected after.  (To
// drive the routine with no console at all, use scripted_console.h.)
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console/platform.h"
#include "console/text_console.h"

namespace console {

// Thrown by ScriptedPlatform::end_process(): the process would end here
// with exit code 0.
struct ProcessEnded {};

class ScriptedPlatform final : public Platform {
 public:
  struct Box {
    std::string caption;
    std::string text;
  };

  // How long a report waits for an answer when the script has none left
  // before it gives up and answers not_shown (a test that forgot one).
  static constexpr std::chrono::seconds answer_timeout{10};

  // Answers for the reports to come, in order.  A report that finds the
  // script empty waits until answer() gives one.
  void script(std::initializer_list<ReportAnswer> answers);
  void answer(ReportAnswer a);
  // From now on every report, the one shown now included, is answered No
  // once the scripted answers are used up, without waiting.
  void answer_no_from_now_on();

  ReportAnswer show_report(const std::string& caption, const std::string& text) override;
  void show_critical(const std::string& caption, const std::string& text) override;
  [[noreturn]] void end_process() override;

  std::vector<Box> reports() const;
  std::vector<Box> critical_boxes() const;
  bool process_ended() const;
  // True while a report is shown, waiting for its answer.
  bool report_showing() const;
  // Waits until `count` reports have been shown (false on time-out).
  bool wait_for_reports(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::deque<ReportAnswer> answers_;
  std::vector<Box> reports_;
  std::vector<Box> critical_;
  bool showing_ = false;
  bool ended_ = false;
  bool no_from_now_on_ = false;
};

// One run of a routine on a TextConsole with a ScriptedPlatform, the way a
// front-end runs it: the routine on its own thread, then the process
// ended once the run is over.
class ScriptedRun {
 public:
  explicit ScriptedRun(Routine routine = radiation::run_routine);
  ~ScriptedRun();  // stops a run still going and joins its thread

  ScriptedPlatform platform;
  TextConsole console{platform};

  void start();

  // A person typing: one key press per byte, each waiting while 15 codes
  // wait, so none is lost (before start(), type at most 15).
  void type(std::string_view keys);
  void press(KeyCode code) { console.key_press(code); }
  // Shift, Ctrl or Alt alone: a press with no code.
  void press_modifier() { console.key_press(std::nullopt); }

  // Waits for the condition on the screen; false on time-out.
  bool wait_for_screen(const std::function<bool(const ScreenImage&)>& condition,
                       std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  // Waits until the routine waits in a read with the keyboard store empty.
  bool wait_for_read(std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  // Waits until the row shows `text` from column 1 (the rest of the row
  // may hold anything).
  bool wait_for_row(int row, std::string_view text,
                    std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

  // Waits for the run to end: the outcome, or nothing when the process was
  // ended without one (a critical box) or the run did not end in time.
  std::optional<TextConsole::Outcome> wait_for_end(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  bool ended() const;

  // The rows' codes as text, each with trailing spaces cut off.
  std::string row(int row) const;

 private:
  Routine routine_;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool done_ = false;
  std::optional<TextConsole::Outcome> outcome_;
};

}  // namespace console

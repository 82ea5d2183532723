// The text console: the Console the routine is handed, made of the screen,
// the keyboard store, the line editor and the console's control of a run
// (the pending error, statement_check, the error report, the closing
// prompt, the Pause key, Ctrl+Break and the shut-down).  Platform-free: a
// front-end feeds it key presses and actions, shows its screen and its
// reports, and ends the process.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "console/keyboard.h"
#include "console/line_editor.h"
#include "console/platform.h"
#include "console/screen.h"
#include "radiation/console_port.h"

namespace console {

// The routine a console runs: app/main.cpp hands the calculation routine
// to the front-end it picks, tests hand their own.
using Routine = void (*)(radiation::Console&);

// The report's text and caption, byte for byte.
std::string error_message(std::int32_t number);
std::string report_text(std::uint32_t statement_number, std::int32_t error_number);
std::string report_caption(std::int32_t error_number);

// Where the console ran out of memory: the N of the caption "Critical
// Error #N" over "Out of memory".
enum class CriticalPlace : std::int32_t {
  read_value = 1,      // read_value: its working copies of the screen, its line
  per_run_values = 2,  // the routine's per-run values, made before its first console call
  texts = 3,           // the texts the routine's statements make and release
  printing = 4,        // print_text, print_number, end_line
  report = 5,          // the error report's caption and text
  closing_prompt = 6,  // end_program
};
inline constexpr std::int32_t critical_place_count = 6;
std::string critical_caption(CriticalPlace place);
inline const char* const out_of_memory_text = "Out of memory";

class TextConsole final : public radiation::Console {
 public:
  // `readers`: whether a display looks at the screen from another thread.
  explicit TextConsole(Platform& platform, ScreenReaders readers = ScreenReaders::other_threads);

  // --- radiation::Console, on the routine's thread ---
  void print_text(std::string_view text) override;
  void print_number(radiation::Value v) override;
  void end_line() override;
  void read_value(radiation::Value& target) override;
  void read_value(std::string& target) override;
  void statement_check(std::uint32_t statement_number) override;
  [[noreturn]] void halt_routine() override;
  [[noreturn]] void end_program() override;
  void post_error(std::int32_t number) override;
  bool error_pending() const override;

  // --- for the front-end, from any thread ---
  Platform& platform() { return platform_; }
  Screen& screen() { return screen_; }
  KeyboardStore& keyboard() { return keyboard_; }
  const Screen& screen() const { return screen_; }
  const KeyboardStore& keyboard() const { return keyboard_; }

  // A key press by a person, with its code or with none (Shift, Ctrl or Alt
  // alone).  While suspended it only ends the suspension and is discarded;
  // otherwise its code goes into the store, lost while 15 codes wait.
  void key_press(std::optional<KeyCode> code);
  // The keys of a stream: read on the routine's thread whenever it needs a
  // key and none waits.  The end of the stream, reached once every code
  // before it has been used, acts as closing the window.  Set before run().
  void take_keys_from(KeySource& source);
  // The Pause key: the suspend request, and event_flag.
  void pause_key();
  // Ctrl+Break, or the window closed: starts the shut-down.
  void request_stop();

  bool suspended() const { return suspend_request_.load(std::memory_order_acquire); }
  bool shutdown_started() const { return shutdown_started_.load(std::memory_order_acquire); }
  bool routine_halted() const { return routine_halted_.load(std::memory_order_acquire); }
  // Blocks until the shut-down has started and the routine has halted.
  void wait_for_end();

  // Why a run ended.
  enum class Outcome { closing_prompt, answered_no, stopped, critical };
  // Runs the routine on the calling thread until it halts, and gives the
  // outcome; the front-end then ends the process.  A routine that returns
  // counts as halted by a stop.  Exhausted memory never comes back here:
  // the critical box is shown and Platform::end_process() is called.
  Outcome run(Routine routine);

 private:
  void start_shutdown();
  void show_report(std::uint32_t statement_number);
  [[noreturn]] void critical_error(CriticalPlace place);
  template <class Operation>
  void guarded(CriticalPlace place, Operation&& operation);

  Platform& platform_;
  Screen screen_;
  KeyboardStore keyboard_;
  LineEditor editor_;

  std::int32_t pending_error_ = 0;  // the routine's thread alone
  bool routine_started_ = false;    // the routine's thread alone: it has called the console
  // Made up front, so a critical box needs no memory to be worded.
  std::array<std::string, critical_place_count> critical_captions_;
  std::atomic<bool> suspend_request_{false};
  std::atomic<bool> shutdown_started_{false};
  std::atomic<bool> routine_halted_{false};
  Outcome outcome_ = Outcome::stopped;
  std::mutex end_mutex_;
  std::condition_variable end_changed_;
};

}  // namespace console

// The console's control of a run: the pending error, statement_check and
// the error report, the closing prompt, the Pause key, the stop request and
// the shut-down, and the critical box for exhausted memory.
#include "console/text_console.h"

#include <chrono>
#include <cstdlib>
#include <new>
#include <thread>

namespace console {

std::string error_message(std::int32_t number) {
  switch (number) {
    case radiation::illegal_function_call: return "Illegal function call";
    case radiation::overflow_error: return "Overflow";
    case radiation::subscript_out_of_range: return "Subscript out of range";
    default: return "Unprintable error";
  }
}

// Both numbers are written unsigned, with no padding: "Line:19".
std::string report_text(std::uint32_t statement_number, std::int32_t error_number) {
  return "Line:" + std::to_string(statement_number) + "\n" + error_message(error_number) + "\nContinue?";
}

std::string report_caption(std::int32_t error_number) {
  return "Unhandled Error #" + std::to_string(static_cast<std::uint32_t>(error_number));
}

std::string critical_caption(CriticalPlace place) {
  return "Critical Error #" + std::to_string(static_cast<std::int32_t>(place));
}

TextConsole::TextConsole(Platform& platform, ScreenReaders readers)
    : platform_(platform), screen_(readers), editor_(screen_, keyboard_, stop_request_) {
  for (std::int32_t n = 1; n <= critical_place_count; ++n) {
    critical_captions_[static_cast<std::size_t>(n - 1)] = critical_caption(static_cast<CriticalPlace>(n));
  }
}

// --- the routine's operations ---

// A console operation: memory running out inside it is critical.
template <class Operation>
void TextConsole::guarded(CriticalPlace place, Operation&& operation) {
  routine_started_ = true;
  try {
    operation();
  } catch (const std::bad_alloc&) {
    critical_error(place);
  }
}

void TextConsole::print_text(std::string_view text) {
  guarded(CriticalPlace::printing, [&] { screen_.print_text(text, false); });
}

void TextConsole::print_number(radiation::Value v) {
  guarded(CriticalPlace::printing, [&] { screen_.print_number(v); });
}

void TextConsole::end_line() {
  guarded(CriticalPlace::printing, [&] { screen_.end_line(); });
}

void TextConsole::read_value(radiation::Value& target) {
  guarded(CriticalPlace::read_value, [&] { editor_.read_value(target); });
}

void TextConsole::read_value(std::string& target) {
  guarded(CriticalPlace::read_value, [&] { editor_.read_value(target); });
}

void TextConsole::post_error(std::int32_t number) {
  routine_started_ = true;
  if (pending_error_ != 0) return;  // the first error stays until it is reported
  pending_error_ = number < 1 ? radiation::illegal_function_call : number;
  event_flag_.store(true, std::memory_order_release);
}

bool TextConsole::error_pending() const { return pending_error_ != 0; }

void TextConsole::statement_check(std::uint32_t statement_number) {
  routine_started_ = true;
  // The clear and the looks at the requests below, like the requests' own
  // writes (the request, then event_flag), are sequentially consistent: a
  // request made while event_flag is cleared is either seen below or leaves
  // event_flag raised for the next check.  With release and acquire alone
  // the clear could overwrite the raise while the look still missed the
  // request, and a Pause or a stop would wait for a later event.
  event_flag_.store(false, std::memory_order_seq_cst);
  const auto stop = [this] { return stop_request_.load(std::memory_order_seq_cst); };
  // A stop wins over the suspension and over a pending error.
  while (suspend_request_.load(std::memory_order_seq_cst) || stop()) {
    if (stop()) halt_routine();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (pending_error_ != 0) show_report(statement_number);
}

void TextConsole::show_report(std::uint32_t statement_number) {
  std::string caption;
  std::string text;
  try {
    caption = report_caption(pending_error_);
    text = report_text(statement_number, pending_error_);
  } catch (const std::bad_alloc&) {
    critical_error(CriticalPlace::report);
  }
  // The routine's thread waits here; the screen stays live and keys typed
  // meanwhile go on reaching the keyboard store.
  if (platform_.show_report(caption, text) == ReportAnswer::no) {
    outcome_ = Outcome::answered_no;
    start_shutdown();
    halt_routine();
  }
  // Yes, Enter, or a box that could not be shown: on with the next statement.
  pending_error_ = 0;
}

void TextConsole::halt_routine() { throw radiation::RoutineHalted{}; }

void TextConsole::end_program() {
  routine_started_ = true;
  try {
    // The view becomes row 25 alone; its line end clears that row and
    // leaves rows 1 to 24 as they are.
    screen_.modify([](ScreenImage& image) {
      image.set_view(screen_rows, screen_rows);
      image.cursor_row = screen_rows;
      image.cursor_column = 1;
      image.cursor_held = false;
      image.text_cursor_visible = false;
    });
    screen_.end_line();
    screen_.print_text("Press any key to continue", false);
  } catch (const std::bad_alloc&) {
    critical_error(CriticalPlace::closing_prompt);
  }
  // Keys typed before the prompt was shown do not answer it.
  keyboard_.clear();
  // A key that comes after a stop request does not answer it: the stop
  // came first, as in a read.
  if (keyboard_.pop_waiting([this] { return stop_request(); }) && !stop_request()) {
    outcome_ = Outcome::closing_prompt;
    start_shutdown();
  }
  halt_routine();
}

// --- the front-end's side ---

void TextConsole::key_press(std::optional<KeyCode> code) {
  // While suspended, any key press only ends the suspension.
  bool was_suspended = true;
  if (suspend_request_.compare_exchange_strong(was_suspended, false, std::memory_order_acq_rel)) return;
  if (code) keyboard_.push(*code);
}

void TextConsole::take_keys_from(KeySource& source) {
  keyboard_.set_source(&source, [this] { request_stop(); });
}

// The request first, then event_flag, both sequentially consistent (see
// statement_check).
void TextConsole::pause_key() {
  suspend_request_.store(true, std::memory_order_seq_cst);
  event_flag_.store(true, std::memory_order_seq_cst);
}

void TextConsole::request_stop() { start_shutdown(); }

void TextConsole::start_shutdown() {
  shutdown_started_.store(true, std::memory_order_release);
  stop_request_.store(true, std::memory_order_seq_cst);
  event_flag_.store(true, std::memory_order_seq_cst);
  keyboard_.wake();
  { std::lock_guard lock(end_mutex_); }  // orders the flags before a waiter's check
  end_changed_.notify_all();
}

void TextConsole::wait_for_end() {
  std::unique_lock lock(end_mutex_);
  end_changed_.wait(lock, [this] { return shutdown_started() && routine_halted(); });
}

TextConsole::Outcome TextConsole::run(Routine routine) {
  try {
    routine(*this);
    start_shutdown();  // only a routine of a test returns
  } catch (const radiation::RoutineHalted&) {
  } catch (const std::bad_alloc&) {
    // The routine's own memory: its per-run values, made before it first
    // calls the console, or later the texts its statements make.
    critical_error(routine_started_ ? CriticalPlace::texts : CriticalPlace::per_run_values);
  }
  {
    std::lock_guard lock(end_mutex_);
    routine_halted_.store(true, std::memory_order_release);
  }
  end_changed_.notify_all();
  return outcome_;
}

// Ends the process at once: no closing prompt, no wait for the routine.
// The caption was worded at start; the platform's box may still fail.
void TextConsole::critical_error(CriticalPlace place) {
  try {
    platform_.show_critical(critical_captions_[static_cast<std::size_t>(place) - 1], out_of_memory_text);
  } catch (const std::bad_alloc&) {
  }
  platform_.end_process();
  std::_Exit(0);  // a platform's end_process never returns; this is only its backstop
}

}  // namespace console

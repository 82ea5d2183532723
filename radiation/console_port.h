// The console as the routine sees it: the operations it calls and the two
// flags it reads.  The routine is handed one Console and touches nothing
// else of the console; tests hand it a scripted one.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "radiation/numeric.h"

namespace radiation {

// Thrown by halt_routine() to unwind the routine's thread to its entry.
// Used for nothing else; only the routine's entry catches it.
struct RoutineHalted {};

class Console : public ErrorSink {
 public:
  // The check after a statement: one acquire load (a plain load on x86-64).
  bool event_flag() const { return event_flag_.load(std::memory_order_acquire); }
  // Looked at by the routine right after each read.
  bool stop_request() const { return stop_request_.load(std::memory_order_acquire); }

  // Shows the text at the cursor; the routine never asks for a line end.
  virtual void print_text(std::string_view text) = 0;
  // The number form of v and one space, on a new row first if it won't fit.
  virtual void print_number(Value v) = 0;
  // The cursor to column 1 of the next row, scrolling when needed.
  virtual void end_line() = 0;
  // One typed line into a number or a text.  Returns on Enter with the line
  // ended, or at once, line not ended, when stop_request is raised.
  virtual void read_value(Value& target) = 0;
  virtual void read_value(std::string& target) = 0;
  // Between statements, while event_flag is set: clears it, waits while
  // suspended, halts on a stop request, reports a pending error.
  virtual void statement_check(std::uint32_t statement_number) = 0;
  // Tells the console the routine has halted; never returns.
  [[noreturn]] virtual void halt_routine() = 0;
  // The closing prompt and the end of the run; never returns.
  [[noreturn]] virtual void end_program() = 0;

 protected:
  ~Console() = default;

  // Written by the console (release), read by the routine (acquire).
  std::atomic<bool> event_flag_{false};
  std::atomic<bool> stop_request_{false};
};

// The routine: statements 1 to 57 on the given console.  It
// makes the floating-point set-up of its thread first.  It never returns:
// every run ends inside a console operation (by RoutineHalted).
[[noreturn]] void run_routine(Console& console);

}  // namespace radiation

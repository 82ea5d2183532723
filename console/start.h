// What every front-end does to run: the routine on a thread of its own,
// the front-end's own work meanwhile, and the end of the process once the
// run is over; and the end of a start that failed.  A failure before the
// routine's thread runs (no memory, no thread, no descriptor) is one line
// on standard error and exit code 1, never an abort with a core file; from
// the routine's first statement on, exhausted memory is the console's
// critical report.
#pragma once

#include <cerrno>
#include <new>
#include <system_error>

#include "console/platform.h"
#include "console/text_console.h"

namespace console {

// One line on standard error: "radiation: ", `what`, ": " and the C
// library's text for `error_number`.  False when it could not be written;
// nothing more is tried then.  Needs no memory.
bool report_failure(const char* what, int error_number);

// "radiation: cannot start: <reason>" on standard error, then exit code 1
// at once (no static destructors, no abort).
[[noreturn]] void cannot_start(int error_number);

// Until the routine's thread runs, memory may be so short that the C++
// runtime cannot even make the std::bad_alloc to throw; it then calls
// std::terminate with no exception, which this turns into cannot_start
// with ENOMEM.  Any other termination takes its usual course.  Once is
// enough; starting() calls it.
void watch_start();

// Runs `start`; when it fails for want of memory (std::bad_alloc) or of a
// resource (std::system_error: a thread, a descriptor), `opened` (the
// platform of a front-end that has changed something, if any) puts back
// what it changed and the process ends as cannot_start says.
template <class Start>
void starting(Start&& start, Platform* opened = nullptr) {
  watch_start();
  int error_number = 0;
  try {
    start();
    return;
  } catch (const std::bad_alloc&) {
    error_number = ENOMEM;
  } catch (const std::system_error& failure) {
    // The errors thrown here (std::thread, eventfd) carry an errno; its text
    // needs no memory, unlike the error code's message().
    error_number = failure.code().value();
  }
  if (opened != nullptr) opened->restore();
  cannot_start(error_number);
}

// Starts console.run(routine) on a thread of its own, detached.  When the
// thread cannot start, the console's platform puts back what it changed
// and the process ends as cannot_start says.
void start_routine_thread(TextConsole& console, Routine routine);

// Waits until the run is over (the shut-down has started and the routine
// has halted), then ends the process through the console's platform.
[[noreturn]] void end_when_over(TextConsole& console);

// A front-end's run, the same for each: the routine's thread started, then
// `serve`, the front-end's own work on the calling thread while the run
// goes on (its loop of events or keys), and once it returns and the run is
// over, the end of the process.
template <class Serve>
[[noreturn]] void run_to_end(TextConsole& console, Routine routine, Serve&& serve) {
  start_routine_thread(console, routine);
  serve();
  end_when_over(console);
}

}  // namespace console

// The run of every front-end, and the end of a start that failed.
#include "console/start.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>

namespace console {

namespace {

// What the terminate handler looks at, which takes no argument: whether
// the start is over, and the runtime's own handler to pass on to.
std::atomic<bool> routine_thread_running{false};
std::atomic<std::terminate_handler> runtime_handler{nullptr};

[[noreturn]] void on_terminate() {
  if (!routine_thread_running.load() && !std::current_exception()) cannot_start(ENOMEM);
  if (const std::terminate_handler handler = runtime_handler.load()) handler();
  std::abort();  // what std::terminate does with no handler
}

}  // namespace

void watch_start() {
  static std::once_flag once;
  std::call_once(once, [] { runtime_handler.store(std::set_terminate(on_terminate)); });
}

bool report_failure(const char* what, int error_number) {
  char line[256];
  const int length = std::snprintf(line, sizeof line, "radiation: %s: %s\n", what, std::strerror(error_number));
  if (length < 0) return false;
  // Standard error is unbuffered: the line goes out in one write, now.
  return std::fputs(line, stderr) != EOF;
}

void cannot_start(int error_number) {
  (void)report_failure("cannot start", error_number);  // nothing more to try when it fails
  std::_Exit(EXIT_FAILURE);
}

void start_routine_thread(TextConsole& console, Routine routine) {
  starting([&console, routine] { std::thread([&console, routine] { console.run(routine); }).detach(); },
           &console.platform());
  routine_thread_running.store(true);
}

void end_when_over(TextConsole& console) {
  console.wait_for_end();
  console.platform().end_process();
  std::_Exit(EXIT_SUCCESS);  // a platform's end_process never returns; this is only its backstop
}

}  // namespace console

// The start of a run and the end of a start that failed.
#include "console/start.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace console {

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

void start_routine_thread(TextConsole& console, void (*undo)()) {
  starting([&console] { std::thread([&console] { console.run(); }).detach(); }, undo);
}

}  // namespace console

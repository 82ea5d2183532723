// The stream front-end: key codes from the bytes of standard input, the
// dialogue written to standard output as it scrolls by, reports on
// standard error.
#pragma once

#include "console/text_console.h"

namespace console::stream {

// Runs the routine on standard input and output and ends the process:
// exit code 0, or 130 after SIGINT, or 1 when output was lost; a start
// that fails is "radiation: cannot start: ..." and exit code 1.
[[noreturn]] void run(Routine routine);

}  // namespace console::stream

// The stream front-end: key codes from the bytes of standard input, the
// dialogue written to standard output as it scrolls by, reports on
// standard error.
#pragma once

namespace console {

// Runs the whole program on standard input and output and ends the
// process: exit code 0, or 130 after SIGINT, or 1 when output was lost; a
// start that fails is "radiation: cannot start: ..." and exit code 1.
[[noreturn]] void run_stream_frontend();

}  // namespace console

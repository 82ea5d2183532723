// The stream front-end: key codes from the bytes of standard input, the
// dialogue written to standard output as it scrolls by, reports on
// standard error.
#pragma once

namespace console {

// Runs the whole program on standard input and output; ends the process
// with exit code 0.
[[noreturn]] void run_stream_frontend();

}  // namespace console

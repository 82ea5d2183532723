// The window front-end: the console in a window of its own (SDL2).
#pragma once

#include "console/text_console.h"

namespace console::window {

// Opens the console's window and runs the routine in it.  Returns false,
// having changed nothing it did not put back, when no window can be
// opened; once the window is open it never returns (the process ends with
// exit code 0).
bool try_run(Routine routine);

}  // namespace console::window

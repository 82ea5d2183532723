// The window front-end: the console in a window of its own (SDL2).
#pragma once

namespace console {

// Opens the console's window and runs the whole program in it.  Returns
// false, having changed nothing, when no window can be opened; once the
// window is open it never returns (the process ends with exit code 0).
bool try_run_window_frontend();

}  // namespace console

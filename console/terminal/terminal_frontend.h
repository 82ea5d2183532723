// The terminal front-end: the console's 80 by 25 screen, its keys and its
// reports in the user's terminal, through ncurses.
#pragma once

#include "console/text_console.h"

namespace console::terminal {

// Runs the routine on its own thread and the terminal on this one until
// the run ends; restores the terminal and ends the process with exit code
// 0.  Returns false, having changed nothing it did not put back, when
// standard output's terminal cannot draw a screen (no known TERM with
// cursor addressing) or ncurses cannot set it up.
bool try_run(Routine routine);

}  // namespace console::terminal

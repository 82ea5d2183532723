// The terminal front-end: the console's 80 by 25 screen, its keys and its
// reports in the user's terminal, through ncurses.
#pragma once

namespace console {

// Whether standard output is a terminal whose description allows drawing a
// screen (a known TERM with cursor addressing).
bool terminal_available();

// Runs the routine on its own thread and the terminal on this one until the
// run ends; restores the terminal and ends the process with exit code 0.
// Returns, having put back what it changed, when ncurses cannot set the
// terminal up.
void run_terminal_frontend();

}  // namespace console

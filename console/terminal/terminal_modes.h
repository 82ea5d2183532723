// The terminal's own state around a run: its modes as the user had them,
// the way back to them on every way out (a fatal signal included), and the
// signals that act as closing the console.
#pragma once

namespace console::terminal {

// Whether standard output's terminal description allows drawing a screen:
// TERM is known, is no generic type and has cursor addressing.
bool terminal_description_usable();

// Whether the terminal has a screen of its own for full-screen programs,
// which leaving takes away again (none on vt100 or linux).  After ncurses
// has started.
bool has_alternate_screen();

// Before ncurses starts: remembers the terminal's modes.
void save_terminal_modes();
// When ncurses could not start: nothing is to be put back.
void forget_terminal_modes();
// After ncurses has started: prepares the bytes that put the terminal back
// (attributes, colours, cursor, keypad, the normal screen), so a signal
// handler can write them without calling into ncurses.
void prepare_emergency_restore();
// After ncurses has put the terminal back itself: the emergency restore is
// no longer needed.
void disarm_emergency_restore();

// SIGHUP and SIGTERM act as closing the console: they raise flags that the
// main loop reads (SIGHUP also marks the terminal as gone).  SIGCONT, after
// a stop the program could not see coming (SIGSTOP), raises a flag that
// the main loop takes to put its modes back and draw the whole screen
// again.  Fatal signals put the terminal back and then take their usual
// course.
void install_signal_handlers();
// Gives every one of those signals back the action it had before.
void remove_signal_handlers();
bool close_signal_seen();
bool hangup_seen();
bool take_continue_signal();

}  // namespace console::terminal

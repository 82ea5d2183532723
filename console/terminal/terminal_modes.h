// The terminal's own state around a run: its modes as the user had them,
// the way back to them on every way out (a fatal signal included), and the
// signals that act as closing the console.
#pragma once

#include <atomic>
#include <csignal>
#include <cstddef>

#include <termios.h>

namespace console::terminal {

// Whether standard output's terminal description allows drawing a screen:
// TERM is known, is no generic type and has cursor addressing.
bool terminal_description_usable();

// Whether the terminal has a screen of its own for full-screen programs,
// which leaving takes away again (none on vt100 or linux).  After ncurses
// has started.
bool has_alternate_screen();

// One per process, for as long as the terminal front-end runs: its signal
// handlers reach it.
class TerminalModes {
 public:
  TerminalModes();
  ~TerminalModes();
  TerminalModes(const TerminalModes&) = delete;
  TerminalModes& operator=(const TerminalModes&) = delete;

  // Before ncurses starts: remembers the terminal's modes.
  void save();
  // When ncurses could not start: nothing is to be put back.
  void forget();
  // After ncurses has started: prepares the bytes that put the terminal
  // back (attributes, colours, cursor, keypad, the normal screen), so a
  // signal handler can write them without calling into ncurses.
  void prepare_emergency_restore();
  // After ncurses has put the terminal back itself: the emergency restore
  // is no longer needed.
  void disarm_emergency_restore();

  // SIGHUP and SIGTERM act as closing the console: they raise flags that
  // the main loop reads (SIGHUP also marks the terminal as gone).  SIGCONT,
  // after a stop the program could not see coming (SIGSTOP), raises a flag
  // that the main loop takes to put its modes back and draw the whole
  // screen again.  Fatal signals put the terminal back and then take their
  // usual course.
  void install_signal_handlers();
  // Gives every one of those signals back the action it had before.
  void remove_signal_handlers();
  bool close_signal_seen() const { return close_received_.load(); }
  bool hangup_seen() const { return hangup_received_.load(); }
  bool take_continue_signal() { return continue_received_.exchange(false); }

 private:
  static void on_fatal_signal(int signal, siginfo_t* info, void*);
  static void on_close_signal(int signal);
  static void on_continue_signal(int);
  static int append_restore_byte(int c);
  void append_capability(const char* name);
  void emergency_restore();

  // What a signal handler reads or writes: lock-free atomics, or what was
  // written before the handlers were installed (or armed) and stays.
  termios saved_modes_{};
  std::atomic<bool> modes_saved_{false};
  std::atomic<bool> restore_armed_{false};
  char restore_bytes_[512];
  std::size_t restore_length_ = 0;
  std::atomic<bool> close_received_{false};
  std::atomic<bool> hangup_received_{false};
  std::atomic<bool> continue_received_{false};
  struct sigaction previous_actions_[NSIG] {};
  bool handled_[NSIG] = {};  // which signals have our handler
};

}  // namespace console::terminal

// Terminal modes and signals.  The fatal-signal path is async-signal-safe:
// it writes prepared bytes and sets the saved modes with tcsetattr, then
// gives the signal back to whoever handled it before (the default action,
// or a sanitizer's handler).
#include "console/terminal/terminal_modes.h"

#include <unistd.h>

#include <curses.h>
#include <term.h>

namespace console::terminal {

namespace {

// The one TerminalModes, for the signal handlers and for tputs' output
// function, which take no argument to reach it by (a lock-free atomic,
// safe in a signal handler).
std::atomic<TerminalModes*> the_modes{nullptr};
static_assert(std::atomic<TerminalModes*>::is_always_lock_free);
static_assert(std::atomic<bool>::is_always_lock_free);

constexpr int fatal_signals[] = {SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,   SIGFPE,  SIGSEGV,
                                 SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGSYS,  SIGXCPU,  SIGXFSZ, SIGVTALRM,
                                 SIGPROF};
constexpr int close_signals[] = {SIGHUP, SIGTERM};

}  // namespace

TerminalModes::TerminalModes() { the_modes.store(this); }

TerminalModes::~TerminalModes() {
  TerminalModes* self = this;
  the_modes.compare_exchange_strong(self, nullptr);
}

void TerminalModes::emergency_restore() {
  if (!restore_armed_.exchange(false)) return;
  std::size_t done = 0;
  while (done < restore_length_) {
    const ssize_t n = write(STDOUT_FILENO, restore_bytes_ + done, restore_length_ - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (modes_saved_.load()) tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes_);
}

void TerminalModes::on_fatal_signal(int signal, siginfo_t* info, void*) {
  TerminalModes* modes = the_modes.load();
  if (modes == nullptr) {
    std::signal(signal, SIG_DFL);
  } else {
    modes->emergency_restore();
    sigaction(signal, &modes->previous_actions_[signal], nullptr);
  }
  // A signal that was sent is sent again; a fault recurs by itself when the
  // faulting instruction runs again.
  if (info == nullptr || info->si_code <= 0) raise(signal);
}

void TerminalModes::on_close_signal(int signal) {
  TerminalModes* modes = the_modes.load();
  if (modes == nullptr) return;
  if (signal == SIGHUP) modes->hangup_received_.store(true);
  modes->close_received_.store(true);
}

void TerminalModes::on_continue_signal(int) {
  if (TerminalModes* modes = the_modes.load()) modes->continue_received_.store(true);
}

int TerminalModes::append_restore_byte(int c) {
  TerminalModes* modes = the_modes.load();
  if (modes != nullptr && modes->restore_length_ < sizeof modes->restore_bytes_)
    modes->restore_bytes_[modes->restore_length_++] = static_cast<char>(c);
  return c;
}

void TerminalModes::append_capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return;
  tputs(value, 1, append_restore_byte);
}

bool terminal_description_usable() {
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) return false;
  const char* cup = tigetstr("cup");
  const bool usable = cup != nullptr && cup != reinterpret_cast<char*>(-1) && tigetflag("gn") <= 0;
  del_curterm(cur_term);
  return usable;
}

bool has_alternate_screen() {
  const char* enter = tigetstr("smcup");
  return enter != nullptr && enter != reinterpret_cast<char*>(-1);
}

void TerminalModes::save() {
  if (tcgetattr(STDIN_FILENO, &saved_modes_) == 0) modes_saved_.store(true);
}

void TerminalModes::forget() { modes_saved_.store(false); }

void TerminalModes::prepare_emergency_restore() {
  restore_length_ = 0;
  for (const char* name : {"sgr0", "op", "cnorm", "rmkx", "rmcup"}) append_capability(name);
  restore_armed_.store(true);
}

void TerminalModes::disarm_emergency_restore() { restore_armed_.store(false); }

void TerminalModes::install_signal_handlers() {
  struct sigaction close_action {};
  close_action.sa_handler = on_close_signal;
  sigemptyset(&close_action.sa_mask);
  for (int signal : close_signals) {
    if (sigaction(signal, &close_action, &previous_actions_[signal]) == 0) handled_[signal] = true;
  }

  struct sigaction continue_action {};
  continue_action.sa_handler = on_continue_signal;
  sigemptyset(&continue_action.sa_mask);
  if (sigaction(SIGCONT, &continue_action, &previous_actions_[SIGCONT]) == 0) handled_[SIGCONT] = true;

  for (int signal : fatal_signals) {
    struct sigaction previous {};
    if (sigaction(signal, nullptr, &previous) != 0) continue;
    if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN) continue;
    previous_actions_[signal] = previous;
    struct sigaction fatal {};
    fatal.sa_sigaction = on_fatal_signal;
    fatal.sa_flags = SA_SIGINFO;
    sigemptyset(&fatal.sa_mask);
    if (sigaction(signal, &fatal, nullptr) == 0) handled_[signal] = true;
  }
}

void TerminalModes::remove_signal_handlers() {
  for (int signal = 1; signal < NSIG; ++signal) {
    if (!handled_[signal]) continue;
    // The actions were read back from the kernel: putting them back cannot fail.
    (void)sigaction(signal, &previous_actions_[signal], nullptr);
    handled_[signal] = false;
  }
}

}  // namespace console::terminal

// Terminal modes and signals.  The fatal-signal path is async-signal-safe:
// it writes prepared bytes and sets the saved modes with tcsetattr, then
// gives the signal back to whoever handled it before (the default action,
// or a sanitizer's handler).
#include "console/terminal/terminal_modes.h"

#include <atomic>
#include <csignal>
#include <cstddef>
#include <cstring>

#include <termios.h>
#include <unistd.h>

#include <curses.h>
#include <term.h>

namespace console::terminal {

namespace {

termios saved_modes{};
volatile std::sig_atomic_t modes_saved = 0;
volatile std::sig_atomic_t restore_armed = 0;

char restore_bytes[512];
std::size_t restore_length = 0;

volatile std::sig_atomic_t close_received = 0;
volatile std::sig_atomic_t hangup_received = 0;
// Read and cleared by the first thread: an atomic exchange, which a
// lock-free atomic makes safe in a signal handler.
std::atomic<bool> continue_received{false};
static_assert(std::atomic<bool>::is_always_lock_free);

constexpr int fatal_signals[] = {SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,   SIGFPE,  SIGSEGV,
                                 SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGSYS,  SIGXCPU,  SIGXFSZ, SIGVTALRM,
                                 SIGPROF};
constexpr int close_signals[] = {SIGHUP, SIGTERM};
struct sigaction previous_actions[NSIG];
// Which signals have our handler.
bool handled[NSIG];

void emergency_restore() {
  if (!restore_armed) return;
  restore_armed = 0;
  std::size_t done = 0;
  while (done < restore_length) {
    const ssize_t n = write(STDOUT_FILENO, restore_bytes + done, restore_length - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (modes_saved) tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes);
}

void on_fatal_signal(int signal, siginfo_t* info, void*) {
  emergency_restore();
  sigaction(signal, &previous_actions[signal], nullptr);
  // A signal that was sent is sent again; a fault recurs by itself when the
  // faulting instruction runs again.
  if (info == nullptr || info->si_code <= 0) raise(signal);
}

void on_close_signal(int signal) {
  if (signal == SIGHUP) hangup_received = 1;
  close_received = 1;
}

void on_continue_signal(int) { continue_received.store(true); }

int append_restore_byte(int c) {
  if (restore_length < sizeof restore_bytes) restore_bytes[restore_length++] = static_cast<char>(c);
  return c;
}

void append_capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return;
  tputs(value, 1, append_restore_byte);
}

}  // namespace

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

void save_terminal_modes() {
  if (tcgetattr(STDIN_FILENO, &saved_modes) == 0) modes_saved = 1;
}

void forget_terminal_modes() { modes_saved = 0; }

void prepare_emergency_restore() {
  restore_length = 0;
  for (const char* name : {"sgr0", "op", "cnorm", "rmkx", "rmcup"}) append_capability(name);
  restore_armed = 1;
}

void disarm_emergency_restore() { restore_armed = 0; }

void install_signal_handlers() {
  struct sigaction close_action {};
  close_action.sa_handler = on_close_signal;
  sigemptyset(&close_action.sa_mask);
  for (int signal : close_signals) {
    if (sigaction(signal, &close_action, &previous_actions[signal]) == 0) handled[signal] = true;
  }

  struct sigaction continue_action {};
  continue_action.sa_handler = on_continue_signal;
  sigemptyset(&continue_action.sa_mask);
  sigaction(SIGCONT, &continue_action, nullptr);

  for (int signal : fatal_signals) {
    struct sigaction previous {};
    if (sigaction(signal, nullptr, &previous) != 0) continue;
    if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN) continue;
    previous_actions[signal] = previous;
    struct sigaction fatal {};
    fatal.sa_sigaction = on_fatal_signal;
    fatal.sa_flags = SA_SIGINFO;
    sigemptyset(&fatal.sa_mask);
    if (sigaction(signal, &fatal, nullptr) == 0) handled[signal] = true;
  }
}

void remove_signal_handlers() {
  for (int signal = 1; signal < NSIG; ++signal) {
    if (!handled[signal]) continue;
    // The actions were read back from the kernel: putting them back cannot fail.
    (void)sigaction(signal, &previous_actions[signal], nullptr);
    handled[signal] = false;
  }
}

bool close_signal_seen() { return close_received != 0; }
bool hangup_seen() { return hangup_received != 0; }
bool take_continue_signal() { return continue_received.exchange(false); }

}  // namespace console::terminal

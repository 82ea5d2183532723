// The terminal front-end's run: ncurses on the process's first thread,
// which reads the keys, draws the screen about 30 times a second and shows
// the boxes; the routine on a thread of its own.  ncurses is not
// thread-safe, so every ncurses call is made under one guard, and the
// routine's thread hands its boxes to the first thread and waits for the
// answer.
#include "console/terminal/terminal_frontend.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <curses.h>

#include "console/report_box.h"
#include "console/start.h"
#include "console/terminal/key_map.h"
#include "console/terminal/terminal_display.h"
#include "console/terminal/terminal_modes.h"

namespace console::terminal {

namespace {

// How long one wait for a key lasts: the screen is looked at after each.
constexpr int frame_milliseconds = 33;
// How long ncurses waits after an Esc for the rest of a key's sequence,
// unless the user's ESCDELAY says otherwise.
constexpr int escape_delay_milliseconds = 100;

bool utf8_locale() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Whether standard input has hung up, for a hang-up whose signal did not
// reach us (reads then fail at once, and waiting for keys would spin).
bool input_hung_up() {
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  return poll(&fd, 1, 0) > 0 && (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// The front-end's whole state: the terminal's modes and signals, ncurses
// and its guard, the console, and what the first thread's loop keeps (the
// box shown, the picture drawn).  The boxes are asked for on the routine's
// thread and shown by the first thread, which looks for one at every turn
// of its loop.
class Frontend final : public Platform {
 public:
  explicit Frontend(bool utf8) : utf8_(utf8), keys_(utf8) {}

  // Saves the terminal's modes, takes its signals and starts ncurses.
  // False, with all of it put back, when ncurses cannot set the terminal up.
  bool open() {
    modes_.save();
    // Before ncurses starts, which then leaves these signals to us.
    modes_.install_signal_handlers();
    if (!start_curses()) {
      modes_.remove_signal_handlers();
      modes_.forget();
      return false;
    }
    return true;
  }

  [[noreturn]] void run(Routine routine) {
    run_to_end(console_, routine, [this] { serve(); });
  }

  ReportAnswer show_report(const std::string& caption, const std::string& text) override {
    return boxes_.ask({false, caption, text});
  }
  void show_critical(const std::string& caption, const std::string& text) override {
    boxes_.ask({true, caption, text});
  }

  // Puts the terminal back as the user had it; from any thread.
  void restore() override {
    std::lock_guard lock(guard_);
    if (curses_active_) {
      // Without a screen of its own the picture stays where the shell goes
      // on, and ncurses leaves the cursor on the bottom row (clearing it
      // when colours were used): a line end there first scrolls the whole
      // picture up, so the shell's prompt comes on a fresh line below it.
      // A terminal gone takes the line end with it; the process ends anyway.
      if (!has_alternate_screen() && bottom_row_drawn_) {
        move(LINES - 1, 0);
        refresh();
        (void)std::fputs("\r\n", stdout);
        (void)std::fflush(stdout);
      }
      endwin();
      curses_active_ = false;
      modes_.disarm_emergency_restore();
    }
    (void)std::fflush(stdout);
  }

  // Puts the terminal back and ends the process; from any thread.
  [[noreturn]] void end_process() override {
    guard_.lock();  // held until the process is gone
    restore();
    std::_Exit(EXIT_SUCCESS);
  }

 private:
  // False, with nothing started, when ncurses cannot set the terminal up.
  bool start_curses() {
    std::lock_guard lock(guard_);
    if (newterm(nullptr, stdout, stdin) == nullptr) return false;
    curses_active_ = true;
    modes_.prepare_emergency_restore();
    raw();  // Ctrl+C, Ctrl+Z, Ctrl+S and Ctrl+\ are keys, not signals or flow control
    noecho();
    nonl();  // Enter stays 13, Ctrl+J 10
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    if (std::getenv("ESCDELAY") == nullptr) set_escdelay(escape_delay_milliseconds);
    wtimeout(stdscr, frame_milliseconds);
    curs_set(0);
    display_.emplace(utf8_);
    return true;
  }

  // The first thread, until the shut-down has started, the routine has
  // halted and no box is waiting for its answer.
  void serve() {
    while (!(console_.shutdown_started() && console_.routine_halted() && !box_)) {
      if (modes_.close_signal_seen() && !close_passed_on_) {
        close_passed_on_ = true;
        console_.request_stop();
      }
      if (modes_.hangup_seen() || gone_) {
        lose_terminal();
        std::this_thread::sleep_for(std::chrono::milliseconds(frame_milliseconds));
        continue;
      }
      std::lock_guard lock(guard_);
      if (modes_.take_continue_signal()) resume_terminal();
      if (!box_) {
        if (auto request = boxes_.take()) {
          box_ = BoxState{std::move(*request)};
          redraw_ = true;
        }
      }
      update_picture();
      read_key();
    }
  }

  // Once the terminal has hung up nobody can answer a box: the run is
  // ending anyway, so a box shown now or later is answered No.
  void lose_terminal() {
    if (!lost_) {
      lost_ = true;
      box_.reset();
      boxes_.gone();
      console_.request_stop();
    }
  }

  // Continued after a stop it could not see coming: whoever had the
  // terminal meanwhile (the shell) set its own modes and drew on it.
  // Leaving and entering curses mode again puts back every mode (raw, no
  // echo, keypad, the program's screen), and the next drawing is the whole
  // screen.
  void resume_terminal() {
    endwin();
    clearok(curscr, TRUE);
    redraw_ = true;
  }

  // The picture follows the screen, except while the run is suspended or
  // once the shut-down has started: then it keeps what it showed.
  void update_picture() {
    const bool frozen = console_.suspended() || console_.shutdown_started();
    if (!frozen) {
      const std::uint64_t version = console_.screen().version();
      if (version != shown_version_ || !picture_taken_) {
        shown_ = console_.screen().snapshot();
        shown_version_ = version;
        picture_taken_ = true;
        redraw_ = true;
      }
    }
    if (redraw_) {
      display_->draw(shown_, box_ ? &*box_ : nullptr);
      bottom_row_drawn_ = display_->bottom_row_drawn();
      redraw_ = false;
    }
  }

  void read_key() {
    const int value = wgetch(stdscr);
    if (value == ERR) {
      if (input_hung_up()) gone_ = true;
      return;
    }
    const std::optional<MappedKey> key = keys_.key(value);
    if (!key) return;
    const MappedKey& mapped = *key;
    switch (mapped.action) {
      case KeyAction::resize: redraw_ = true; return;
      case KeyAction::none:
      case KeyAction::from_text: return;  // the window's alone
      case KeyAction::ctrl_break: console_.request_stop(); return;
      case KeyAction::pause: console_.pause_key(); return;
      case KeyAction::code:
      case KeyAction::no_code: break;
    }
    if (box_) {
      if (mapped.action != KeyAction::code) return;
      const BoxAnswer answer = box_key(*box_, mapped.code);
      redraw_ = true;
      if (answer == BoxAnswer::none) return;
      box_.reset();
      boxes_.answer(report_answer(answer));
      return;
    }
    if (console_.shutdown_started()) return;
    if (mapped.action == KeyAction::code) console_.key_press(mapped.code);
    else console_.key_press(std::nullopt);
  }

  const bool utf8_;
  TerminalModes modes_;
  // Every ncurses call, and the terminal's restoring, is made under this
  // guard.  Recursive, so a way out taken inside a guarded call still works.
  std::recursive_mutex guard_;
  bool curses_active_ = false;     // under the guard
  bool bottom_row_drawn_ = false;  // under the guard: the last picture reached the terminal's bottom row
  BoxHandover boxes_;
  TextConsole console_{*this};

  // The first thread's own.
  KeyReader keys_;
  std::optional<TerminalDisplay> display_;  // once ncurses has started
  std::optional<BoxState> box_;
  ScreenImage shown_;
  std::uint64_t shown_version_ = 0;
  bool picture_taken_ = false;
  bool redraw_ = true;
  bool close_passed_on_ = false;
  bool gone_ = false;  // the terminal's input has hung up
  bool lost_ = false;  // ... and the run has been told
};

}  // namespace

bool try_run(Routine routine) {
  if (!terminal_description_usable()) return false;
  Frontend frontend(utf8_locale());  // lives until the process ends
  if (!frontend.open()) return false;  // the terminal declines: the choice goes on as if it were none
  frontend.run(routine);
}

}  // namespace console::terminal

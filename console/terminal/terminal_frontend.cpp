// The terminal front-end's run: ncurses on the process's first thread,
// which reads the keys, draws the screen about 30 times a second and shows
// the boxes; the routine on a thread of its own.  ncurses is not
// thread-safe, so every ncurses call is made under one guard, and the
// routine's thread hands its boxes to the first thread and waits for the
// answer.
#include "console/terminal/terminal_frontend.h"

#include <atomic>
#include <condition_variable>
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

#include "console/terminal/key_mapping.h"
#include "console/terminal/report_box.h"
#include "console/terminal/terminal_display.h"
#include "console/start.h"
#include "console/terminal/terminal_modes.h"
#include "console/text_console.h"

namespace console {

namespace {

using terminal::BoxAnswer;
using terminal::BoxRequest;
using terminal::BoxState;
using terminal::KeyAction;
using terminal::MappedKey;

// How long one wait for a key lasts: the screen is looked at after each.
constexpr int frame_milliseconds = 33;
// How long ncurses waits after an Esc for the rest of a key's sequence,
// unless the user's ESCDELAY says otherwise.
constexpr int escape_delay_milliseconds = 100;

// Every ncurses call, and the terminal's restoring, is made under this
// guard.  Recursive, so a way out taken inside a guarded call still works.
std::recursive_mutex terminal_guard;
bool curses_active = false;

// Puts the terminal back as the user had it; from any thread.
void restore_terminal() {
  std::lock_guard lock(terminal_guard);
  if (curses_active) {
    endwin();
    curses_active = false;
    terminal::disarm_emergency_restore();
  }
  std::fflush(stdout);
}

// Puts the terminal back and ends the process; from any thread.
[[noreturn]] void restore_terminal_and_exit() {
  terminal_guard.lock();  // held until the process is gone
  restore_terminal();
  _exit(0);
}

// The platform as the console core sees it.  The boxes are asked for on
// the routine's thread and shown by the first thread.
class TerminalPlatform final : public Platform {
 public:
  ReportAnswer show_report(const std::string& caption, const std::string& text) override {
    return wait_for_box({false, caption, text});
  }
  void show_critical(const std::string& caption, const std::string& text) override {
    wait_for_box({true, caption, text});
  }
  [[noreturn]] void end_process() override { restore_terminal_and_exit(); }

  // The first thread's side: a box asked for and not yet shown.
  std::optional<BoxRequest> take_request() {
    std::lock_guard lock(mutex_);
    if (!request_ || request_taken_) return std::nullopt;
    request_taken_ = true;
    return request_;
  }
  void answer(ReportAnswer a) {
    {
      std::lock_guard lock(mutex_);
      answer_ = a;
    }
    changed_.notify_all();
  }
  // The terminal has hung up: nobody can answer a box any more.  The run is
  // ending anyway, so a box shown now or later is answered No.
  void terminal_gone() {
    {
      std::lock_guard lock(mutex_);
      gone_ = true;
      if (request_ && !answer_) answer_ = ReportAnswer::no;
    }
    changed_.notify_all();
  }

 private:
  ReportAnswer wait_for_box(BoxRequest request) {
    std::unique_lock lock(mutex_);
    if (gone_) return ReportAnswer::no;
    request_ = std::move(request);
    request_taken_ = false;
    answer_.reset();
    changed_.wait(lock, [this] { return answer_.has_value(); });
    const ReportAnswer a = *answer_;
    request_.reset();
    answer_.reset();
    return a;
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<BoxRequest> request_;
  bool request_taken_ = false;
  std::optional<ReportAnswer> answer_;
  bool gone_ = false;
};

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

// False, with nothing started, when ncurses cannot set the terminal up.
bool start_curses() {
  std::lock_guard lock(terminal_guard);
  if (newterm(nullptr, stdout, stdin) == nullptr) return false;
  curses_active = true;
  terminal::prepare_emergency_restore();
  raw();  // Ctrl+C, Ctrl+Z, Ctrl+S and Ctrl+\ are keys, not signals or flow control
  noecho();
  nonl();  // Enter stays 13, Ctrl+J 10
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  if (std::getenv("ESCDELAY") == nullptr) set_escdelay(escape_delay_milliseconds);
  wtimeout(stdscr, frame_milliseconds);
  curs_set(0);
  return true;
}

class TerminalLoop {
 public:
  TerminalLoop(TextConsole& console, TerminalPlatform& platform, bool utf8)
      : console_(console), platform_(platform), utf8_(utf8), display_(utf8) {}

  // Until the shut-down has started, the routine has halted and no box is
  // waiting for its answer.
  void run() {
    while (!(console_.shutdown_started() && console_.routine_halted() && !box_)) {
      if (terminal::close_signal_seen() && !close_passed_on_) {
        close_passed_on_ = true;
        console_.request_stop();
      }
      if (terminal::hangup_seen() || gone_) {
        lose_terminal();
        std::this_thread::sleep_for(std::chrono::milliseconds(frame_milliseconds));
        continue;
      }
      std::lock_guard lock(terminal_guard);
      if (!box_) {
        if (auto request = platform_.take_request()) {
          box_ = BoxState{std::move(*request)};
          redraw_ = true;
        }
      }
      update_picture();
      read_key();
    }
  }

 private:
  void lose_terminal() {
    if (!lost_) {
      lost_ = true;
      box_.reset();
      platform_.terminal_gone();
      console_.request_stop();
    }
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
      display_.draw(shown_, box_ ? &*box_ : nullptr);
      redraw_ = false;
    }
  }

  void read_key() {
    wint_t key = 0;
    const int status = get_wch(&key);
    if (status == ERR) {
      if (input_hung_up()) gone_ = true;
      return;
    }
    const MappedKey mapped = terminal::map_key(status == KEY_CODE_YES, static_cast<std::uint32_t>(key), utf8_);
    switch (mapped.action) {
      case KeyAction::resize: redraw_ = true; return;
      case KeyAction::none: return;
      case KeyAction::ctrl_break: console_.request_stop(); return;
      case KeyAction::pause: console_.pause_key(); return;
      case KeyAction::code:
      case KeyAction::no_code: break;
    }
    if (box_) {
      const BoxAnswer answer = terminal::box_key(*box_, mapped);
      redraw_ = true;
      if (answer == BoxAnswer::none) return;
      box_.reset();
      platform_.answer(answer == BoxAnswer::no ? ReportAnswer::no : ReportAnswer::yes);
      return;
    }
    if (console_.shutdown_started()) return;
    if (mapped.action == KeyAction::code) console_.key_press(mapped.code);
    else console_.key_press(std::nullopt);
  }

  TextConsole& console_;
  TerminalPlatform& platform_;
  bool utf8_;
  terminal::TerminalDisplay display_;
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

bool terminal_available() { return terminal::terminal_description_usable(); }

void run_terminal_frontend() {
  terminal::save_terminal_modes();
  // Before ncurses starts, which then leaves these signals to us.
  terminal::install_signal_handlers();
  const bool utf8 = utf8_locale();
  if (!start_curses()) {
    // The terminal declines: the choice goes on as if it were none.
    terminal::remove_signal_handlers();
    terminal::forget_terminal_modes();
    return;
  }

  // They live until the process ends, which runs no destructors.
  static TerminalPlatform platform;
  static TextConsole console(platform);
  start_routine_thread(console, restore_terminal);

  std::optional<TerminalLoop> loop;
  {
    std::lock_guard lock(terminal_guard);
    loop.emplace(console, platform, utf8);
  }
  loop->run();
  console.wait_for_end();
  restore_terminal_and_exit();
}

}  // namespace console

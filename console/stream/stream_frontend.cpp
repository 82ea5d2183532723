// The stream front-end.  Three threads: the routine's, which reads standard
// input itself whenever it needs a key and writes the transcript; a small
// one that waits for the signals that end a run; and the first, which waits
// for the end, writes the last rows and ends the process.
//
// Every write is checked.  At the first that fails the run stops as a close
// stops it, and the process ends with exit code 1 after one line on
// standard error.
#include "console/stream/stream_frontend.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include <pthread.h>
#include <unistd.h>

#include "console/start.h"
#include "console/stream/stream_input.h"
#include "console/stream/transcript.h"
#include "console/stream/writer.h"
#include "console/text_console.h"

namespace console::stream {

namespace {

// The transcript's rows collect here and go out whenever the routine is
// about to wait for input (and before a report, and at the end), so a
// program that feeds the dialogue line by line reads each prompt and figure
// before it has to answer, and a file fed in one go costs one write per
// buffer, not one per row.  As much as a pipe holds by default.
constexpr std::size_t output_capacity = 1 << 16;
// A report is a few lines; a longer text passes through in pieces.
constexpr std::size_t report_capacity = 512;

// SIGHUP and SIGTERM act as closing the window; SIGINT too, and the process
// then ends as a shell expects of an interrupted filter: 128 + SIGINT.
constexpr int close_signals[] = {SIGHUP, SIGINT, SIGTERM};
constexpr int interrupted_exit_code = 128 + SIGINT;
// The signal thread's stack: it calls sigwaitinfo and request_stop only.
constexpr std::size_t signal_thread_stack = 64 * 1024;

// Blocks the close signals that are not ignored, before any thread starts
// (every thread then has them blocked), and gives their set.  A signal
// ignored when the program started (nohup, a shell's background job) stays
// ignored.
sigset_t block_close_signals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (int signal : close_signals) {
    struct sigaction action {};
    if (sigaction(signal, nullptr, &action) != 0) cannot_start(errno);
    const bool ignored = !(action.sa_flags & SA_SIGINFO) && action.sa_handler == SIG_IGN;
    if (!ignored) sigaddset(&signals, signal);
  }
  if (const int error = pthread_sigmask(SIG_BLOCK, &signals, nullptr); error != 0) cannot_start(error);
  return signals;
}

bool set_is_empty(const sigset_t& signals) {
  for (int signal : close_signals) {
    if (sigismember(&signals, signal) == 1) return false;
  }
  return true;
}

// The front-end's whole state: the close signals, the writers, the
// console, standard input and the transcript.
class Frontend final : public Platform {
 public:
  // Everything that may fail before the routine's thread runs.
  explicit Frontend(const sigset_t& signals) : signals_(signals) {
    console_.screen().set_observer(&transcript_);
    console_.take_keys_from(input_);
    if (!set_is_empty(signals_)) start_signal_thread();
  }

  // The first thread waits for the end of the run and writes the last rows.
  [[noreturn]] void run(Routine routine) {
    run_to_end(console_, routine, [this] {
      console_.wait_for_end();
      console_.screen().set_observer(nullptr);
      transcript_.finish(console_.screen().snapshot(), input_.line_ended_since_wait());
    });
  }

  // Nobody can answer on a stream: a report is written and counts as Yes,
  // also when it could not be written (that failure then ends the run).
  ReportAnswer show_report(const std::string& caption, const std::string& text) override {
    write_report(caption, text);
    return ReportAnswer::yes;
  }
  void show_critical(const std::string& caption, const std::string& text) override { write_report(caption, text); }

  // Exit code 1 when output was lost, 130 after SIGINT, else 0.
  [[noreturn]] void end_process() override {
    out_.flush();
    int status = stop_signal_.load() == SIGINT ? interrupted_exit_code : EXIT_SUCCESS;
    if (out_.error() != 0) {
      status = EXIT_FAILURE;
      if (!report_failure("cannot write standard output", out_.error())) std::_Exit(status);
    }
    if (err_.error() != 0) {
      status = EXIT_FAILURE;
      (void)report_failure("cannot write standard error", err_.error());  // fails too, as a rule
    }
    std::_Exit(status);
  }

 private:
  // A report goes after what standard output holds so far, so that a
  // terminal showing both shows them in order.  It needs no memory: a
  // critical report is written this way too.
  void write_report(const std::string& caption, const std::string& text) {
    out_.flush();
    err_.write(caption);
    err_.write("\n");
    err_.write(text);
    err_.write("\n");
    err_.flush();
  }

  void before_waiting() {
    transcript_.before_waiting(console_.screen().snapshot());
    out_.flush();
  }

  // A thread that only waits needs next to no stack: not the 8 MB a thread
  // gets by default, which would count against a limit on memory.
  void start_signal_thread() {
    pthread_attr_t attributes;
    if (const int error = pthread_attr_init(&attributes); error != 0) throw_start_error(error);
    int error = pthread_attr_setstacksize(&attributes, signal_thread_stack);
    if (error == 0) error = pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    if (error == 0) {
      error = pthread_create(
          &thread, &attributes,
          [](void* frontend) -> void* {
            static_cast<Frontend*>(frontend)->wait_for_signals();
            return nullptr;
          },
          this);
    }
    pthread_attr_destroy(&attributes);
    if (error != 0) throw_start_error(error);
  }
  [[noreturn]] static void throw_start_error(int error) { throw std::system_error(error, std::generic_category()); }

  // The first close signal decides the exit code, unless the run was over
  // already.
  [[noreturn]] void wait_for_signals() {
    for (;;) {
      const int signal = sigwaitinfo(&signals_, nullptr);
      if (signal < 0) continue;  // EINTR: another signal's handler ran
      int none = 0;
      if (!console_.shutdown_started()) stop_signal_.compare_exchange_strong(none, signal);
      console_.request_stop();
    }
  }

  // A write that fails stops the run as closing the window does: the
  // routine halts at its next point of contact.
  void write_failed() { console_.request_stop(); }

  const sigset_t signals_;
  std::atomic<int> stop_signal_{0};
  Writer out_{STDOUT_FILENO, output_capacity, [this] { write_failed(); }};
  Writer err_{STDERR_FILENO, report_capacity, [this] { write_failed(); }};
  // The screen is the routine's thread's alone until the routine has
  // halted: the transcript is written there, and run() looks at the screen
  // only after wait_for_end.
  TextConsole console_{*this, ScreenReaders::none_while_running};
  // Standard input's end acts as closing the window.
  StreamInput input_{STDIN_FILENO, [this] { before_waiting(); }};
  Transcript transcript_{out_, isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1};
};

}  // namespace

void run(Routine routine) {
  std::optional<Frontend> frontend;  // lives until the process ends
  starting([&frontend] { frontend.emplace(block_close_signals()); });
  frontend->run(routine);
}

}  // namespace console::stream

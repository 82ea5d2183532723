// The stream front-end.  The routine runs on a thread of its own and reads
// standard input itself, as the keyboard store's source, whenever it needs
// a key; the first thread waits for the end of the run, writes the last
// rows and ends the process.
#include "console/stream/stream_frontend.h"

#include <cstdio>
#include <string>
#include <thread>

#include <unistd.h>

#include "console/stream/stream_input.h"
#include "console/stream/transcript.h"
#include "console/text_console.h"

namespace console {

namespace {

// Reports go to standard error, after what standard output holds so far,
// so that a terminal showing both shows them in order.
void write_report(const std::string& caption, const std::string& text) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n%s\n", caption.c_str(), text.c_str());
  std::fflush(stderr);
}

class StreamPlatform final : public Platform {
 public:
  // Nobody can answer on a stream: a report is written and counts as Yes.
  ReportAnswer show_report(const std::string& caption, const std::string& text) override {
    write_report(caption, text);
    return ReportAnswer::yes;
  }
  void show_critical(const std::string& caption, const std::string& text) override {
    write_report(caption, text);
  }
  [[noreturn]] void end_process() override {
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(0);
  }
};

}  // namespace

void run_stream_frontend() {
  // The transcript's rows collect in the buffer and go out whenever the
  // routine is about to wait for input (and at the end, and before a
  // report), so a program that feeds the dialogue line by line reads each
  // figure before it has to send the next line, and a file fed in one go
  // costs one write per buffer, not one per row.
  static char output_buffer[1 << 16];
  std::setvbuf(stdout, output_buffer, _IOFBF, sizeof output_buffer);

  static StreamPlatform platform;
  static TextConsole console(platform);
  static Transcript transcript(stdout);
  console.screen().set_observer(&transcript);
  // Standard input's end acts as closing the window.
  static StreamInput input(STDIN_FILENO, [] { std::fflush(stdout); });
  console.take_keys_from(input);

  std::thread routine([] { console.run(); });
  routine.detach();

  console.wait_for_end();
  console.screen().set_observer(nullptr);
  transcript.finish(console.screen().snapshot());
  platform.end_process();
}

}  // namespace console

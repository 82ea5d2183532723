// The stream front-end.  The routine runs on a thread of its own, a reader
// thread turns standard input into key codes, and the first thread waits
// for the end of the run, writes the last rows and ends the process.
#include "console/stream/stream_frontend.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <thread>

#include <unistd.h>

#include "console/stream/byte_codes.h"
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

// Feeds every byte of standard input to the console, waiting for room
// rather than losing one.  At the end of input it waits until the routine
// waits for a key and none is left, then acts as closing the window.
void read_input(TextConsole& console) {
  // The codes of a buffer go to the store in runs, with fewer meetings at
  // the store's lock than one by one.
  ByteCodes decoder;
  static char buffer[1 << 16];
  static KeyCode codes[sizeof buffer];
  for (;;) {
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;  // the end, or an input that can't be read further
    std::size_t code_count = 0;
    for (ssize_t i = 0; i < count; ++i) {
      if (const auto code = decoder.code_for(static_cast<std::uint8_t>(buffer[i]))) codes[code_count++] = *code;
    }
    if (console.feed_codes(codes, code_count) < code_count) return;  // the run is ending
  }
  if (console.keyboard().wait_until_starved([&] { return console.shutdown_started(); })) {
    console.request_stop();
  }
}

}  // namespace

void run_stream_frontend() {
  // Standard output is written a row at a time, flushed at line ends.
  static char output_buffer[1 << 16];
  std::setvbuf(stdout, output_buffer, _IOFBF, sizeof output_buffer);

  static StreamPlatform platform;
  static TextConsole console(platform);
  static Transcript transcript(stdout);
  console.screen().set_observer(&transcript);

  std::thread routine([] { console.run(); });
  std::thread reader([] { read_input(console); });
  routine.detach();
  reader.detach();  // may stay blocked in a read; ending the process ends it

  console.wait_for_end();
  console.screen().set_observer(nullptr);
  transcript.finish(console.screen().snapshot());
  platform.end_process();
}

}  // namespace console

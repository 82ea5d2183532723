// The key codes of a stream's bytes, and the stream as the keyboard
// store's source: every byte in order through reads of any size, the end
// only once every code before it is used, a wait on silent input that a
// stop or a key ends, and a whole run stopped while it waits.
#include "console/stream/byte_codes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "console/stream/stream_input.h"
#include "support/scripted_platform.h"

namespace {

using console::KeyboardStore;
using console::KeyCode;
using console::stream::StreamInput;

constexpr auto generous = std::chrono::seconds(30);

std::vector<KeyCode> codes_of(const std::string& bytes) {
  console::stream::ByteCodes decoder;
  std::vector<KeyCode> codes;
  for (char b : bytes)
    if (KeyCode code; decoder.code_for(static_cast<std::uint8_t>(b), code)) codes.push_back(code);
  return codes;
}

std::vector<KeyCode> bytes_as_codes(const std::string& bytes) {
  std::vector<KeyCode> codes;
  for (char b : bytes) codes.push_back(KeyCode::byte(static_cast<std::uint8_t>(b)));
  return codes;
}

TEST(ByteCodes, LineEndsZeroBytesAndEveryOtherByte) {
  struct Case {
    const char* name;
    std::string input;
    std::string codes;  // each byte one one-byte code
  };
  const Case cases[] = {
      {"line feed is Enter", "6\n", "6\r"},
      {"CR LF is one Enter", "6\r\n21\r\n", "6\r21\r"},
      {"a lone CR is Enter too", "6\r21", "6\r21"},
      {"CR CR LF: two Enters", "\r\r\n", "\r\r"},
      {"LF LF: two Enters", "\n\n", "\r\r"},
      {"a zero byte is dropped", std::string("1\0" "2", 3), "12"},
      {"CR, zero, LF: the LF is Enter on its own", std::string("\r\0\n", 3), "\r\r"},
      {"other bytes pass as they are", "\x08\t\x1b\xff", "\x08\t\x1b\xff"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(codes_of(c.input), bytes_as_codes(c.codes)) << c.name;
  }
}

// A pipe whose read end a StreamInput reads; the write end is the test's.
struct Pipe {
  int read_end = -1;
  int write_end = -1;
  Pipe() {
    int fds[2];
    if (pipe(fds) == 0) {
      read_end = fds[0];
      write_end = fds[1];
    }
  }
  ~Pipe() {
    close_write_end();
    if (read_end >= 0) close(read_end);
  }
  void write_all(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = write(write_end, bytes.data(), bytes.size());
      ASSERT_GT(n, 0);
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }
  void close_write_end() {
    if (write_end >= 0) close(write_end);
    write_end = -1;
  }
};

TEST(StreamInput, EveryByteInOrderThroughWritesOfAnySizeThenTheEndOnce) {
  // Far more than one read takes, written in pieces that split CR LF pairs
  // and lines at odd places, with zero bytes among them.
  std::string sent;
  for (int i = 0; sent.size() < 300000; ++i) {
    sent += std::to_string(i * 7919 % 100000);
    sent += i % 3 == 0 ? "\r\n" : (i % 3 == 1 ? "\n" : std::string("\0\r", 2));
  }
  Pipe pipe;
  ASSERT_GE(pipe.read_end, 0);
  StreamInput input(pipe.read_end);
  KeyboardStore store;
  std::atomic<int> ends{0};
  store.set_source(&input, [&] { ++ends; });

  std::thread writer([&] {
    const std::size_t pieces[] = {1, 2, 4093, 7, 65536, 65537, 13, 100000};
    std::size_t at = 0;
    for (std::size_t i = 0; at < sent.size(); ++i) {
      const std::size_t n = std::min(pieces[i % std::size(pieces)], sent.size() - at);
      pipe.write_all(std::string_view(sent).substr(at, n));
      at += n;
    }
    pipe.close_write_end();
  });
  std::vector<KeyCode> taken;
  bool ended_early = false;
  while (const auto code = store.pop_waiting([&] { return ends.load() > 0; })) {
    ended_early = ended_early || ends.load() > 0;
    taken.push_back(*code);
  }
  writer.join();
  EXPECT_FALSE(ended_early);
  EXPECT_EQ(ends.load(), 1);
  EXPECT_EQ(taken, codes_of(sent));
}

TEST(StreamInput, AWaitOnSilentInputEndsForAPushedKeyOrAStopAndLosesNoByte) {
  Pipe pipe;
  ASSERT_GE(pipe.read_end, 0);
  StreamInput input(pipe.read_end);
  KeyboardStore store;
  std::atomic<bool> stop{false};
  std::atomic<bool> ended{false};
  store.set_source(&input, [&] {
    ended = true;
    stop = true;
  });
  const auto pop = [&] {
    return std::async(std::launch::async, [&] { return store.pop_waiting([&] { return stop.load(); }); });
  };

  // A person's key while the consumer waits in the source.
  auto waiting = pop();
  EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
  store.push(KeyCode::byte('k'));
  ASSERT_EQ(waiting.wait_for(generous), std::future_status::ready);
  EXPECT_EQ(waiting.get(), KeyCode::byte('k'));

  // A stop: nothing, and nothing read.
  waiting = pop();
  EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
  stop = true;
  store.wake();
  ASSERT_EQ(waiting.wait_for(generous), std::future_status::ready);
  EXPECT_FALSE(waiting.get().has_value());

  // The input's bytes after the interruptions, then its end, which stops
  // as the console's does.
  stop = false;
  pipe.write_all("7\n");
  pipe.close_write_end();
  EXPECT_EQ(store.pop_waiting([&] { return stop.load(); }), KeyCode::byte('7'));
  EXPECT_EQ(store.pop_waiting([&] { return stop.load(); }), KeyCode::byte(13));
  EXPECT_FALSE(ended.load());
  EXPECT_FALSE(store.pop_waiting([&] { return stop.load(); }).has_value());
  EXPECT_TRUE(ended.load());
}

TEST(StreamInput, TheRunEndsAtOnceOnAStopOrAtTheEndOfInput) {
  for (const bool end_of_input : {false, true}) {
    SCOPED_TRACE(end_of_input ? "end of input" : "stop request");
    Pipe pipe;
    ASSERT_GE(pipe.read_end, 0);
    StreamInput input(pipe.read_end);
    console::ScriptedRun run;
    run.console.take_keys_from(input);
    run.start();
    pipe.write_all("6\n21\n12:");
    // The routine waits on the silent pipe in the middle of the time.
    ASSERT_TRUE(run.wait_for_row(3, "Time = (as **:**, 0 for exit)? 12:"));
    if (end_of_input) {
      pipe.close_write_end();
    } else {
      run.console.request_stop();
    }
    EXPECT_EQ(run.wait_for_end(), console::TextConsole::Outcome::stopped);
    EXPECT_TRUE(run.platform.process_ended());
    EXPECT_EQ(run.row(4), "");
  }
}

}  // namespace

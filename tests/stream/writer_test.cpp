// The checked writer: bytes go out when the buffer fills and at a flush, in
// order; a write that a signal interrupts loses and repeats nothing; the
// first failure is kept and stops all writing.
#include "console/stream/writer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

using console::stream::Writer;

struct Pipe {
  int read_end = -1;
  int write_end = -1;
  Pipe() {
    int fds[2];
    EXPECT_EQ(pipe2(fds, O_CLOEXEC), 0);
    read_end = fds[0];
    write_end = fds[1];
  }
  ~Pipe() {
    if (read_end >= 0) close(read_end);
    if (write_end >= 0) close(write_end);
  }
  // What the pipe holds now, without waiting.
  std::string take() {
    std::string bytes;
    char chunk[4096];
    const int flags = fcntl(read_end, F_GETFL);
    fcntl(read_end, F_SETFL, flags | O_NONBLOCK);
    for (ssize_t n; (n = read(read_end, chunk, sizeof chunk)) > 0;) bytes.append(chunk, static_cast<std::size_t>(n));
    fcntl(read_end, F_SETFL, flags);
    return bytes;
  }
};

TEST(Writer, BytesGoOutWhenTheBufferFillsAndAtAFlushInOrder) {
  Pipe pipe;
  Writer writer(pipe.write_end, 8);
  writer.write("abc");
  writer.write("defgh");  // fills the buffer exactly
  EXPECT_EQ(pipe.take(), "");
  writer.write("i");
  EXPECT_EQ(pipe.take(), "abcdefgh");
  writer.write("0123456789");  // longer than the buffer: straight through, after what waits
  EXPECT_EQ(pipe.take(), "i0123456789");
  writer.write("xy");
  EXPECT_TRUE(writer.flush());
  EXPECT_EQ(pipe.take(), "xy");
  EXPECT_TRUE(writer.flush());  // nothing to write
  EXPECT_EQ(writer.error(), 0);
}

// Bytes filled in place go out in order with the written ones; what does
// not fit in the room left makes the buffer go out first.
TEST(Writer, RoomFilledInPlaceGoesOutInOrder) {
  Pipe pipe;
  Writer writer(pipe.write_end, 8);
  writer.write("ab");
  char* room = writer.reserve(4);
  ASSERT_NE(room, nullptr);
  std::memcpy(room, "cdef", 4);
  writer.commit(3);  // only "cde" is kept
  EXPECT_EQ(pipe.take(), "");
  room = writer.reserve(4);  // 3 bytes left: the 5 held go out first
  EXPECT_EQ(pipe.take(), "abcde");
  ASSERT_NE(room, nullptr);
  std::memcpy(room, "ghij", 4);
  writer.commit(4);
  EXPECT_TRUE(writer.flush());
  EXPECT_EQ(pipe.take(), "ghij");
}

void ignore_signal(int) {}

// A reader that takes the bytes in small pieces keeps the writer blocked in
// write(2), where signals whose handler does not restart it keep landing:
// each is an EINTR or a short write, and the bytes arrive whole anyway.
TEST(Writer, WritesInterruptedBySignalsLoseAndRepeatNothing) {
  struct sigaction action {};
  action.sa_handler = ignore_signal;  // no SA_RESTART
  sigemptyset(&action.sa_mask);
  struct sigaction previous {};
  ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);

  std::string data(1 << 22, '\0');
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);

  Pipe pipe;
  std::string received;
  std::thread reader([&] {
    char chunk[997];
    for (ssize_t n; (n = read(pipe.read_end, chunk, sizeof chunk)) != 0;) {
      if (n < 0) {
        if (errno == EINTR) continue;
        break;
      }
      received.append(chunk, static_cast<std::size_t>(n));
    }
  });
  std::atomic<bool> done{false};
  const pthread_t writing_thread = pthread_self();
  std::thread interrupter([&] {
    while (!done.load()) {
      pthread_kill(writing_thread, SIGUSR1);
      std::this_thread::yield();
    }
  });

  {
    Writer writer(pipe.write_end, 1 << 16);
    for (std::size_t at = 0; at < data.size(); at += 100'003) writer.write(std::string_view(data).substr(at, 100'003));
    EXPECT_TRUE(writer.flush());
    EXPECT_EQ(writer.error(), 0);
  }
  done = true;
  interrupter.join();
  close(pipe.write_end);
  pipe.write_end = -1;
  reader.join();
  sigaction(SIGUSR1, &previous, nullptr);
  EXPECT_TRUE(received == data) << "received " << received.size() << " of " << data.size() << " bytes";
}

// Each way a standard descriptor can refuse its bytes.
TEST(Writer, TheFirstFailureIsKeptAndStopsAllWriting) {
  struct Case {
    const char* name;
    int expected_errno;
  };
  for (const Case c : {Case{"a full device", ENOSPC}, Case{"a descriptor open for reading", EBADF},
                       Case{"a pipe nobody reads, SIGPIPE ignored", EPIPE}}) {
    SCOPED_TRACE(c.name);
    int fd = -1;
    Pipe pipe;
    if (c.expected_errno == ENOSPC) fd = open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (c.expected_errno == EBADF) fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (c.expected_errno == EPIPE) {
      close(pipe.read_end);
      pipe.read_end = -1;
      fd = dup(pipe.write_end);
    }
    ASSERT_GE(fd, 0);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous {};
    ASSERT_EQ(sigaction(SIGPIPE, &ignore, &previous), 0);

    int failures = 0;
    Writer writer(fd, 16, [&] { ++failures; });
    writer.write("Month =? 6\n");
    EXPECT_EQ(failures, 0);  // nothing written yet
    EXPECT_FALSE(writer.flush());
    EXPECT_EQ(writer.error(), c.expected_errno) << std::strerror(writer.error());
    EXPECT_EQ(failures, 1);
    // From now on nothing is tried: the failure stays the first one.
    writer.write(std::string(100, 'x'));
    writer.write("y");
    EXPECT_EQ(writer.reserve(1), nullptr);
    EXPECT_FALSE(writer.flush());
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(writer.error(), c.expected_errno);

    sigaction(SIGPIPE, &previous, nullptr);
    close(fd);
  }
}

}  // namespace

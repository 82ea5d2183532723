// A stream's bytes as the keyboard store's source.
#include "console/stream/stream_input.h"

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace console::stream {

namespace {
// As much as a pipe holds by default: one read takes what the writer has
// put in it.
constexpr std::size_t buffer_size = 1 << 16;
}  // namespace

StreamInput::StreamInput(int fd, std::function<void()> before_waiting)
    : fd_(fd),
      before_waiting_(std::move(before_waiting)),
      wake_fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), buffer_(new char[buffer_size]) {
  if (wake_fd_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
}

StreamInput::~StreamInput() { close(wake_fd_); }

KeySource::Result StreamInput::next(KeyCode& code) {
  for (;;) {
    while (next_byte_ < end_) {
      if (decoder_.code_for(static_cast<std::uint8_t>(buffer_[next_byte_++]), code)) return Result::code;
    }
    if (ended_) return Result::ended;
    if (const Result waited = fill(); waited != Result::code) return waited;
  }
}

KeySource::Result StreamInput::fill() {
  pollfd fds[2] = {{fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
  for (;;) {
    if (poll(fds, 2, 0) == 0) {
      line_ended_since_wait_ = false;
      if (before_waiting_) before_waiting_();
    }
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      ended_ = true;  // nothing more can be waited for
      return Result::ended;
    }
    if (fds[1].revents != 0) {
      std::uint64_t count = 0;
      (void)!read(wake_fd_, &count, sizeof count);  // drains it; empty already is fine
      return Result::interrupted;
    }
    if (fds[0].revents == 0) continue;
    const ssize_t count = read(fd_, buffer_.get(), buffer_size);
    if (count > 0) {
      next_byte_ = 0;
      end_ = static_cast<std::size_t>(count);
      const char last = buffer_[end_ - 1];
      line_ended_since_wait_ = last == '\n' || last == '\r';
      return Result::code;  // bytes to decode
    }
    if (count < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    ended_ = true;  // the end, or an input that can't be read further
    return Result::ended;
  }
}

void StreamInput::interrupt() {
  const std::uint64_t one = 1;
  (void)!write(wake_fd_, &one, sizeof one);  // can only fail once the counter is near 2^64
}

}  // namespace console::stream

// Checked, buffered writing.
#include "console/stream/writer.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <unistd.h>

namespace console::stream {

// Gives 0 once every byte went out, or the errno of the first write that failed; a short write
// loops on the rest, so 100 bytes with 60 written leaves 40 for the next round.
int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

Writer::Writer(int fd, std::size_t capacity, std::function<void()> on_failure)
    : fd_(fd), buffer_(new char[capacity]), capacity_(capacity), on_failure_(std::move(on_failure)) {}

void Writer::send(std::string_view bytes) {
  // The first error sticks: later sends do nothing, so on_failure runs only once.
  if (error_ != 0) return;
  error_ = write_all(fd_, bytes);
  if (error_ != 0 && on_failure_) on_failure_();
}

void Writer::write(std::string_view bytes) {
  if (error_ != 0 || bytes.empty()) return;
  // With a 512-byte buffer holding 500, 20 new bytes trigger a flush and then fit in the emptied
  // buffer.
  if (bytes.size() > capacity_ - size_) {
    if (!flush()) return;
    // More than a whole buffer goes out as it is.
    if (bytes.size() >= capacity_) {
      send(bytes);
      return;
    }
  }
  std::memcpy(buffer_.get() + size_, bytes.data(), bytes.size());
  size_ += bytes.size();
}

char* Writer::reserve(std::size_t size) {
  if (error_ != 0) return nullptr;
  if (size > capacity_ - size_ && !flush()) return nullptr;
  return buffer_.get() + size_;
}

bool Writer::flush() {
  if (size_ > 0) {
    send(std::string_view(buffer_.get(), size_));
    // Emptied even when the send failed; error_ then makes flush report false.
    size_ = 0;
  }
  return error_ == 0;
}

}  // namespace console::stream

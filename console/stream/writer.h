// Checked, buffered writing to a descriptor with write(2).  Bytes collect in
// one buffer, made once, and go out when it fills and at each flush; a write
// interrupted by a signal, or one that took only part of the bytes, goes on
// with the rest.  The first failure is kept with its errno: from then on
// nothing more is written, and `on_failure` runs once, on the writing thread.
// One thread writes at a time.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

namespace console::stream {

// Writes all of `bytes`, going on after EINTR and short writes: 0, or the
// errno of the write that failed.
int write_all(int fd, std::string_view bytes);

class Writer {
 public:
  Writer(int fd, std::size_t capacity, std::function<void()> on_failure = {});
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  void write(std::string_view bytes);
  // Room for `size` bytes (at most the capacity) at the buffer's end, to be
  // filled in place and then committed, up to `size` of them: what the
  // buffer held goes out first when the room is not there.  Null once any
  // write has failed.
  char* reserve(std::size_t size);
  void commit(std::size_t size) { size_ += size; }
  // What the buffer holds goes out; false once any write has failed.
  bool flush();
  // The errno of the first failed write; 0 while none has failed.
  int error() const { return error_; }

 private:
  void send(std::string_view bytes);

  int fd_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;
  std::size_t size_ = 0;
  int error_ = 0;
  std::function<void()> on_failure_;
};

}  // namespace console::stream

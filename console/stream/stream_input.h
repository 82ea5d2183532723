// A stream's bytes as the keyboard store's source: read in blocks, on the
// routine's thread, whenever the routine needs a key and none waits, and
// turned into key codes by ByteCodes.  No byte is lost and none is read
// before it is needed.  A wait for bytes ends early when another thread
// interrupts it (a stop request).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "console/keyboard.h"
#include "console/stream/byte_codes.h"

namespace console::stream {

class StreamInput final : public KeySource {
 public:
  // Reads `fd`, which stays open and is not changed (no flag is set on it).
  // `before_waiting` runs on the reading thread whenever no byte is there
  // yet and the read is about to wait for one.
  explicit StreamInput(int fd, std::function<void()> before_waiting = {});
  ~StreamInput();
  StreamInput(const StreamInput&) = delete;
  StreamInput& operator=(const StreamInput&) = delete;

  Result next(KeyCode& code) override;
  void interrupt() override;

  // Whether the bytes read since the input last began to wait end with a
  // line end (false when none were read since): on a terminal, its echo of
  // them has then ended the line.  On the reading thread, or after it.
  bool line_ended_since_wait() const { return line_ended_since_wait_; }

 private:
  // Waits for bytes or an interrupt.  `code` when the buffer holds new bytes.
  Result fill();

  int fd_;
  std::function<void()> before_waiting_;
  int wake_fd_;  // an eventfd: interrupt() adds to it, the wait drains it
  ByteCodes decoder_;
  std::unique_ptr<char[]> buffer_;
  std::size_t next_byte_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  bool line_ended_since_wait_ = false;
};

}  // namespace console::stream

// The keyboard store: up to 15 key codes of one or two bytes, waiting in
// the order typed.  A key a person presses while 15 wait is lost.  A
// stream's codes come instead from a source that the store reads on the
// consumer's own thread, whenever the consumer needs a code and none
// waits: nothing is handed between threads and no byte of a file is lost.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace console {

// One key press as the console codes it: a one-byte code, or a two-byte
// code (a zero byte and a scan code, `second`).
struct KeyCode {
  std::uint8_t first = 0;
  std::uint8_t second = 0;
  bool two_byte = false;

  static constexpr KeyCode byte(std::uint8_t b) { return {b, 0, false}; }
  static constexpr KeyCode extended(std::uint8_t scan) { return {0, scan, true}; }
  friend bool operator==(const KeyCode&, const KeyCode&) = default;
};

// Codes read on demand, such as the bytes of standard input.  next() runs
// on the consumer's thread only; interrupt() may come from any thread.
class KeySource {
 public:
  enum class Result { code, interrupted, ended };

  // The next code, waiting for one if need be.  `interrupted` when
  // interrupt() was called while it waited or since it last returned;
  // `ended` once there will be no more codes.
  virtual Result next(KeyCode& code) = 0;
  virtual void interrupt() = 0;

 protected:
  ~KeySource() = default;
};

class KeyboardStore {
 public:
  static constexpr std::size_t capacity = 15;

  // A person's key: false, and the key lost, while 15 codes wait.
  bool push(KeyCode code);
  // For a typist that must lose nothing (tests): waits for room; gives up
  // (false) once `give_up` returns true, checked whenever the store is woken.
  bool push_waiting(KeyCode code, const std::function<bool()>& give_up);
  // The next code: one that waits, else one from the source, else, waiting,
  // the next one pushed.  Nothing once `stop` returns true, checked before
  // each wait and whenever the store is woken; a code that waits already
  // is still given.
  std::optional<KeyCode> pop_waiting(const std::function<bool()>& stop) {
    KeyCode code;
    if (!pop_waiting(code, stop)) return std::nullopt;
    return code;
  }
  // The same into `code`, true when there is one: the line editor's form,
  // once a key.  The code stays in the bytes it was stored in, where an
  // optional made of it would be loaded as one wider word, which then
  // waits for the stores to reach memory.
  bool pop_waiting(KeyCode& code, const std::function<bool()>& stop);
  std::optional<KeyCode> try_pop();
  // Discards every waiting code (not what the source has still to give).
  void clear();
  // Wakes every waiter, one in the source too, to look at its condition again.
  void wake();
  std::size_t size() const;

  // Set before the consumer first pops, and kept while it runs.  When the
  // source has ended, `at_end` runs once on the consumer's thread; from
  // then on the store waits for pushed codes only.
  void set_source(KeySource* source, std::function<void()> at_end);

 private:
  void changed(KeySource* source);

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<KeyCode> codes_;
  // codes_.size(), written under the lock and read without it: while no
  // code waits, the consumer reads its source without taking the lock.
  std::atomic<std::size_t> waiting_{0};
  // Set before the consumer first pops, null once the source has ended;
  // written under the lock, and only on the consumer's thread once it runs,
  // which may therefore read it without the lock.
  KeySource* source_ = nullptr;
  std::function<void()> at_end_;
};

}  // namespace console

// The keyboard store: up to 15 key codes of one or two bytes, waiting in
// the order typed.  A key a person presses while 15 wait is lost; the
// stream front-end waits for room instead, so no byte of a file is lost.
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

class KeyboardStore {
 public:
  static constexpr std::size_t capacity = 15;

  // A person's key: false, and the key lost, while 15 codes wait.
  bool push(KeyCode code);
  // For a reader that must lose nothing: waits for room; gives up (false)
  // once `give_up` returns true, checked whenever the store is woken.
  bool push_waiting(KeyCode code, const std::function<bool()>& give_up);
  // The same for a run of codes, in order: as many as there is room for go
  // in at once.  The number stored: all of them, unless `give_up` came first.
  std::size_t push_all_waiting(const KeyCode* codes, std::size_t count, const std::function<bool()>& give_up);
  // The next code, waiting for one; nothing once `stop` returns true,
  // checked whenever the store is woken.
  std::optional<KeyCode> pop_waiting(const std::function<bool()>& stop);
  std::optional<KeyCode> try_pop();
  // Discards every waiting code.
  void clear();
  // Wakes every waiter to look at its condition again.
  void wake();
  // For a reader at the end of its input: waits until a consumer waits in
  // pop_waiting and no code is left for it.  False if `give_up` returns
  // true first, checked whenever the store is woken.
  bool wait_until_starved(const std::function<bool()>& give_up);
  std::size_t size() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<KeyCode> codes_;
  std::size_t consumers_waiting_ = 0;  // in pop_waiting, with the store empty
  std::size_t producers_waiting_ = 0;  // in push_all_waiting, with the store full
  // codes_.size(), written under the lock, for a full-store reader to watch
  // without taking it.
  std::atomic<std::size_t> count_{0};
};

}  // namespace console

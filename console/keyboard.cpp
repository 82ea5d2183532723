// The keyboard store.
#include "console/keyboard.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace console {

namespace {
// A reader that streams and the consumer hand codes over many thousands of
// times a second.  Waking a sleeping thread takes tens of microseconds,
// longer than the consumer needs to use up half the store, so each side
// first keeps looking for a while: pausing (no system call, for when the
// other side runs on another core) and yielding (for when it waits for
// this core).  Only then does it sleep; nothing waits like this beside a
// person's typing for longer than the bound.
constexpr auto spin_bound = std::chrono::microseconds(200);
constexpr int pauses_per_round = 32;

// Looks at `ready` until it holds or the bound has passed.
template <class Ready>
bool spin_until(Ready ready) {
  const auto deadline = std::chrono::steady_clock::now() + spin_bound;
  do {
    for (int i = 0; i < pauses_per_round; ++i) {
      if (ready()) return true;
      __builtin_ia32_pause();
    }
    std::this_thread::yield();
  } while (std::chrono::steady_clock::now() < deadline);
  return ready();
}
}  // namespace

bool KeyboardStore::push(KeyCode code) {
  {
    std::lock_guard lock(mutex_);
    if (codes_.size() >= capacity) return false;
    codes_.push_back(code);
    count_.store(codes_.size(), std::memory_order_relaxed);
  }
  changed_.notify_all();
  return true;
}

bool KeyboardStore::push_waiting(KeyCode code, const std::function<bool()>& give_up) {
  return push_all_waiting(&code, 1, give_up) == 1;
}

std::size_t KeyboardStore::push_all_waiting(const KeyCode* codes, std::size_t count,
                                           const std::function<bool()>& give_up) {
  std::size_t stored = 0;
  while (stored < count) {
    // Wait, yielding, for half the store to be free (or room for the rest),
    // so that the codes go in by the handful and the consumer rarely meets
    // the reader at the lock.
    const std::size_t wanted = std::min(count - stored, capacity / 2);
    spin_until([&] { return capacity - count_.load(std::memory_order_relaxed) >= wanted; });
    bool wake_consumer = false;
    {
      std::unique_lock lock(mutex_);
      if (codes_.size() >= capacity && !give_up()) {
        ++producers_waiting_;
        changed_.wait(lock, [&] { return codes_.size() < capacity || give_up(); });
        --producers_waiting_;
      }
      if (codes_.size() >= capacity) return stored;  // given up
      while (stored < count && codes_.size() < capacity) codes_.push_back(codes[stored++]);
      count_.store(codes_.size(), std::memory_order_relaxed);
      wake_consumer = consumers_waiting_ > 0;
    }
    if (wake_consumer) changed_.notify_all();
  }
  return stored;
}

std::optional<KeyCode> KeyboardStore::pop_waiting(const std::function<bool()>& stop) {
  std::optional<KeyCode> code;
  bool wake_producer = false;
  {
    std::unique_lock lock(mutex_);
    if (codes_.empty() && !stop()) {
      // A reader feeding a stream refills the store within microseconds.
      lock.unlock();
      spin_until([&] { return count_.load(std::memory_order_relaxed) != 0; });
      lock.lock();
    }
    if (codes_.empty() && !stop()) {
      ++consumers_waiting_;
      changed_.notify_all();  // a reader at its end of input may be waiting for this
      changed_.wait(lock, [&] { return !codes_.empty() || stop(); });
      --consumers_waiting_;
    }
    if (codes_.empty()) return std::nullopt;
    code = codes_.front();
    codes_.pop_front();
    count_.store(codes_.size(), std::memory_order_relaxed);
    // A waiting reader is woken once half the store is free, not for every
    // code taken, so that reader and consumer don't wake each other by turns.
    wake_producer = producers_waiting_ > 0 && codes_.size() <= capacity / 2;
  }
  if (wake_producer) changed_.notify_all();
  return code;
}

std::optional<KeyCode> KeyboardStore::try_pop() {
  std::optional<KeyCode> code;
  {
    std::lock_guard lock(mutex_);
    if (codes_.empty()) return std::nullopt;
    code = codes_.front();
    codes_.pop_front();
    count_.store(codes_.size(), std::memory_order_relaxed);
  }
  changed_.notify_all();
  return code;
}

void KeyboardStore::clear() {
  {
    std::lock_guard lock(mutex_);
    codes_.clear();
    count_.store(0, std::memory_order_relaxed);
  }
  changed_.notify_all();
}

void KeyboardStore::wake() {
  // Taking the lock orders the waker's flag write before the waiters' check.
  { std::lock_guard lock(mutex_); }
  changed_.notify_all();
}

bool KeyboardStore::wait_until_starved(const std::function<bool()>& give_up) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return (codes_.empty() && consumers_waiting_ > 0) || give_up(); });
  return codes_.empty() && consumers_waiting_ > 0;
}

std::size_t KeyboardStore::size() const {
  std::lock_guard lock(mutex_);
  return codes_.size();
}

}  // namespace console

// The keyboard store.
#include "console/keyboard.h"

#include <algorithm>
#include <thread>

namespace console {

namespace {
// How often a reader that must lose nothing looks again at a full store,
// and a consumer at an empty one, before it sleeps: a few tens of
// microseconds of yielding, far less than a sleep and a wake-up cost while
// a stream streams, and nothing beside a person's typing.
constexpr int spin_rounds = 100;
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
  bool wake_consumer = false;
  {
    std::unique_lock lock(mutex_);
    // A consumer that is taking codes frees room within microseconds;
    // looking again a few times costs far less than sleeping and being woken.
    if (codes_.size() >= capacity) {
      lock.unlock();
      for (int round = 0; round < spin_rounds && count_.load(std::memory_order_relaxed) >= capacity;
           ++round) {
        std::this_thread::yield();
      }
      lock.lock();
    }
    if (codes_.size() >= capacity && !give_up()) {
      ++producers_waiting_;
      changed_.wait(lock, [&] { return codes_.size() < capacity || give_up(); });
      --producers_waiting_;
    }
    if (codes_.size() >= capacity) return false;
    codes_.push_back(code);
    count_.store(codes_.size(), std::memory_order_relaxed);
    wake_consumer = consumers_waiting_ > 0;
  }
  // A reader that never lets the store run dry wakes nobody.
  if (wake_consumer) changed_.notify_all();
  return true;
}

std::size_t KeyboardStore::push_all_waiting(const KeyCode* codes, std::size_t count,
                                           const std::function<bool()>& give_up) {
  std::size_t stored = 0;
  while (stored < count) {
    // Wait, yielding, for half the store to be free (or room for the rest),
    // so that the codes go in by the handful and the consumer rarely meets
    // the reader at the lock.
    const std::size_t wanted = std::min(count - stored, capacity / 2);
    for (int round = 0; round < spin_rounds && capacity - count_.load(std::memory_order_relaxed) < wanted;
         ++round) {
      std::this_thread::yield();
    }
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
      for (int round = 0; round < spin_rounds && count_.load(std::memory_order_relaxed) == 0; ++round) {
        std::this_thread::yield();
      }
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

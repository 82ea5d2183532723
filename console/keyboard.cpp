// The keyboard store.
#include "console/keyboard.h"

namespace console {

bool KeyboardStore::push(KeyCode code) {
  {
    std::lock_guard lock(mutex_);
    if (codes_.size() >= capacity) return false;
    codes_.push_back(code);
  }
  changed_.notify_all();
  return true;
}

bool KeyboardStore::push_waiting(KeyCode code, const std::function<bool()>& give_up) {
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return codes_.size() < capacity || give_up(); });
    if (codes_.size() >= capacity) return false;
    codes_.push_back(code);
  }
  changed_.notify_all();
  return true;
}

std::optional<KeyCode> KeyboardStore::pop_waiting(const std::function<bool()>& stop) {
  std::optional<KeyCode> code;
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !codes_.empty() || stop(); });
    if (codes_.empty()) return std::nullopt;
    code = codes_.front();
    codes_.pop_front();
  }
  changed_.notify_all();  // room for a waiting reader
  return code;
}

std::optional<KeyCode> KeyboardStore::try_pop() {
  std::optional<KeyCode> code;
  {
    std::lock_guard lock(mutex_);
    if (codes_.empty()) return std::nullopt;
    code = codes_.front();
    codes_.pop_front();
  }
  changed_.notify_all();
  return code;
}

void KeyboardStore::clear() {
  {
    std::lock_guard lock(mutex_);
    codes_.clear();
  }
  changed_.notify_all();
}

void KeyboardStore::wake() {
  // Taking the lock orders the waker's flag write before the waiters' check.
  { std::lock_guard lock(mutex_); }
  changed_.notify_all();
}

std::size_t KeyboardStore::size() const {
  std::lock_guard lock(mutex_);
  return codes_.size();
}

}  // namespace console

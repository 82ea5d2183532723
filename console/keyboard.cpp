// The keyboard store.
#include "console/keyboard.h"

#include <utility>

namespace console {

void KeyboardStore::set_source(KeySource* source, std::function<void()> at_end) {
  std::lock_guard lock(mutex_);
  source_ = source;
  at_end_ = std::move(at_end);
}

// Wakes a consumer or a typist waiting on the store, and a consumer that
// waits in the source (`source`, as read under the lock).  Called with the
// lock released.  A source that has meanwhile ended only gets an interrupt
// that nobody needs.
void KeyboardStore::changed(KeySource* source) {
  changed_.notify_all();
  if (source != nullptr) source->interrupt();
}

// A person's key waits for nothing: with no room it is lost at once.
bool KeyboardStore::push(KeyCode code) {
  return push_waiting(code, [] { return true; });
}

bool KeyboardStore::push_waiting(KeyCode code, const std::function<bool()>& give_up) {
  KeySource* source = nullptr;
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return codes_.size() < capacity || give_up(); });
    if (codes_.size() >= capacity) return false;
    codes_.push_back(code);
    waiting_.store(codes_.size(), std::memory_order_release);
    source = source_;
  }
  changed(source);
  return true;
}

bool KeyboardStore::pop_waiting(KeyCode& code, const std::function<bool()>& stop) {
  for (;;) {
    KeySource* source = nullptr;
    if (source_ != nullptr && waiting_.load(std::memory_order_acquire) == 0) {
      // A stream's keys: nothing waits, so the next code is the source's,
      // read on this thread without the lock.  A code pushed meanwhile
      // interrupts the source's wait, as a stop does; a stop made before
      // the look below is seen there, one made after it interrupts the
      // wait (the source keeps the interrupt until its next wait).
      if (stop()) return false;
      source = source_;
    } else {
      std::unique_lock lock(mutex_);
      if (codes_.empty() && !stop()) {
        if (source_ == nullptr) changed_.wait(lock, [&] { return !codes_.empty() || stop(); });
        source = source_;
      }
      if (!codes_.empty()) {
        code = codes_.front();
        codes_.pop_front();
        waiting_.store(codes_.size(), std::memory_order_release);
        lock.unlock();
        changed_.notify_all();  // room for a typist who waits
        return true;
      }
      if (source == nullptr) return false;  // stopped
    }
    // Nothing waits: read the source, without the lock, so that a stop or a
    // pushed key can interrupt its wait.
    switch (source->next(code)) {
      case KeySource::Result::code:
        return true;
      case KeySource::Result::interrupted:
        break;  // look at the store and at `stop` again
      case KeySource::Result::ended: {
        std::function<void()> at_end;
        {
          std::lock_guard lock(mutex_);
          source_ = nullptr;
          at_end.swap(at_end_);
        }
        if (at_end) at_end();
        break;
      }
    }
  }
}

std::optional<KeyCode> KeyboardStore::try_pop() {
  std::optional<KeyCode> code;
  {
    std::lock_guard lock(mutex_);
    if (codes_.empty()) return std::nullopt;
    code = codes_.front();
    codes_.pop_front();
    waiting_.store(codes_.size(), std::memory_order_release);
  }
  changed_.notify_all();
  return code;
}

void KeyboardStore::clear() {
  {
    std::lock_guard lock(mutex_);
    codes_.clear();
    waiting_.store(0, std::memory_order_release);
  }
  changed_.notify_all();
}

void KeyboardStore::wake() {
  // Taking the lock orders the waker's flag write before the waiters' check.
  KeySource* source = nullptr;
  {
    std::lock_guard lock(mutex_);
    source = source_;
  }
  changed(source);
}

std::size_t KeyboardStore::size() const {
  std::lock_guard lock(mutex_);
  return codes_.size();
}

}  // namespace console

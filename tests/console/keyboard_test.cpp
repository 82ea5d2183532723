// The keyboard store on its own: order, the fifteen waiting codes and the
// lost sixteenth, the waiting pusher and the waiting reader.
#include "console/keyboard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace console {
namespace {

// Upper bound for the futures that must finish: a wait this long fails only if the store never
// lets the waiting thread go.
constexpr auto generous = std::chrono::seconds(30);

// Pops with try_pop until it comes back empty, so the codes come out in the order taken and the
// store is left empty.
std::vector<KeyCode> drain(KeyboardStore& store) {
  std::vector<KeyCode> codes;
  while (const auto code = store.try_pop()) codes.push_back(*code);
  return codes;
}

TEST(KeyboardStore, KeepsOneAndTwoByteCodesInOrder) {
  KeyboardStore store;
  // A byte 0 and two-byte codes sit among the plain bytes: each is one entry, so five pushes give
  // a size of five and drain back in the same order.
  const std::vector<KeyCode> typed = {KeyCode::byte('1'), KeyCode::extended(0x48), KeyCode::byte(0),
                                      KeyCode::byte(13), KeyCode::extended(0x3B)};
  for (const KeyCode& code : typed) EXPECT_TRUE(store.push(code));
  EXPECT_EQ(store.size(), typed.size());
  EXPECT_EQ(drain(store), typed);
  EXPECT_FALSE(store.try_pop().has_value());
}

TEST(KeyboardStore, LosesTheSixteenthKey) {
  KeyboardStore store;
  std::vector<KeyCode> kept;
  // Fills the store to capacity with 'a' onward; the size check below shows that capacity is
  // fifteen.
  for (std::uint8_t k = 0; k < KeyboardStore::capacity; ++k) {
    kept.push_back(KeyCode::byte(static_cast<std::uint8_t>('a' + k)));
    ASSERT_TRUE(store.push(kept.back()));
  }
  // A full store refuses a push of either kind, returns false and keeps the fifteen codes it has.
  EXPECT_FALSE(store.push(KeyCode::byte('!')));
  EXPECT_FALSE(store.push(KeyCode::extended(0x50)));
  EXPECT_EQ(store.size(), 15u);
  // One taken makes room for one more, which goes last.
  ASSERT_EQ(store.try_pop(), kept.front());
  kept.erase(kept.begin());
  // After one pop exactly one push fits, and the push that follows is refused again.
  EXPECT_TRUE(store.push(KeyCode::byte('z')));
  kept.push_back(KeyCode::byte('z'));
  EXPECT_FALSE(store.push(KeyCode::byte('!')));
  EXPECT_EQ(drain(store), kept);
}

TEST(KeyboardStore, ClearDiscardsEveryCode) {
  KeyboardStore store;
  for (int k = 0; k < 5; ++k) store.push(KeyCode::byte('x'));
  store.clear();
  EXPECT_EQ(store.size(), 0u);
  EXPECT_FALSE(store.try_pop().has_value());
}

TEST(KeyboardStore, WaitingPusherLosesNothing) {
  KeyboardStore store;
  for (std::uint8_t k = 0; k < KeyboardStore::capacity; ++k) store.push(KeyCode::byte(k));
  // A sixteenth and a seventeenth code from a reader that waits for room.
  auto pusher = std::async(std::launch::async, [&] {
    return store.push_waiting(KeyCode::byte(100), [] { return false; }) &&
           store.push_waiting(KeyCode::byte(101), [] { return false; });
  });
  std::vector<KeyCode> taken;
  // Seventeen pops: the fifteen codes that waited, then the pusher's two, with the size never
  // above capacity at any point.
  while (taken.size() < 17) {
    const auto code = store.pop_waiting([] { return false; });
    ASSERT_TRUE(code.has_value());
    EXPECT_LE(store.size(), KeyboardStore::capacity);
    taken.push_back(*code);
  }
  ASSERT_EQ(pusher.wait_for(generous), std::future_status::ready);
  EXPECT_TRUE(pusher.get());
  for (std::uint8_t k = 0; k < KeyboardStore::capacity; ++k) EXPECT_EQ(taken[k], KeyCode::byte(k));
  EXPECT_EQ(taken[15], KeyCode::byte(100));
  EXPECT_EQ(taken[16], KeyCode::byte(101));
}

TEST(KeyboardStore, WaitingPusherGivesUpWhenWoken) {
  KeyboardStore store;
  for (std::uint8_t k = 0; k < KeyboardStore::capacity; ++k) store.push(KeyCode::byte(k));
  std::atomic<bool> give_up{false};
  auto pusher = std::async(std::launch::async,
                           [&] { return store.push_waiting(KeyCode::byte('!'), [&] { return give_up.load(); }); });
  // Twenty milliseconds only shows that the pusher has not returned yet, blocked on a full store.
  EXPECT_EQ(pusher.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
  // The flag is raised before wake, so the woken pusher finds it true, returns false and pushes
  // nothing.
  give_up = true;
  store.wake();
  ASSERT_EQ(pusher.wait_for(generous), std::future_status::ready);
  EXPECT_FALSE(pusher.get());
  EXPECT_EQ(store.size(), 15u);
}

TEST(KeyboardStore, WaitingReaderTakesACodePushedLater) {
  KeyboardStore store;
  // The reader blocks on the empty store until the plain push below hands it the code.
  auto reader = std::async(std::launch::async, [&] { return store.pop_waiting([] { return false; }); });
  EXPECT_EQ(reader.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
  store.push(KeyCode::extended(0x4B));
  ASSERT_EQ(reader.wait_for(generous), std::future_status::ready);
  EXPECT_EQ(reader.get(), KeyCode::extended(0x4B));
}

TEST(KeyboardStore, WaitingReaderStopsWhenWoken) {
  KeyboardStore store;
  std::atomic<bool> stop{false};
  auto reader = std::async(std::launch::async, [&] { return store.pop_waiting([&] { return stop.load(); }); });
  EXPECT_EQ(reader.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
  // With no code waiting, the raised stop seen after wake makes pop_waiting return an empty
  // optional.
  stop = true;
  store.wake();
  ASSERT_EQ(reader.wait_for(generous), std::future_status::ready);
  EXPECT_FALSE(reader.get().has_value());
}

TEST(KeyboardStore, WaitingReaderStillGetsCodesThatWait) {
  // A raised stop does not hide a code already waiting: the reader takes
  // it and looks at the stop itself.
  KeyboardStore store;
  store.push(KeyCode::byte('1'));
  // With stop already true the waiting code is still returned; the second call finds the store
  // empty and returns nothing instead of blocking.
  EXPECT_EQ(store.pop_waiting([] { return true; }), KeyCode::byte('1'));
  EXPECT_FALSE(store.pop_waiting([] { return true; }).has_value());
}

}  // namespace
}  // namespace console

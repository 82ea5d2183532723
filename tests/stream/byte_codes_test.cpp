// The key codes of a stream's bytes, and the keyboard store's signal that
// a consumer has run out of codes.
#include "console/stream/byte_codes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using console::KeyCode;

std::vector<KeyCode> codes_of(const std::string& bytes) {
  console::ByteCodes decoder;
  std::vector<KeyCode> codes;
  for (char b : bytes)
    if (auto code = decoder.code_for(static_cast<std::uint8_t>(b))) codes.push_back(*code);
  return codes;
}

std::vector<KeyCode> bytes_as_codes(const std::string& bytes) {
  std::vector<KeyCode> codes;
  for (char b : bytes) codes.push_back(KeyCode::byte(static_cast<std::uint8_t>(b)));
  return codes;
}

TEST(ByteCodes, LineEndsZeroBytesAndEveryOtherByte) {
  struct Case {
    const char* name;
    std::string input;
    std::string codes;  // each byte one one-byte code
  };
  const Case cases[] = {
      {"line feed is Enter", "6\n", "6\r"},
      {"CR LF is one Enter", "6\r\n21\r\n", "6\r21\r"},
      {"a lone CR is Enter too", "6\r21", "6\r21"},
      {"CR CR LF: two Enters", "\r\r\n", "\r\r"},
      {"LF LF: two Enters", "\n\n", "\r\r"},
      {"a zero byte is dropped", std::string("1\0" "2", 3), "12"},
      {"CR, zero, LF: the LF is Enter on its own", std::string("\r\0\n", 3), "\r\r"},
      {"other bytes pass as they are", "\x08\t\x1b\xff", "\x08\t\x1b\xff"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(codes_of(c.input), bytes_as_codes(c.codes)) << c.name;
  }
}

TEST(KeyboardStore, StarvedOnlyWhenAConsumerWaitsWithNothingLeft) {
  console::KeyboardStore store;
  std::atomic<bool> give_up{false};
  // No consumer yet: not starved, whatever the store holds.
  std::atomic<bool> starved{false};
  std::thread reader([&] { starved = store.wait_until_starved([&] { return give_up.load(); }); });

  ASSERT_TRUE(store.push(KeyCode::byte('a')));
  ASSERT_TRUE(store.push(KeyCode::byte('b')));
  // The consumer takes both codes, then waits for a third.
  std::vector<KeyCode> taken;
  std::thread consumer([&] {
    while (auto code = store.pop_waiting([&] { return give_up.load(); })) taken.push_back(*code);
  });
  reader.join();
  EXPECT_TRUE(starved);
  EXPECT_EQ(store.size(), 0u);

  give_up = true;
  store.wake();
  consumer.join();
  EXPECT_EQ(taken, (std::vector<KeyCode>{KeyCode::byte('a'), KeyCode::byte('b')}));
}

TEST(KeyboardStore, ARunOfCodesArrivesWholeAndInOrderThroughTheSmallStore) {
  console::KeyboardStore store;
  std::vector<KeyCode> sent;
  for (int i = 0; i < 5000; ++i) sent.push_back(KeyCode::byte(static_cast<std::uint8_t>(i * 7)));
  std::vector<KeyCode> taken;
  std::thread consumer([&] {
    while (taken.size() < sent.size()) {
      if (auto code = store.pop_waiting([] { return false; })) taken.push_back(*code);
      EXPECT_LE(store.size(), console::KeyboardStore::capacity);
    }
  });
  EXPECT_EQ(store.push_all_waiting(sent.data(), sent.size(), [] { return false; }), sent.size());
  consumer.join();
  EXPECT_EQ(taken, sent);
}

TEST(KeyboardStore, ARunOfCodesStopsWhenTheRunEnds) {
  console::KeyboardStore store;
  std::vector<KeyCode> sent(40, KeyCode::byte('x'));
  std::atomic<bool> give_up{false};
  std::size_t stored = 0;
  std::thread reader([&] { stored = store.push_all_waiting(sent.data(), sent.size(), [&] { return give_up.load(); }); });
  // Nobody takes a code: the reader fills the store and waits.
  while (store.size() < console::KeyboardStore::capacity) std::this_thread::yield();
  give_up = true;
  store.wake();
  reader.join();
  EXPECT_EQ(stored, console::KeyboardStore::capacity);
}

TEST(KeyboardStore, StarvedWaitGivesUp) {
  console::KeyboardStore store;
  std::atomic<bool> give_up{false};
  std::thread reader([&] { EXPECT_FALSE(store.wait_until_starved([&] { return give_up.load(); })); });
  give_up = true;
  store.wake();
  reader.join();
}

}  // namespace

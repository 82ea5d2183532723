// The line editor: whole reads driven by key codes through a real Screen
// and KeyboardStore.  The grammar and the value of a line are
// number_line_test.cpp's.
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace console {
namespace {

std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }

std::string repeat(char c, std::size_t n) { return std::string(n, c); }

// ---------------------------------------------------------------------------
// Whole reads.  The prompt "? " stands on row 1 of a fresh screen; key codes
// reach the store from a feeder thread, which waits for room as the stream
// front-end does, so sequences may be longer than the store.

constexpr KeyCode enter = KeyCode::byte(13);
constexpr KeyCode backspace = KeyCode::byte(8);

std::vector<KeyCode> typed(std::string_view bytes) {
  std::vector<KeyCode> keys;
  for (char c : bytes) keys.push_back(KeyCode::byte(static_cast<std::uint8_t>(c)));
  return keys;
}

// The screen that printing the prompt and `line` and then a line end gives,
// after `rows_before` earlier rows.
ScreenImage printed(std::string_view line, int rows_before = 0, bool line_end = true) {
  ScreenImage image;
  for (int row = 0; row < rows_before; ++row) print_text(image, "row " + std::to_string(row + 1), true);
  print_text(image, "? ", false);
  print_text(image, line, line_end);
  return image;
}

// One read in progress on its own thread, for looking at the screen between
// keys.
class Reader {
 public:
  explicit Reader(TargetKind kind, int rows_before = 0, std::string_view prompt = "? ") {
    for (int row = 0; row < rows_before; ++row) screen_.print_text("row " + std::to_string(row + 1), true);
    screen_.print_text(prompt, false);
    thread_ = std::thread([this, kind] {
      if (kind == TargetKind::number) {
        editor_.read_value(value_);
      } else {
        editor_.read_value(text_);
      }
      returned_ = true;
    });
  }
  ~Reader() {
    if (thread_.joinable()) {
      stop_ = true;
      keyboard_.wake();
      thread_.join();
    }
  }

  // Feeds the keys and comes back once the editor has handled every one:
  // the dropped two-byte code after them is taken only then.
  void type(const std::vector<KeyCode>& keys) {
    for (const KeyCode& key : keys) push(key);
    push(KeyCode::extended(0x48));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (keyboard_.size() != 0 && !returned_) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the editor took no key";
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Ends the read and waits for it.
  void finish(const std::vector<KeyCode>& last = {enter}) {
    for (const KeyCode& key : last) push(key);
    thread_.join();
  }
  void stop() {
    stop_ = true;
    keyboard_.wake();
    thread_.join();
  }

  Screen& screen() { return screen_; }
  float value() const { return value_; }
  const std::string& text() const { return text_; }
  bool returned() const { return returned_; }

 private:
  void push(KeyCode key) {
    keyboard_.push_waiting(key, [this] { return returned_.load(); });
  }

  Screen screen_;
  KeyboardStore keyboard_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> returned_{false};
  LineEditor editor_{screen_, keyboard_, stop_};
  float value_ = -1.0f;
  std::string text_ = "old";
  std::thread thread_;
};

struct ReadResult {
  ScreenImage screen;
  float value;
  std::string text;
};

ReadResult read_line(TargetKind kind, const std::vector<KeyCode>& keys) {
  Reader reader(kind);
  std::vector<KeyCode> all = keys;
  all.push_back(enter);
  reader.finish(all);
  return {reader.screen().snapshot(), reader.value(), reader.text()};
}

TEST(ReadValue, TypedNumbers) {
  struct Case {
    std::string keys;
    std::string line;
    std::uint32_t bits;
  };
  const Case cases[] = {
      {"", "", 0x00000000},
      {"05", "0", 0x00000000},
      {"0.5", "0.5", 0x3f000000},
      {"1E39", "1E3", 0x447a0000},
      {"1E38", "1E38", 0x7e967699},
      // The 39th zero would leave the range: the line reached is 1E36.
      {"1" + repeat('0', 40) + "E-2", "1" + repeat('0', 38) + "E-2", 0x7b4097ce},
      {"1.23456789", "1.2345678", 0x3f9e0651},
      {"0.12345678", "0.12345678", 0x3dfcd6e9},
      {"0.123456789", "0.12345678", 0x3dfcd6e9},
      {"12345678.0", "12345678.0", 0x4b3c614e},
      {"12345678.5", "12345678.", 0x4b3c614e},
      {"12345678.00", "12345678.0", 0x4b3c614e},
      {"3.402824E38", "3.402824E3", 0x4554ad2f},
      {"1.0E-45", "1.0E-4", 0x38d1b717},
      {"&H1F", "&H1F", 0x41f80000},
      {"&o17", "&o17", 0x41700000},
      {"&", "&", 0x00000000},
      {"&H1G", "&H1", 0x3f800000},
      {"&H" + repeat('F', 17), "&H" + repeat('F', 16), 0x5f800000},
      {"\"12\"", "\"12\"", 0x41400000},
      {"\"12\"5", "\"12\"", 0x41400000},
      {"12,30", "1230", 0x4499c000},
      {"\"12,30\"", "\"1230\"", 0x4499c000},  // a quoted number still has no comma
      // Refused: space, plus, a second point, letters but E, D as an exponent.
      {" +1 +.2.x", "1.2", 0x3f99999a},
      {"1D5", "15", 0x41700000},
      {"-", "-", 0x00000000},
      {"-0", "-0", 0x00000000},
      {"-.", "-.", 0x00000000},
      {"5.", "5.", 0x40a00000},
      {"1E", "1E", 0x3f800000},
      {"12\b3", "13", 0x41500000},
      {"\b\b1", "1", 0x3f800000},
      {"\t", "", 0x00000000},              // each of the spaces refused
      {"123\t4", "1234", 0x449a4000},
      {"1\x1b\x01" "2", "12", 0x41400000},  // Esc and Ctrl+A refused
      {"1\n\v\f\x1c\x1d\x1e\x1f" "2", "12", 0x41400000},  // ignored codes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("keys [" + c.keys + "]");
    const ReadResult r = read_line(TargetKind::number, typed(c.keys));
    EXPECT_EQ(r.screen, printed(c.line)) << "row 1 [" << r.screen.row_codes(1) << "]";
    EXPECT_EQ(bits(r.value), c.bits) << std::hexfloat << r.value;
  }
}

TEST(ReadValue, TypedTexts) {
  struct Case {
    std::string keys;
    std::string line;
    std::string text;
  };
  const Case cases[] = {
      {"", "", ""},
      {"12:30", "12:30", "12:30"},
      {"12,30", "1230", "1230"},
      {"\"12,30\"", "\"12,30\"", "12,30"},
      {"\"12,30\"x", "\"12,30\"", "12,30"},
      {"\"0\"", "\"0\"", "0"},
      {" 0 ", " 0 ", " 0 "},
      {"\t", "        ", "        "},
      {"abc\t", "abc     ", "abc     "},
      {"abcdefg\t", "abcdefg ", "abcdefg "},
      {"abcdefgh\t", "abcdefgh        ", "abcdefgh        "},
      {"\t\b", "       ", "       "},
      {"ab\b\bc", "c", "c"},
      {"\x1b\x01", "\x1b\x01", "\x1b\x01"},  // stored, and drawn as codes 27 and 1
      {"a\n\v\f\x1c\x1d\x1e\x1f" "b", "ab", "ab"},
      {"\xe9\xff", "\xe9\xff", "\xe9\xff"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("keys [" + c.keys + "]");
    const ReadResult r = read_line(TargetKind::text, typed(c.keys));
    EXPECT_EQ(r.screen, printed(c.line)) << "row 1 [" << r.screen.row_codes(1) << "]";
    EXPECT_EQ(r.text, c.text);
  }
}

TEST(ReadValue, TwoByteCodesChangeNothing) {
  // Up, Left, Home, End, Delete, F1, F12.
  std::vector<KeyCode> keys = typed("1");
  for (std::uint8_t scan : std::initializer_list<std::uint8_t>{0x48, 0x4B, 0x47, 0x4F, 0x53, 0x3B, 0x86}) {
    keys.push_back(KeyCode::extended(scan));
  }
  keys.push_back(KeyCode::byte('2'));
  const ReadResult r = read_line(TargetKind::text, keys);
  EXPECT_EQ(r.screen, printed("12"));
  EXPECT_EQ(r.text, "12");
}

TEST(ReadValue, BellChangesNothing) {
  const ReadResult r = read_line(TargetKind::number, typed("1\a2"));
  EXPECT_EQ(r.screen, printed("12"));
  EXPECT_EQ(bits(r.value), 0x41400000u);
}

TEST(ReadValue, StartShowsTheCursorAndClearsTheTarget) {
  Reader reader(TargetKind::text);
  reader.type({});
  const ScreenImage during = reader.screen().snapshot();
  EXPECT_TRUE(during.text_cursor_visible);
  EXPECT_EQ(reader.text(), "");
  reader.finish();
  EXPECT_FALSE(reader.screen().snapshot().text_cursor_visible);

  Reader number(TargetKind::number);
  number.type({});
  EXPECT_EQ(bits(number.value()), 0u);
  number.finish();
}

TEST(ReadValue, FullLineTakesNoMoreBytes) {
  const std::string full = repeat('a', 255);
  Reader reader(TargetKind::text);
  reader.type(typed(full + "b\t"));
  // 2 + 255 cells: three full rows and 17 cells of row 4.
  EXPECT_EQ(reader.screen().snapshot(), [&] {
    ScreenImage image = printed(full, 0, false);
    image.text_cursor_visible = true;
    return image;
  }());
  reader.type(typed("\bc"));
  reader.finish();
  EXPECT_EQ(reader.text(), repeat('a', 254) + "c");
  EXPECT_EQ(reader.screen().snapshot(), printed(repeat('a', 254) + "c"));
}

// The prompt on row 24: the 79th byte of the line wraps, and the view scrolls.
TEST(ReadValue, BackspaceAfterAScrollRestoresTheScreen) {
  const std::string fits = repeat('7', 78);  // "? " and 78 bytes fill row 24
  ScreenImage expected_held = printed(fits, 23, false);
  expected_held.text_cursor_visible = true;
  ASSERT_TRUE(expected_held.cursor_held);

  Reader reader(TargetKind::text, 23);
  reader.type(typed(fits + "8"));
  const ScreenImage scrolled = reader.screen().snapshot();
  EXPECT_EQ(scrolled.scroll_count, expected_held.scroll_count + 1);
  EXPECT_EQ(scrolled.at(24, 1).code, '8');
  EXPECT_EQ(scrolled.cursor_row, 24);
  EXPECT_EQ(scrolled.cursor_column, 2);

  reader.type({backspace});
  EXPECT_EQ(reader.screen().snapshot(), expected_held);

  // The next byte goes to column 1 of the next row, as without the detour.
  reader.type(typed("9"));
  reader.finish();
  EXPECT_EQ(reader.screen().snapshot(), printed(fits + "9", 23));
  EXPECT_EQ(reader.text(), fits + "9");
}

TEST(ReadValue, BackspaceOnAnEmptyLineChangesNothing) {
  Reader reader(TargetKind::number);
  reader.type({});
  const ScreenImage before = reader.screen().snapshot();
  reader.type({backspace, backspace});
  EXPECT_EQ(reader.screen().snapshot(), before);
  reader.finish();
}

// A prompt that ends in column 80 leaves the move to the next row put off;
// taking the line back to nothing must put it off again.
TEST(ReadValue, BackspaceRestoresAHeldCursor) {
  const std::string prompt = repeat('p', 78) + "? ";
  Reader reader(TargetKind::text, 0, prompt);
  reader.type({});
  const ScreenImage start = reader.screen().snapshot();
  ASSERT_TRUE(start.cursor_held);
  reader.type(typed("12"));
  EXPECT_EQ(reader.screen().snapshot().at(2, 2).code, '2');
  reader.type({backspace, backspace});
  EXPECT_EQ(reader.screen().snapshot(), start);
  reader.type(typed("3"));
  reader.finish();
  ScreenImage expected;
  print_text(expected, prompt, false);
  print_text(expected, "3", true);
  EXPECT_EQ(reader.screen().snapshot(), expected);
}

// Code 7 at a held cursor makes the put-off move to the next row without
// drawing; taking back a byte typed there brings back the starting screen,
// the cursor held again.
TEST(ReadValue, BackspaceAfterCode7AtAHeldCursorRestoresTheStart) {
  const std::string prompt = repeat('p', 78) + "? ";
  Reader reader(TargetKind::text, 23, prompt);
  reader.type({});
  const ScreenImage start = reader.screen().snapshot();
  ASSERT_TRUE(start.cursor_held);
  reader.type(typed("\a1"));
  const ScreenImage moved = reader.screen().snapshot();
  EXPECT_EQ(moved.scroll_count, start.scroll_count + 1);
  EXPECT_EQ(moved.at(24, 1).code, '1');
  reader.type({backspace});
  EXPECT_EQ(reader.screen().snapshot(), start);
  reader.finish();
  EXPECT_EQ(reader.text(), "");
}

TEST(ReadValue, StopRequestAbandonsTheRead) {
  Reader reader(TargetKind::number);
  reader.type(typed("12"));
  reader.stop();
  const ScreenImage after = reader.screen().snapshot();
  ScreenImage expected = printed("12", 0, false);  // no line end
  expected.text_cursor_visible = true;            // left shown
  EXPECT_EQ(after, expected);
  EXPECT_EQ(bits(reader.value()), 0x41400000u);  // the partial line's value
}

TEST(ReadValue, StopRequestIsLookedAtAfterEveryKey) {
  // Keys wait in the store when the read starts with stop raised: the first
  // one taken is not handled.
  Screen screen;
  KeyboardStore keyboard;
  std::atomic<bool> stop{true};
  for (char c : std::string("12\r")) keyboard.push(KeyCode::byte(static_cast<std::uint8_t>(c)));
  LineEditor editor(screen, keyboard, stop);
  float value = 5.0f;
  editor.read_value(value);
  EXPECT_EQ(bits(value), 0u);
  EXPECT_EQ(keyboard.size(), 2u);
  EXPECT_EQ(screen.snapshot().cursor_column, 1);
}

// Seeded random key sequences, for both kinds: the line on the screen is
// always valid for its target, the screen shows exactly the prompt and that
// line, and the target holds that line's value.
TEST(ReadValue, RandomKeySequencesKeepLineAndValueInStep) {
  const std::string alphabet = "0123456789000...--+eEEdDhHoO&&\"\", xAf";
  std::mt19937 random(20240607);
  for (int run = 0; run < 300; ++run) {
    const TargetKind kind = run % 2 == 0 ? TargetKind::number : TargetKind::text;
    std::vector<KeyCode> keys;
    const int length = std::uniform_int_distribution<int>(0, 40)(random);
    for (int k = 0; k < length; ++k) {
      const int pick = std::uniform_int_distribution<int>(0, 99)(random);
      if (pick < 8) {
        keys.push_back(backspace);
      } else if (pick < 10) {
        keys.push_back(KeyCode::byte(9));
      } else if (pick < 12) {
        keys.push_back(KeyCode::extended(0x4B));
      } else if (pick < 14) {
        keys.push_back(KeyCode::byte(27));
      } else {
        const auto index = std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random);
        keys.push_back(KeyCode::byte(static_cast<std::uint8_t>(alphabet[index])));
      }
    }
    Reader reader(kind);
    reader.type(keys);
    const ScreenImage shown = reader.screen().snapshot();
    // The line: the cells from column 3 of row 1 up to the cursor.
    const int end = (shown.cursor_row - 1) * screen_columns + shown.cursor_column - 1 +
                    (shown.cursor_held ? 1 : 0);
    std::string line;
    for (int cell = 2; cell < end; ++cell) {
      line.push_back(static_cast<char>(shown.at(cell / screen_columns + 1, cell % screen_columns + 1).code));
    }
    SCOPED_TRACE("run " + std::to_string(run) + " line [" + line + "]");
    ASSERT_TRUE(line_is_valid(line, kind));
    ScreenImage expected = printed(line, 0, false);
    expected.text_cursor_visible = true;
    ASSERT_EQ(shown, expected);
    reader.finish();
    if (kind == TargetKind::number) {
      EXPECT_EQ(bits(reader.value()), bits(number_value_of_line(line)));
    } else {
      EXPECT_EQ(reader.text(), std::string(*value_text_of(line)));
    }
  }
}

}  // namespace
}  // namespace console

// Answering the terminal's boxes: Yes is the default, Esc answers nothing,
// the focus moves with Tab, Shift+Tab and the arrows; the critical box has
// OK only.
#if RADIATION_HAVE_TERMINAL
#include "console/terminal/report_box.h"

#include <vector>

#include <gtest/gtest.h>

namespace console::terminal {
namespace {

// one() wraps a single byte as a key code; two() wraps an extended scan code, the form the
// window's key map gives for Shift+Tab (15), Left (75), Right (77) and F1 (59).
MappedKey one(std::uint8_t b) { return {KeyAction::code, KeyCode::byte(b)}; }
MappedKey two(std::uint8_t scan) { return {KeyAction::code, KeyCode::extended(scan)}; }

// The answer of the first key that answers, and how many keys it took.
std::pair<BoxAnswer, std::size_t> answer_of(bool critical, const std::vector<MappedKey>& keys) {
  // A fresh box for each key sequence, so every case starts with the focus where the box opens it,
  // on Yes.
  BoxState box{{critical, "caption", "text"}};
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (const BoxAnswer a = box_key(box, keys[i]); a != BoxAnswer::none) return {a, i + 1};
  // When no key answers, the count is the whole sequence, so a case that expects an answer from
  // its last key fails if the answer never comes.
  return {BoxAnswer::none, keys.size()};
}

TEST(ReportBox, KeysAnswerTheReport) {
  // Enter, Esc and Tab are the one-byte codes 13, 27 and 9, the same the window's key map produces
  // for those keys.
  const MappedKey enter = one(13), esc = one(27), tab = one(9), shift_tab = two(15), left = two(75), right = two(77);
  // A key with no code carries an empty code and must leave the box unanswered and its focus
  // unchanged.
  const MappedKey no_code{KeyAction::no_code, {}};
  const struct {
    const char* what;
    std::vector<MappedKey> keys;
    BoxAnswer answer;
    std::size_t keys_used;
  } cases[] = {
      {"Enter is Yes", {enter}, BoxAnswer::yes, 1},
      {"Y", {one('Y')}, BoxAnswer::yes, 1},
      {"y", {one('y')}, BoxAnswer::yes, 1},
      {"N", {one('N')}, BoxAnswer::no, 1},
      {"n", {one('n')}, BoxAnswer::no, 1},
      {"Space presses the focused button", {one(' ')}, BoxAnswer::yes, 1},
      {"Esc is no Cancel", {esc, enter}, BoxAnswer::yes, 2},
      {"other keys answer nothing", {one('x'), one('3'), two(59), no_code, enter}, BoxAnswer::yes, 5},
      {"Tab moves to No", {tab, enter}, BoxAnswer::no, 2},
      {"Tab twice comes back", {tab, tab, enter}, BoxAnswer::yes, 3},
      {"Shift+Tab", {shift_tab, one(' ')}, BoxAnswer::no, 2},
      {"Right then Left", {right, left, enter}, BoxAnswer::yes, 3},
      {"Y wins over the focus", {tab, one('y')}, BoxAnswer::yes, 2},
  };
  // The expected count pins which key answered: "Esc is no Cancel" expects 2, so Esc itself
  // returned none and Enter then pressed Yes.
  for (const auto& c : cases) {
    const auto [answer, used] = answer_of(false, c.keys);
    EXPECT_EQ(answer, c.answer) << c.what;
    EXPECT_EQ(used, c.keys_used) << c.what;
  }
}

TEST(ReportBox, CriticalBoxHasOkOnly) {
  EXPECT_EQ(answer_of(true, {one(13)}).first, BoxAnswer::ok);
  EXPECT_EQ(answer_of(true, {one('o')}).first, BoxAnswer::ok);
  // Space is the sixth key, so n, y, Esc, Tab and Shift+Tab all answered nothing on the critical
  // box before Space pressed OK.
  EXPECT_EQ(answer_of(true, {one('n'), one('y'), one(27), one(9), two(15), one(' ')}),
            std::make_pair(BoxAnswer::ok, std::size_t{6}));
}

TEST(ReportBox, TextSplitsAtLineFeedsOnly) {
  EXPECT_EQ(box_lines("Line:19\nSubscript out of range\nContinue?"),
            (std::vector<std::string>{"Line:19", "Subscript out of range", "Continue?"}));
  // Only line feeds split: the carriage return stays in the first line, and two line feeds in a
  // row give an empty line.
  EXPECT_EQ(box_lines("a\r\n\nb"), (std::vector<std::string>{"a\r", "", "b"}));
}

}  // namespace
}  // namespace console::terminal
#else
#include <gtest/gtest.h>
// Without the terminal front-end the suite still reports this test, as skipped.
TEST(ReportBox, NotBuilt) { GTEST_SKIP() << "the terminal front-end is not built"; }
#endif

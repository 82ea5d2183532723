// Answering the boxes, as every front-end does: Yes is the default, Esc
// answers nothing, the focus moves with Tab, Shift+Tab and the arrows; the
// critical box has OK only.  And the hand-over of a box between the
// routine's thread and the thread that shows it.
#include "console/report_box.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace console {
namespace {

// Plain keys are a single byte, while keys such as the arrows and Shift+Tab are an extended code
// given by their scan number; the cases below use scan 15 for Shift+Tab, 72 and 80 for Up and
// Down, and 75 and 77 for Left and Right.
KeyCode one(std::uint8_t b) { return KeyCode::byte(b); }
KeyCode two(std::uint8_t scan) { return KeyCode::extended(scan); }

// The answer of the first key that answers, and how many keys it took.
std::pair<BoxAnswer, std::size_t> answer_of(bool critical, const std::vector<KeyCode>& keys) {
  // Each call starts from a fresh box, so the focus is on the first button. Keys are fed until
  // box_key returns something other than none. The count is i + 1, so it is the number of keys
  // used up to and including the one that answered, or the whole list if none answered.
  BoxState box{{critical, "caption", "text"}};
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (const BoxAnswer a = box_key(box, keys[i]); a != BoxAnswer::none) return {a, i + 1};
  return {BoxAnswer::none, keys.size()};
}

TEST(ReportBox, KeysAnswerTheReport) {
  const KeyCode enter = one(13), esc = one(27), tab = one(9), shift_tab = two(15), left = two(75), right = two(77),
                up = two(72), down = two(80);
  const struct {
    const char* what;
    std::vector<KeyCode> keys;
    BoxAnswer answer;
    // Esc followed by Enter gives 2: Esc answers nothing, so Enter is the key that answers.
    std::size_t keys_used;
  } cases[] = {
      {"Enter is Yes", {enter}, BoxAnswer::yes, 1},
      {"Y", {one('Y')}, BoxAnswer::yes, 1},
      {"y", {one('y')}, BoxAnswer::yes, 1},
      {"N", {one('N')}, BoxAnswer::no, 1},
      {"n", {one('n')}, BoxAnswer::no, 1},
      {"Space presses the focused button", {one(' ')}, BoxAnswer::yes, 1},
      {"Esc is no Cancel", {esc, enter}, BoxAnswer::yes, 2},
      {"other keys answer nothing", {one('x'), one('3'), two(59), two(49), enter}, BoxAnswer::yes, 5},
      {"Tab moves to No", {tab, enter}, BoxAnswer::no, 2},
      {"Tab twice comes back", {tab, tab, enter}, BoxAnswer::yes, 3},
      {"Shift+Tab", {shift_tab, one(' ')}, BoxAnswer::no, 2},
      {"Right then Left", {right, left, enter}, BoxAnswer::yes, 3},
      {"Up", {up, enter}, BoxAnswer::no, 2},
      {"Down", {down, one(' ')}, BoxAnswer::no, 2},
      {"Y wins over the focus", {tab, one('y')}, BoxAnswer::yes, 2},
  };
  // All of these go to the report box with Yes and No, not the critical box.
  for (const auto& c : cases) {
    const auto [answer, used] = answer_of(false, c.keys);
    EXPECT_EQ(answer, c.answer) << c.what;
    EXPECT_EQ(used, c.keys_used) << c.what;
  }
}

TEST(ReportBox, CriticalBoxHasOkOnly) {
  // Enter, Space, Esc, o and O each answer OK at once, with no earlier key needed.
  for (std::uint8_t key : {std::uint8_t{13}, std::uint8_t{' '}, std::uint8_t{27}, std::uint8_t{'o'}, std::uint8_t{'O'}}) EXPECT_EQ(answer_of(true, {one(key)}).first, BoxAnswer::ok) << int(key);
  // n, y, Tab, Shift+Tab and Right answer nothing in the critical box, so only the sixth key,
  // Enter, answers.
  EXPECT_EQ(answer_of(true, {one('n'), one('y'), one(9), two(15), two(77), one(13)}),
            std::make_pair(BoxAnswer::ok, std::size_t{6}));
}

TEST(ReportBox, ButtonsAndTheirFocus) {
  BoxState report{{false, "caption", "text"}};
  ASSERT_EQ(box_buttons(report).size(), 2u);
  EXPECT_EQ(box_buttons(report)[0].label, "< Yes >");
  EXPECT_EQ(box_buttons(report)[1].answer, BoxAnswer::no);
  EXPECT_EQ(box_buttons_width(report), 16u);
  EXPECT_TRUE(box_button_focused(report, 0));
  EXPECT_FALSE(box_button_focused(report, 1));
  // box_key changes the focus inside the state it is given, so Tab leaves the focus on button 1.
  box_key(report, one(9));
  EXPECT_FALSE(box_button_focused(report, 0));
  EXPECT_TRUE(box_button_focused(report, 1));

  const BoxState critical{{true, "caption", "text"}};
  ASSERT_EQ(box_buttons(critical).size(), 1u);
  EXPECT_EQ(box_buttons(critical)[0].label, "< OK >");
  // With one button, the width equals the six characters of its label.
  EXPECT_EQ(box_buttons_width(critical), 6u);
  EXPECT_TRUE(box_button_focused(critical, 0));
}

TEST(ReportBox, TextSplitsAtLineFeedsOnly) {
  EXPECT_EQ(box_lines("Line:19\nSubscript out of range\nContinue?"),
            (std::vector<std::string>{"Line:19", "Subscript out of range", "Continue?"}));
  // Only the line feed splits the text. A carriage return stays at the end of its line, and two
  // line feeds in a row leave an empty line between them.
  EXPECT_EQ(box_lines("a\r\n\nb"), (std::vector<std::string>{"a\r", "", "b"}));
}

// The showing thread's side, run until it has answered once.
void show_and_answer(BoxHandover& boxes, ReportAnswer answer, BoxRequest& seen) {
  // This loop polls take and yields between tries until a request appears.
  for (;;) {
    if (auto request = boxes.take()) {
      seen = *request;
      // A second take straight after the first must come back empty.
      EXPECT_FALSE(boxes.take()) << "a box is taken once";
      boxes.answer(answer);
      return;
    }
    std::this_thread::yield();
  }
}

TEST(BoxHandover, TheAskerGetsTheShowersAnswer) {
  for (ReportAnswer answer : {ReportAnswer::yes, ReportAnswer::no, ReportAnswer::not_shown}) {
    BoxHandover boxes;
    BoxRequest seen;
    // The shower writes into seen by reference, so seen is read only after join.
    std::thread shower([&] { show_and_answer(boxes, answer, seen); });
    // ask returns whatever the other thread passed to answer, including not_shown.
    EXPECT_EQ(boxes.ask({false, "Unhandled Error #9", "Line:19"}), answer);
    shower.join();
    EXPECT_EQ(seen.caption, "Unhandled Error #9");
    EXPECT_EQ(seen.text, "Line:19");
    // After an answer nothing is left for take.
    EXPECT_FALSE(boxes.take()) << "nothing waits once answered";
  }
}

TEST(BoxHandover, AWakeThatFailsCountsAsNotShown) {
  int wakes = 0;
  // The constructor takes a wake callable that reports whether it succeeded. This one always
  // fails.
  BoxHandover boxes([&] {
    ++wakes;
    return false;
  });
  // With the wake failing, ask gives not_shown without any shower, and the wake is called exactly
  // once.
  EXPECT_EQ(boxes.ask({false, "caption", "text"}), ReportAnswer::not_shown);
  EXPECT_EQ(wakes, 1);
  EXPECT_FALSE(boxes.take()) << "the box was taken back";
}

TEST(BoxHandover, AWokenShowerAnswers) {
  // The wake callable is built inside the initializer of boxes, so it reaches the handover through
  // this pointer, which is set once boxes exists.
  BoxHandover* handover = nullptr;
  std::thread shower;
  BoxRequest seen;
  BoxHandover boxes([&] {
    // The wake starts the showing thread and returns true, so ask waits for that thread's answer.
    shower = std::thread([&] { show_and_answer(*handover, ReportAnswer::no, seen); });
    return true;
  });
  handover = &boxes;
  EXPECT_EQ(boxes.ask({true, "Critical Error #1", "Out of memory"}), ReportAnswer::no);
  shower.join();
  EXPECT_TRUE(seen.critical);
}

TEST(BoxHandover, NobodyLeftToAnswerIsNo) {
  BoxHandover boxes;
  // This thread waits until it has taken the request, then calls gone without answering.
  std::thread gone([&] {
    while (!boxes.take()) std::this_thread::yield();
    boxes.gone();
  });
  // A box that is out when gone is called is answered No.
  EXPECT_EQ(boxes.ask({false, "caption", "text"}), ReportAnswer::no) << "a box shown when the terminal goes";
  gone.join();
  // After gone, a later ask also gives No, with no thread left to take it.
  EXPECT_EQ(boxes.ask({false, "caption", "text"}), ReportAnswer::no) << "a box asked for later";
}

}  // namespace
}  // namespace console

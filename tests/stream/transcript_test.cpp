// The stream's transcript: each row once, in order, blank or not, when
// nothing can change it any more; a read's rows at its end; the prompt
// before each wait for input, and on a terminal that echoes, not the typed
// answer; the last rows and the closing prompt at the end of the run.
#include "console/stream/transcript.h"

#include <gtest/gtest.h>

#include <string>

#include <sys/mman.h>
#include <unistd.h>

namespace {

using console::Screen;
using console::ScreenImage;

const std::string time_prompt = "Time = (as **:**, 0 for exit)";

// A Screen whose transcript goes to a file in memory.
class TranscriptTest : public ::testing::Test {
 protected:
  void SetUp() override { start(false); }
  void TearDown() override {
    screen.set_observer(nullptr);
    close(fd_);
  }
  // A fresh transcript; `echoed`: input and output are a terminal.
  void start(bool echoed) {
    if (fd_ >= 0) close(fd_);
    fd_ = memfd_create("transcript", MFD_CLOEXEC);
    ASSERT_GE(fd_, 0);
    writer_.emplace(fd_, 1 << 16);
    transcript_.emplace(*writer_, echoed);
    screen.set_observer(&*transcript_);
  }
  // What has been written so far.
  std::string written() {
    EXPECT_TRUE(writer_->flush());
    std::string bytes(1 << 16, '\0');
    const ssize_t count = pread(fd_, bytes.data(), bytes.size(), 0);
    EXPECT_GE(count, 0);
    bytes.resize(static_cast<std::size_t>(count < 0 ? 0 : count));
    return bytes;
  }
  void finish(bool echo_ended_line = false) { transcript_->finish(screen.snapshot(), echo_ended_line); }
  // The routine is about to wait for a key.
  void wait() { transcript_->before_waiting(screen.snapshot()); }

  // A prompt and "? ", then the start of its read.
  Screen::ReadStart prompt(const std::string& text) {
    screen.print_text(text, false);
    screen.print_text("? ", false);
    return screen.begin_read();
  }
  void type(const std::string& keys) {
    for (char c : keys) screen.print_text(std::string(1, c), false);
  }
  void enter(const Screen::ReadStart& start) { screen.end_read(start.text_cursor_was_visible); }
  // A prompt and a typed answer, as the line editor shows them.
  void prompt_and_answer(const std::string& text, const std::string& answer) {
    const auto start = prompt(text);
    type(answer);
    enter(start);
  }
  // What end_program does before its wait.
  void closing_prompt() {
    screen.modify([](ScreenImage& image) {
      image.set_view(console::screen_rows, console::screen_rows);
      image.cursor_row = console::screen_rows;
      image.cursor_column = 1;
      image.cursor_held = false;
    });
    screen.end_line();
    screen.print_text("Press any key to continue", false);
  }

  Screen screen;

 private:
  int fd_ = -1;
  std::optional<console::stream::Writer> writer_;
  std::optional<console::stream::Transcript> transcript_;
};

TEST_F(TranscriptTest, RowsAreWrittenAtTheirLineEndWithTrailingSpacesDropped) {
  prompt_and_answer("Month =", "6");
  EXPECT_EQ(written(), "Month =? 6\n");
  screen.print_number(690.9261f);
  EXPECT_EQ(written(), "Month =? 6\n");  // the line is not ended yet
  screen.end_line();
  EXPECT_EQ(written(), "Month =? 6\n 690.9261\n");
}

TEST_F(TranscriptTest, AReadsRowsWaitForItsEndAndShowTheRedrawnLine) {
  const auto start = prompt(time_prompt);
  // A long answer wraps onto a second row while the read is on...
  screen.print_text(std::string(60, '1'), false);
  EXPECT_EQ(written(), "");
  // ...then is taken back to a shorter one by the editor's redraw.
  ScreenImage redrawn = screen.starting_screen();
  console::print_text(redrawn, "12:00", false);
  screen.replace(redrawn);
  EXPECT_EQ(written(), "");
  screen.end_read(start.text_cursor_was_visible);
  EXPECT_EQ(written(), time_prompt + "? 12:00\n");
}

TEST_F(TranscriptTest, ScrollingWritesEveryRowOnceInOrder) {
  std::string expected;
  for (int entry = 1; entry <= 40; ++entry) {
    const std::string answer = std::to_string(entry);
    prompt_and_answer("Day =", answer);
    expected += "Day =? " + answer + "\n";
  }
  EXPECT_EQ(screen.snapshot().scroll_count, 17u);
  finish();
  EXPECT_EQ(written(), expected);
}

TEST_F(TranscriptTest, ARedrawThatUndoesAScrollWritesNothingTwice) {
  for (int entry = 1; entry <= 23; ++entry) prompt_and_answer("Day =", std::to_string(entry));
  // Row 24: an answer that wraps and scrolls, then is shortened.
  const auto start = prompt(time_prompt);
  screen.print_text(std::string(55, '9'), false);
  ASSERT_EQ(screen.snapshot().scroll_count, 1u);
  ScreenImage redrawn = screen.starting_screen();
  console::print_text(redrawn, "9", false);
  screen.replace(redrawn);  // the start's scroll count: row 1 is back
  enter(start);
  finish();
  std::string expected;
  for (int entry = 1; entry <= 23; ++entry) expected += "Day =? " + std::to_string(entry) + "\n";
  expected += time_prompt + "? 9\n";
  EXPECT_EQ(written(), expected);
}

TEST_F(TranscriptTest, TheEndWritesTheRowsOfAnAbandonedRead) {
  prompt_and_answer("Month =", "6");
  prompt("Day =");
  type("2");  // the input ends here: the read is abandoned
  finish();
  EXPECT_EQ(written(), "Month =? 6\nDay =? 2\n");
}

TEST_F(TranscriptTest, TheClosingPromptOnRow25ComesLast) {
  for (int entry = 1; entry <= 30; ++entry) prompt_and_answer("Day =", std::to_string(entry));
  screen.print_text(time_prompt, false);  // a row the dialogue left with text and no line end
  closing_prompt();
  finish();
  std::string expected;
  for (int entry = 1; entry <= 30; ++entry) expected += "Day =? " + std::to_string(entry) + "\n";
  expected += time_prompt + "\nPress any key to continue\n";
  EXPECT_EQ(written(), expected);
}

// A time answer of 49 letters fills its row, 80 blanks fill the next one,
// and the rest goes on a third: the row of blanks is part of the dialogue.
// Rows a line end leaves blank are too; the blank row the cursor stands on
// at the end, and the rows below it, are not.
TEST_F(TranscriptTest, EveryFinalRowIsWrittenBlankOrNot) {
  prompt_and_answer(time_prompt, std::string(49, 'C') + std::string(80, ' ') + "12:30");
  screen.end_line();
  prompt_and_answer("Total radiation = (in W)", "900");
  finish();
  EXPECT_EQ(written(), time_prompt + "? " + std::string(49, 'C') + "\n\n12:30\n\nTotal radiation = (in W)? 900\n");
}

// A program that answers each prompt reads it before the answer is due;
// trailing spaces (the prompt's own) wait for the answer, so the transcript
// is the same however the waits fall.
TEST_F(TranscriptTest, APromptGoesOutBeforeEachWaitAndOnlyOnce) {
  auto start = prompt("Month =");
  wait();
  EXPECT_EQ(written(), "Month =?");
  wait();
  type("6");
  wait();  // typed text never goes out early: Backspace may still take it
  EXPECT_EQ(written(), "Month =?");
  enter(start);
  EXPECT_EQ(written(), "Month =? 6\n");

  start = prompt("Day =");
  wait();
  enter(start);  // an empty answer
  prompt(time_prompt);
  wait();
  finish();  // the input ends while the read waits
  EXPECT_EQ(written(), "Month =? 6\nDay =?\n" + time_prompt + "?\n");
}

TEST_F(TranscriptTest, TheClosingPromptGoesOutBeforeItsWaitWithoutALineEnd) {
  prompt_and_answer(time_prompt, "0");
  closing_prompt();
  wait();
  EXPECT_EQ(written(), time_prompt + "? 0\nPress any key to continue");
  finish();
  EXPECT_EQ(written(), time_prompt + "? 0\nPress any key to continue\n");
}

// On a terminal the echo shows the answer and its Enter after a prompt
// written before the wait; a row the dialogue writes itself, such as the
// figure, is written as anywhere.
TEST_F(TranscriptTest, OnAnEchoingTerminalTheTypedAnswerIsNotWrittenAgain) {
  start(true);
  auto start_of_read = prompt("Total radiation = (in W)");
  wait();
  EXPECT_EQ(written(), "Total radiation = (in W)? ");
  type(std::string(60, '9'));  // wraps onto a second row
  enter(start_of_read);
  screen.print_number(690.9261f);
  screen.end_line();
  EXPECT_EQ(written(), "Total radiation = (in W)?  690.9261\n");

  // A prompt that found its answer typed ahead (no wait) goes out whole.
  prompt_and_answer("Month =", "6");
  EXPECT_EQ(written(), "Total radiation = (in W)?  690.9261\nMonth =? 6\n");

  prompt_and_answer(time_prompt, "0");
  closing_prompt();
  wait();
  finish(true);  // the key's Enter, echoed, ended the line
  EXPECT_EQ(written(), "Total radiation = (in W)?  690.9261\nMonth =? 6\n" + time_prompt +
                           "? 0\nPress any key to continue");
}

// The run ends while the terminal's line holds a prompt and what was typed
// without Enter (a signal, the end of input): the line is ended, so what
// follows on the terminal starts on a line of its own.
TEST_F(TranscriptTest, OnAnEchoingTerminalAnOpenLineIsEndedAtTheEnd) {
  start(true);
  const auto start_of_read = prompt("Month =");
  wait();
  type("6");
  enter(start_of_read);
  prompt("Day =");
  wait();
  type("2");
  finish(false);
  EXPECT_EQ(written(), "Month =? Day =? \n");
}

}  // namespace

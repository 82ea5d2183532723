// The stream's transcript: each row once, in order, when nothing can change
// it any more; a read's rows at its end; the last rows and the closing
// prompt at the end of the run.
#include "console/stream/transcript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using console::Screen;
using console::ScreenImage;

// A Screen whose transcript is kept in memory.
class TranscriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = open_memstream(&buffer_, &size_);
    ASSERT_NE(out_, nullptr);
    transcript_.emplace(out_);
    screen.set_observer(&*transcript_);
  }
  void TearDown() override {
    screen.set_observer(nullptr);
    std::fclose(out_);
    std::free(buffer_);
  }
  // What has been written so far.
  std::string written() {
    std::fflush(out_);
    return std::string(buffer_, size_);
  }
  void finish() { transcript_->finish(screen.snapshot()); }

  // A prompt and a typed answer, as the line editor shows them.
  void prompt_and_answer(const std::string& prompt, const std::string& answer) {
    screen.print_text(prompt, false);
    screen.print_text("? ", false);
    const auto start = screen.begin_read();
    for (char c : answer) screen.print_text(std::string(1, c), false);
    screen.end_line();
    screen.end_read(start.text_cursor_was_visible);
  }

  Screen screen;

 private:
  char* buffer_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* out_ = nullptr;
  std::optional<console::Transcript> transcript_;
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
  screen.print_text("Time = (as **:**, 0 for exit)", false);
  screen.print_text("? ", false);
  const auto start = screen.begin_read();
  // A long answer wraps onto a second row while the read is on...
  screen.print_text(std::string(60, '1'), false);
  EXPECT_EQ(written(), "");
  // ...then is taken back to a shorter one by the editor's redraw.
  ScreenImage redrawn = start.image;
  console::print_text(redrawn, "12:00", false);
  screen.replace(redrawn);
  screen.end_line();
  EXPECT_EQ(written(), "");
  screen.end_read(start.text_cursor_was_visible);
  EXPECT_EQ(written(), "Time = (as **:**, 0 for exit)? 12:00\n");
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
  screen.print_text("Time = (as **:**, 0 for exit)", false);
  screen.print_text("? ", false);
  const auto start = screen.begin_read();
  screen.print_text(std::string(55, '9'), false);
  ASSERT_EQ(screen.snapshot().scroll_count, 1u);
  ScreenImage redrawn = start.image;
  console::print_text(redrawn, "9", false);
  screen.replace(redrawn);  // the start's scroll count: row 1 is back
  screen.end_line();
  screen.end_read(start.text_cursor_was_visible);
  finish();
  std::string expected;
  for (int entry = 1; entry <= 23; ++entry) expected += "Day =? " + std::to_string(entry) + "\n";
  expected += "Time = (as **:**, 0 for exit)? 9\n";
  EXPECT_EQ(written(), expected);
}

TEST_F(TranscriptTest, TheEndWritesTheRowsOfAnAbandonedRead) {
  prompt_and_answer("Month =", "6");
  screen.print_text("Day =", false);
  screen.print_text("? ", false);
  screen.begin_read();
  screen.print_text("2", false);  // the input ends here: the read is abandoned
  finish();
  EXPECT_EQ(written(), "Month =? 6\nDay =? 2\n");
}

TEST_F(TranscriptTest, TheClosingPromptOnRow25ComesLast) {
  for (int entry = 1; entry <= 30; ++entry) prompt_and_answer("Day =", std::to_string(entry));
  screen.print_text("Time = (as **:**, 0 for exit)", false);
  // The closing prompt's view: row 25 alone, whose line end scrolls it.
  screen.modify([](ScreenImage& image) {
    image.view_top = image.view_bottom = console::screen_rows;
    image.cursor_row = console::screen_rows;
    image.cursor_column = 1;
  });
  screen.end_line();
  screen.print_text("Press any key to continue", false);
  finish();
  std::string expected;
  for (int entry = 1; entry <= 30; ++entry) expected += "Day =? " + std::to_string(entry) + "\n";
  expected += "Time = (as **:**, 0 for exit)\nPress any key to continue\n";
  EXPECT_EQ(written(), expected);
}

}  // namespace

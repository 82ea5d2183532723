// The whole routine on the scripted console: the error reports it can
// raise, the closing prompt, the Pause key and the stop request, as a
// person at the keyboard meets them.
#include <gtest/gtest.h>

#include <string>

#include "support/scripted_platform.h"

namespace console {
namespace {

using Outcome = TextConsole::Outcome;

const std::string time_prompt = "Time = (as **:**, 0 for exit)? ";
const std::string radiation_prompt = "Total radiation = (in W)? ";

void expect_end(ScriptedRun& run, std::optional<Outcome> expected) {
  EXPECT_EQ(run.wait_for_end(), expected);
  EXPECT_TRUE(run.ended());
  EXPECT_TRUE(run.platform.process_ended());  // exit code 0
}

TEST(ErrorReportDialogue, MonthFourteenReportsStatementNineteen) {
  for (const ReportAnswer answer : {ReportAnswer::yes, ReportAnswer::no}) {
    SCOPED_TRACE(answer == ReportAnswer::yes ? "Yes" : "No");
    ScriptedRun run;
    run.type("14\r1\r");
    run.start();
    ASSERT_TRUE(run.platform.wait_for_reports(1));
    // Keys typed while the report is shown wait for the next read; the x
    // after them is typed ahead of the closing prompt, which discards it.
    run.type("0\rx");
    run.platform.answer(answer);
    const auto reports = run.platform.reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].caption, "Unhandled Error #9");
    EXPECT_EQ(reports[0].text, "Line:19\nSubscript out of range\nContinue?");
    if (answer == ReportAnswer::yes) {
      // The run goes on to the time prompt, which takes the 0 typed meanwhile.
      ASSERT_TRUE(run.wait_for_row(25, "Press any key to continue"));
      // The x gone: the prompt waits for its key.
      ASSERT_TRUE(run.wait_for_screen([&](const ScreenImage&) { return run.console.keyboard().size() == 0; }));
      EXPECT_EQ(run.row(3), time_prompt + "0");
      run.type(" ");
      expect_end(run, Outcome::closing_prompt);
    } else {
      expect_end(run, Outcome::answered_no);
      EXPECT_EQ(run.row(3), "");
      EXPECT_EQ(run.row(25), "");
    }
    EXPECT_EQ(run.row(1), "Month =? 14");
    EXPECT_EQ(run.row(2), "Day =? 1");
  }
}

TEST(ErrorReportDialogue, RadixHourTooLargeIsOverflowAfterStatementThirtyFiveThenHourZero) {
  ScriptedRun run;
  run.platform.script({ReportAnswer::yes});
  // The same entry twice: hour 0 typed, and a 17-digit hex hour whose
  // overflow leaves the hour 0.
  run.start();
  run.type("6\r21\r0:00\r500\r&H10000000000000000:00\r500\r");
  ASSERT_TRUE(run.wait_for_row(9, time_prompt));
  run.console.request_stop();
  expect_end(run, Outcome::stopped);

  const auto reports = run.platform.reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].caption, "Unhandled Error #6");
  EXPECT_EQ(reports[0].text, "Line:35\nOverflow\nContinue?");
  EXPECT_EQ(run.row(7), radiation_prompt + "500");
  ASSERT_FALSE(run.row(5).empty());
  EXPECT_EQ(run.row(8), run.row(5));
}

TEST(ClosingPromptDialogue, TimeZeroEndsOnRowTwentyFive) {
  ScriptedRun run;
  // The answers, then keys typed ahead of the closing prompt.
  run.type("6\r21\r0\rxyz");
  run.start();
  ASSERT_TRUE(run.wait_for_row(25, "Press any key to continue"));
  ASSERT_TRUE(run.wait_for_screen([&](const ScreenImage&) { return run.console.keyboard().size() == 0; }));
  EXPECT_FALSE(run.ended());
  EXPECT_EQ(run.row(1), "Month =? 6");
  EXPECT_EQ(run.row(2), "Day =? 21");
  EXPECT_EQ(run.row(3), time_prompt + "0");
  for (int row = 4; row <= 24; ++row) EXPECT_EQ(run.row(row), "");
  EXPECT_EQ(run.row(25), "Press any key to continue");
  run.press_modifier();
  EXPECT_FALSE(run.ended());
  run.type("\x03");  // Ctrl+C answers it like any other key
  expect_end(run, Outcome::closing_prompt);
  EXPECT_TRUE(run.platform.reports().empty());
}

TEST(PauseDialogue, DigitAfterPauseNeverReachesTheLine) {
  ScriptedRun run;
  run.start();
  ASSERT_TRUE(run.wait_for_row(1, "Month =? "));
  ASSERT_TRUE(run.wait_for_read());
  run.console.pause_key();
  run.type("5");
  run.type("6\r");
  ASSERT_TRUE(run.wait_for_row(2, "Day =? "));
  EXPECT_EQ(run.row(1), "Month =? 6");
  EXPECT_FALSE(run.console.suspended());
  run.console.request_stop();
  expect_end(run, Outcome::stopped);
}

TEST(StopDialogue, ClosingTheWindowAtTheTimePromptEndsAtOnce) {
  ScriptedRun run;
  run.type("6\r21\r12:3");
  run.start();
  ASSERT_TRUE(run.wait_for_row(3, time_prompt + "12:3"));
  run.console.request_stop();
  expect_end(run, Outcome::stopped);
  EXPECT_EQ(run.row(4), "");
  EXPECT_EQ(run.row(25), "");
  EXPECT_TRUE(run.platform.reports().empty());
}

}  // namespace
}  // namespace console

// The console's control of a run with small routines of the tests' own:
// the pending error and its report, the closing prompt, the Pause key, the
// stop request at every place a run can be, and the end of the process.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>

#include "console/text_console.h"
#include "support/scripted_platform.h"

namespace console {
namespace {

using Outcome = TextConsole::Outcome;

// The routine under test: a lambda set by each test, run by a plain function.
std::function<void(radiation::Console&)> body;
void run_body(radiation::Console& c) { body(c); }

// The check after a statement, as the routine makes it.
void check(radiation::Console& c, std::uint32_t statement_number) {
  if (c.event_flag()) c.statement_check(statement_number);
}

// A read statement, as the routine makes it.
std::string read_text(radiation::Console& c, std::string_view prompt, std::uint32_t statement_number) {
  std::string text;
  c.print_text(prompt);
  c.print_text("? ");
  c.read_value(text);
  if (c.stop_request()) c.halt_routine();
  check(c, statement_number);
  return text;
}

struct TestRun : ScriptedRun {
  explicit TestRun(std::function<void(radiation::Console&)> routine) : ScriptedRun(run_body) {
    body = std::move(routine);
  }
  // Every way out ends the process the same way: exit code 0, here the
  // scripted end_process reached.
  void expect_end(std::optional<Outcome> expected) {
    EXPECT_EQ(wait_for_end(), expected);
    EXPECT_TRUE(ended());
    EXPECT_TRUE(platform.process_ended());
  }
};

TEST(ReportWording, TextAndCaptionByteForByte) {
  struct Case {
    std::uint32_t statement;
    std::int32_t error;
    const char* text;
    const char* caption;
  };
  const Case cases[] = {
      {19, 9, "Line:19\nSubscript out of range\nContinue?", "Unhandled Error #9"},
      {35, 6, "Line:35\nOverflow\nContinue?", "Unhandled Error #6"},
      {43, 5, "Line:43\nIllegal function call\nContinue?", "Unhandled Error #5"},
      {1, 15, "Line:1\nUnprintable error\nContinue?", "Unhandled Error #15"},
      {4294967295u, 2147483647, "Line:4294967295\nUnprintable error\nContinue?", "Unhandled Error #2147483647"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(report_text(c.statement, c.error), c.text);
    EXPECT_EQ(report_caption(c.error), c.caption);
  }
}

TEST(PendingError, NumberBelowOneAndFirstErrorWins) {
  struct Case {
    std::int32_t first, second;
    const char* caption;
  };
  const Case cases[] = {
      {0, 9, "Unhandled Error #5"},
      {-3, 0, "Unhandled Error #5"},
      {9, 6, "Unhandled Error #9"},
      {15, 5, "Unhandled Error #15"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.caption);
    bool flag_after_post = false, pending_after_yes = true, flag_after_yes = true;
    TestRun run([&](radiation::Console& c) {
      c.post_error(k.first);
      flag_after_post = c.event_flag();
      c.post_error(k.second);
      check(c, 19);
      pending_after_yes = c.error_pending();
      flag_after_yes = c.event_flag();
      check(c, 20);  // nothing left to report
    });
    run.platform.script({ReportAnswer::yes, ReportAnswer::yes});
    run.start();
    run.expect_end(Outcome::stopped);
    ASSERT_EQ(run.platform.reports().size(), 1u);
    EXPECT_EQ(run.platform.reports()[0].caption, k.caption);
    EXPECT_TRUE(flag_after_post);
    EXPECT_FALSE(pending_after_yes);
    EXPECT_FALSE(flag_after_yes);
  }
}

TEST(ErrorReport, AnythingButNoContinuesWithTheNextStatement) {
  struct Case {
    ReportAnswer answer;
    bool next_statement_runs;
    Outcome outcome;
  };
  const Case cases[] = {
      {ReportAnswer::yes, true, Outcome::stopped},
      {ReportAnswer::not_shown, true, Outcome::stopped},
      {ReportAnswer::no, false, Outcome::answered_no},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.answer));
    TestRun run([](radiation::Console& c) {
      c.post_error(9);
      check(c, 19);
      c.print_text("statement 20");
      check(c, 20);
    });
    run.platform.script({k.answer});
    run.start();
    run.expect_end(k.outcome);
    ASSERT_EQ(run.platform.reports().size(), 1u);
    EXPECT_EQ(run.platform.reports()[0].text, "Line:19\nSubscript out of range\nContinue?");
    EXPECT_EQ(run.row(1), k.next_statement_runs ? "statement 20" : "");
    EXPECT_EQ(run.row(25), "");  // no closing prompt
  }
}

TEST(ErrorReport, KeysTypedWhileShownReachTheKeyboardStore) {
  std::string typed;
  TestRun run([&](radiation::Console& c) {
    c.post_error(6);
    check(c, 35);
    typed = read_text(c, "Time =", 31);
  });
  run.start();
  ASSERT_TRUE(run.platform.wait_for_reports(1));
  run.type("12:30\r");
  EXPECT_EQ(run.console.keyboard().size(), 6u);
  EXPECT_TRUE(run.platform.report_showing());
  run.platform.answer(ReportAnswer::yes);
  run.expect_end(Outcome::stopped);
  EXPECT_EQ(typed, "12:30");
}

TEST(ClosingPrompt, RowTwentyFiveAloneAndKeysTypedAheadDiscarded) {
  TestRun run([](radiation::Console& c) {
    for (int n = 1; n <= 30; ++n) {
      c.print_text("line " + std::to_string(n));
      c.end_line();
    }
    c.print_text("? ");
    std::string text;
    c.read_value(text);
    c.end_program();
  });
  // Something on row 25 that the prompt's line end must clear.
  run.console.screen().modify([](ScreenImage& image) { image.at(25, 70).code = 'x'; });
  // The answer, and three keys typed ahead of the prompt.
  run.type("0\rabc");
  run.start();
  ASSERT_TRUE(run.wait_for_row(25, "Press any key to continue"));
  // The keys typed ahead were thrown away, not taken as the answer.
  ASSERT_TRUE(run.wait_for_screen([&](const ScreenImage&) { return run.console.keyboard().size() == 0; }));
  EXPECT_FALSE(run.ended());

  const ScreenImage image = run.console.screen().snapshot();
  EXPECT_EQ(image.row_codes(25), "Press any key to continue" + std::string(55, ' '));
  for (int col = 1; col <= screen_columns; ++col) EXPECT_EQ(image.at(25, col).colour, default_colour);
  EXPECT_EQ(image.cursor_row, 25);
  EXPECT_EQ(image.cursor_column, 26);
  EXPECT_FALSE(image.cursor_held);
  EXPECT_FALSE(image.text_cursor_visible);
  // Rows 1 to 24 keep the dialogue: lines 9 to 30, the answered read and
  // the empty row its line end opened.
  for (int row = 1; row <= 22; ++row) EXPECT_EQ(run.row(row), "line " + std::to_string(row + 8));
  EXPECT_EQ(run.row(23), "? 0");
  EXPECT_EQ(run.row(24), "");

  run.press_modifier();  // Shift, Ctrl or Alt alone give no code
  EXPECT_FALSE(run.ended());
  run.type("q");
  run.expect_end(Outcome::closing_prompt);
}

TEST(PauseKey, NextKeyDuringAReadOnlyEndsThePause) {
  std::string typed;
  bool flag_after_read = true;
  TestRun run([&](radiation::Console& c) {
    typed = read_text(c, "Time =", 31);
    flag_after_read = c.event_flag();
  });
  run.start();
  ASSERT_TRUE(run.wait_for_read());
  run.console.pause_key();
  EXPECT_TRUE(run.console.suspended());
  EXPECT_TRUE(run.console.event_flag());
  run.type("5");
  EXPECT_FALSE(run.console.suspended());
  run.type("7\r");
  run.expect_end(Outcome::stopped);
  EXPECT_EQ(typed, "7");
  EXPECT_EQ(run.row(1), "Time =? 7");
  EXPECT_FALSE(flag_after_read);  // the check after the read found nothing to wait for
}

TEST(PauseKey, AnyPressEndsThePauseAndIsDiscarded) {
  // The Pause key pressed before the first check: the routine waits there.
  TestRun run([](radiation::Console& c) {
    check(c, 1);
    c.print_text("statement 2");
    check(c, 2);
  });
  run.console.pause_key();
  run.console.pause_key();  // pressed again: still suspended
  EXPECT_TRUE(run.console.suspended());
  run.start();
  run.press_modifier();  // Shift alone ends it
  EXPECT_FALSE(run.console.suspended());
  run.expect_end(Outcome::stopped);
  EXPECT_EQ(run.row(1), "statement 2");
  EXPECT_EQ(run.console.keyboard().size(), 0u);
}

TEST(PauseKey, AtTheClosingPromptTheSecondKeyEndsTheRun) {
  TestRun run([](radiation::Console& c) { c.end_program(); });
  run.type("x");  // typed ahead: once the prompt has discarded it, the prompt waits for its key
  run.start();
  ASSERT_TRUE(run.wait_for_row(25, "Press any key to continue"));
  ASSERT_TRUE(run.wait_for_screen([&](const ScreenImage&) { return run.console.keyboard().size() == 0; }));
  run.console.pause_key();
  run.type("a");
  EXPECT_FALSE(run.console.suspended());
  EXPECT_EQ(run.console.keyboard().size(), 0u);
  EXPECT_FALSE(run.ended());
  run.type("b");
  run.expect_end(Outcome::closing_prompt);
}

// Ctrl+Break and the window's close box both call request_stop.
TEST(StopRequest, DuringAReadEndsTheRunAtOnce) {
  bool after_read = false;
  TestRun run([&](radiation::Console& c) {
    read_text(c, "Time =", 31);
    after_read = true;
  });
  run.start();
  ASSERT_TRUE(run.wait_for_read());
  run.type("12");
  run.console.request_stop();
  run.expect_end(Outcome::stopped);
  EXPECT_FALSE(after_read);
  EXPECT_TRUE(run.console.shutdown_started());
  EXPECT_TRUE(run.console.routine_halted());
  EXPECT_EQ(run.row(25), "");
}

TEST(StopRequest, WhileComputingHaltsAtTheNextCheck) {
  std::atomic<int> statements{0};
  std::atomic<bool> halted_mid_statement{false};
  TestRun run([&](radiation::Console& c) {
    for (;;) {
      halted_mid_statement.store(true);
      statements.fetch_add(1);
      halted_mid_statement.store(false);
      check(c, 40);
    }
  });
  run.start();
  while (statements.load() < 1000) std::this_thread::yield();
  run.console.request_stop();
  run.expect_end(Outcome::stopped);
  EXPECT_FALSE(halted_mid_statement.load());
}

TEST(StopRequest, WhileSuspendedEndsTheRun) {
  TestRun run([](radiation::Console& c) {
    check(c, 1);
    c.print_text("statement 2");
  });
  run.console.pause_key();
  run.start();
  run.console.request_stop();
  run.expect_end(Outcome::stopped);
  EXPECT_EQ(run.row(1), "");
}

TEST(StopRequest, AtTheClosingPromptEndsTheRunWithoutAnAnswer) {
  TestRun run([](radiation::Console& c) { c.end_program(); });
  run.start();
  ASSERT_TRUE(run.wait_for_row(25, "Press any key to continue"));
  run.console.request_stop();
  run.expect_end(Outcome::stopped);
}

TEST(StopRequest, WhileAReportIsShownWaitsForTheAnswer) {
  struct Case {
    ReportAnswer answer;
    Outcome outcome;
    const char* row1;
  };
  // After Yes the next statement still runs, and the run halts at its check.
  const Case cases[] = {
      {ReportAnswer::yes, Outcome::stopped, "statement 20"},
      {ReportAnswer::no, Outcome::answered_no, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.row1);
    TestRun run([](radiation::Console& c) {
      c.post_error(9);
      check(c, 19);
      c.print_text("statement 20");
      check(c, 20);
      c.print_text(" statement 21");
    });
    run.start();
    ASSERT_TRUE(run.platform.wait_for_reports(1));
    run.console.request_stop();
    EXPECT_TRUE(run.console.shutdown_started());
    EXPECT_FALSE(run.console.routine_halted());  // held in the report
    EXPECT_FALSE(run.ended());
    run.platform.answer(k.answer);
    run.expect_end(k.outcome);
    EXPECT_EQ(run.row(1), k.row1);
  }
}

TEST(StopRequest, WaitForEndReturnsOnceTheRoutineHasHalted) {
  ScriptedPlatform platform;
  TextConsole console(platform);
  body = [](radiation::Console& c) { read_text(c, "Month =", 4); };
  std::atomic<bool> end_seen{false};
  std::thread waiter([&] {
    console.wait_for_end();
    end_seen.store(true);
  });
  std::thread routine([&] { console.run(run_body); });
  while (!console.screen().snapshot().text_cursor_visible) std::this_thread::yield();
  EXPECT_FALSE(end_seen.load());
  console.request_stop();
  routine.join();
  waiter.join();
  EXPECT_TRUE(end_seen.load());
}

}  // namespace
}  // namespace console

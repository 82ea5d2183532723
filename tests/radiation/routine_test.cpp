// The routine's dialogue and its statement frame, on a scripted console:
// prompts and figures, the order of statements and checks, the exit test,
// stop requests, error reports, and an unbounded number of entries.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "radiation/routine.h"
#include "support/scripted_console.h"
#include "support/six_digits.h"

namespace radiation {
namespace {

using testing::ScriptedConsole;
using testing::SixDigits;
using Outcome = ScriptedConsole::Outcome;

// The transcript checks are built from these exact prompt texts, so any change to a prompt in the
// routine must be matched here.
const std::string month_prompt = "Month =? ";
const std::string day_prompt = "Day =? ";
const std::string time_prompt = "Time = (as **:**, 0 for exit)? ";
const std::string radiation_prompt = "Total radiation = (in W)? ";

// The script holds month 6 and day 21, two entries ("12:00" with 900, then "0:00" with 100), and
// finally "0", which ends the run at the third time prompt.
TEST(Routine, DialogueOf21June) {
  ScriptedConsole console({"6", "21", "12:00", "900", "0:00", "100", "0"});
  EXPECT_EQ(console.run(), Outcome::closing_prompt);
  EXPECT_EQ(console.transcript(),
            month_prompt + "6\n" + day_prompt + "21\n" +
            time_prompt + "12:00\n" + radiation_prompt + "900\n[number] \n" +
            time_prompt + "0:00\n" + radiation_prompt + "100\n[number] \n" +
            time_prompt + "0\n");
  // Each entry prints exactly one figure, shown in the transcript as "[number] ", so two entries
  // give two numbers.
  ASSERT_EQ(console.numbers().size(), 2u);
  EXPECT_PRED_FORMAT2(SixDigits, console.numbers()[0], 690.926);
  EXPECT_PRED_FORMAT2(SixDigits, console.numbers()[1], 2.68273);
  // The second entry's values are those of "0:00".
  const RunValues& v = console.values();
  EXPECT_PRED_FORMAT2(SixDigits, v.extraterrestrial_irradiance, -666.025);
  EXPECT_PRED_FORMAT2(SixDigits, v.diffuse_irradiance, 101.351);
  // The printed figure is compared exactly, not to six digits, against the beam normal irradiance
  // stored for the last entry.
  EXPECT_EQ(v.beam_normal_irradiance, console.numbers()[1]);
  EXPECT_TRUE(console.reports().empty());
  // Zero lines left means the run read every scripted line, including the closing "0".
  EXPECT_EQ(console.lines_left(), 0u);
}

// With no statement tracing and no stop requested, the console records no checks.
TEST(Routine, NoticesNothingWhileNoEventIsRaised) {
  ScriptedConsole console({"6", "21", "12:00", "900", "0"});
  console.run();
  EXPECT_TRUE(console.checks().empty());
}

// Both ends are included, so range(6, 29) gives 24 numbers; first must not exceed last, or the
// unsigned size wraps.
std::vector<std::uint32_t> range(std::uint32_t first, std::uint32_t last) {
  std::vector<std::uint32_t> r(last - first + 1);
  std::iota(r.begin(), r.end(), first);
  return r;
}

TEST(Routine, StatementsRunInOrderEachWithItsCheck) {
  // On 21 June: "12:00" with 900 is the second range, "0:00" with 100 the
  // first, "12:00" with 1100 the third.
  ScriptedConsole console({"6", "21", "12:00", "900", "0:00", "100", "12:00", "1100", "0"});
  console.trace_statements();
  EXPECT_EQ(console.run(), Outcome::closing_prompt);

  // The expected trace is the opening statements, then 6 to 29 once, then a fixed frame for each
  // entry with a different middle part for each irradiance range.
  std::vector<std::uint32_t> expected = {1, 2, 4, 5};
  const auto append = [&expected](std::vector<std::uint32_t> part) {
    expected.insert(expected.end(), part.begin(), part.end());
  };
  append(range(6, 29));
  const auto entry = [&](std::vector<std::uint32_t> diffuse) {
    append({30, 31, 33});
    append(range(34, 38));
    append(range(40, 45));
    append(diffuse);
    append({54, 55});
  };
  // The order follows the script: the second range runs 48 and 49, the first runs 46 and 47, and
  // the third runs 51.
  entry({48, 49});
  entry({46, 47});
  entry({51});
  // The closing "0" takes 32 where entries take 33.
  append({30, 31, 32});  // 57 ends the run inside end_program
  EXPECT_EQ(console.checks(), expected);
  ASSERT_EQ(console.numbers().size(), 3u);
  EXPECT_PRED_FORMAT2(SixDigits, console.numbers()[0], 690.926);
  EXPECT_PRED_FORMAT2(SixDigits, console.numbers()[1], 2.68273);
}

TEST(Routine, OnlyTheOneByteTextZeroEndsTheRun) {
  {
    ScriptedConsole console({"6", "21", "0"});
    EXPECT_EQ(console.run(), Outcome::closing_prompt);
    EXPECT_EQ(console.transcript(), month_prompt + "6\n" + day_prompt + "21\n" + time_prompt + "0\n");
    EXPECT_TRUE(console.numbers().empty());
  }
  // Each text differs from the one byte "0", whether by length, spacing, letter or an embedded
  // NUL, so each runs as a time and yields one figure.
  const std::vector<std::string> not_zero = {"00", " 0", "0 ", "0:00", "0.0", "O", "", std::string("0\0", 2)};
  for (const std::string& time_text : not_zero) {
    SCOPED_TRACE('"' + time_text + '"');
    ScriptedConsole console({"6", "21", time_text, "100", "0"});
    EXPECT_EQ(console.run(), Outcome::closing_prompt);
    EXPECT_EQ(console.transcript(), month_prompt + "6\n" + day_prompt + "21\n" + time_prompt + time_text +
                                        "\n" + radiation_prompt + "100\n[number] \n" + time_prompt + "0\n");
    EXPECT_EQ(console.numbers().size(), 1u);
  }
}

// A zero or empty answer at the month, day or radiation prompt is read as a number; only the time
// prompt tests for the exit text.
TEST(Routine, ZeroAtANumberPromptEndsNothing) {
  ScriptedConsole console({"0", "0", "12:00", "0", "12:00", "", "0"});
  EXPECT_EQ(console.run(), Outcome::closing_prompt);
  EXPECT_EQ(console.numbers(), (std::vector<Value>{0, 0}));
  EXPECT_EQ(console.values().day_number, 0.5f);
}

TEST(Routine, StopWhileWaitingForInputHaltsAtOnce) {
  struct Case {
    int read;  // counted from 1: month, day, time, radiation, time, ...
    std::string transcript;
  };
  // Read N is cut short right after its prompt is written, so each transcript ends with the Nth
  // prompt and no echo.
  const Case cases[] = {
      {1, month_prompt},
      {2, month_prompt + "6\n" + day_prompt},
      {3, month_prompt + "6\n" + day_prompt + "21\n" + time_prompt},
      {4, month_prompt + "6\n" + day_prompt + "21\n" + time_prompt + "12:00\n" + radiation_prompt},
      {5, month_prompt + "6\n" + day_prompt + "21\n" + time_prompt + "12:00\n" + radiation_prompt +
              "900\n[number] \n" + time_prompt},
  };
  for (const Case& c : cases) {
    ScriptedConsole console({"6", "21", "12:00", "900", "0"});
    console.stop_during_read(c.read);
    EXPECT_EQ(console.run(), Outcome::stopped) << c.read;
    EXPECT_EQ(console.transcript(), c.transcript) << c.read;
  }
  // A read cut short leaves its target as it was.
  ScriptedConsole console({"6"});
  console.stop_during_read(2);
  console.run();
  EXPECT_EQ(console.values().month, 6.0f);
  EXPECT_EQ(console.values().day, 0.0f);
}

TEST(Routine, StopWhileComputingHaltsAfterTheStatement) {
  ScriptedConsole console({"6", "21", "12:00", "900", "0"});
  // The stop takes effect only after statement 41 finishes, which the following checks confirm.
  console.stop_at_statement(41);
  EXPECT_EQ(console.run(), Outcome::stopped);
  EXPECT_EQ(console.checks().back(), 41u);
  EXPECT_NE(console.values().hour_angle, 0.0f);    // 41 ran to its end
  EXPECT_EQ(console.values().sine_altitude, 0.0f);  // 42 did not run
  EXPECT_TRUE(console.numbers().empty());
}

TEST(Routine, StopWinsOverAPendingError) {
  // Month 14 raises an error at statement 19, but a stop at that statement ends the run before the
  // error is reported.
  ScriptedConsole console({"14", "1", "0"}, {true});
  console.stop_at_statement(19);
  EXPECT_EQ(console.run(), Outcome::stopped);
  EXPECT_TRUE(console.reports().empty());
}

TEST(Routine, ErrorsAreReportedOnceEachAndTheRunGoesOn) {
  // Each true answer lets the run continue after its report: month 14 fails at 19, and each hour
  // needing more than 64 bits overflows at 35. Both entries still give figures.
  ScriptedConsole console({"14", "21", "&H10000000000000000:00", "100", "&HFFFFFFFFFFFFFFFFF:00", "100", "0"},
                          {true, true, true});
  EXPECT_EQ(console.run(), Outcome::closing_prompt);
  ASSERT_EQ(console.reports().size(), 3u);
  EXPECT_EQ(console.reports()[0].statement_number, 19u);
  EXPECT_EQ(console.reports()[0].error_number, subscript_out_of_range);
  for (unsigned i : {1u, 2u}) {
    EXPECT_EQ(console.reports()[i].statement_number, 35u);
    EXPECT_EQ(console.reports()[i].error_number, overflow_error);
  }
  EXPECT_EQ(console.numbers().size(), 2u);
}

// The entries alternate between the two dialogue entries, so entry i must repeat entry i % 2 bit
// for bit, with no drift carried across 1000 entries.
TEST(Routine, TheThousandthEntryGivesTheFirstEntrysFigure) {
  std::vector<std::string> lines = {"6", "21"};
  for (int i = 0; i < 1000; ++i) {
    lines.push_back(i % 2 ? "0:00" : "12:00");
    lines.push_back(i % 2 ? "100" : "900");
  }
  lines.push_back("0");
  ScriptedConsole console(lines);
  EXPECT_EQ(console.run(), Outcome::closing_prompt);
  ASSERT_EQ(console.numbers().size(), 1000u);
  for (std::size_t i = 2; i < 1000; ++i) {
    // Bit for bit, through the stored single.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(console.numbers()[i]),
              std::bit_cast<std::uint32_t>(console.numbers()[i % 2]))
        << "entry " << i + 1;
  }
  // This shows the two reference figures differ, so the bitwise comparisons cannot pass through a
  // constant result.
  EXPECT_NE(console.numbers()[0], console.numbers()[1]);
}

// This stores the x87 control word with fnstcw; it needs GCC-style inline assembly on x86.
std::uint16_t x87_control_word() {
  std::uint16_t cw;
  __asm__ volatile("fnstcw %0" : "=m"(cw));
  return cw;
}
void set_x87_control_word(std::uint16_t cw) { __asm__ volatile("fldcw %0" : : "m"(cw)); }

TEST(Routine, SetsTheThreadToExtendedPrecisionFirst) {
  ScriptedConsole reference({"6", "21", "12:00", "900", "0"});
  reference.run();

  const std::uint16_t saved = x87_control_word();
  // Precision control to a 53-bit significand, as some threads start.
  set_x87_control_word(static_cast<std::uint16_t>((saved & ~0x0300) | 0x0200));
  ScriptedConsole console({"6", "21", "12:00", "900", "0"});
  console.run();
  // The state is read before the saved word is restored, so it reflects what the run left in
  // place.
  const FloatingPointState state = floating_point_state();
  set_x87_control_word(saved);

  // Only if the routine reset precision to 64 bits does its figure match the reference run bit for
  // bit.
  EXPECT_EQ(state.x87_precision_bits, 64);
  EXPECT_TRUE(state.x87_round_to_nearest);
  EXPECT_TRUE(state.x87_all_exceptions_masked);
  ASSERT_EQ(console.numbers().size(), 1u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(console.numbers()[0]),
            std::bit_cast<std::uint32_t>(reference.numbers()[0]));
}

}  // namespace
}  // namespace radiation

// What the date gives, through the real routine: a month and a day are
// typed, then the time "0" ends the run and the stored values are looked at.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <string>

#include "radiation/routine.h"
#include "support/scripted_console.h"
#include "support/six_digits.h"

namespace radiation {
namespace {

using testing::ScriptedConsole;
using testing::SixDigits;
using Outcome = ScriptedConsole::Outcome;

// Runs one whole dialogue: the month and day as typed, then the time "0", which ends the run at
// the closing prompt before any measurement is asked for. It expects that outcome and no error
// report, tags failures with the date because callers loop over many dates, and returns the values
// the routine stored.
RunValues date_values(const std::string& month, const std::string& day) {
  ScriptedConsole console({month, day, "0"});
  EXPECT_EQ(console.run(), Outcome::closing_prompt) << month << '/' << day;
  EXPECT_TRUE(console.reports().empty()) << month << '/' << day;
  return console.values();
}

TEST(DateQuantities, SiteConstantsAreTheSameSinglesOnEveryDate) {
  // The dates include a month 13 with day -40, so these four constants are shown not to depend on
  // the date; comparing through ext with long double literals written out in full makes a last-bit
  // difference fail.
  for (const auto& [month, day] : {std::pair{"6", "21"}, {"1", "1"}, {"", ""}, {"13", "-40"}}) {
    const RunValues v = date_values(month, day);
    EXPECT_EQ(ext(v.pi), 3.1415920257568359375L);
    EXPECT_EQ(ext(v.day_angle_step), 0.01721420325338840484619140625L);
    EXPECT_EQ(ext(v.latitude), 0.631809055805206298828125L);
    EXPECT_EQ(ext(v.longitude), 139.2599945068359375L);
  }
}

TEST(DateQuantities, DaysBeforeMonthTable) {
  const RunValues v = date_values("6", "21");
  // Entries 0 and 1 are both 0, so month 0 and month 1 lead to the same day number; entry 13 holds
  // 365, which lets month 13 run on past the end of the year.
  const Value expected[14] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
  for (std::size_t k = 0; k < 14; ++k) EXPECT_EQ(v.days_before_month.entries[k], expected[k]) << k;
}

TEST(DateQuantities, WorkedExamples) {
  struct Case {
    const char* month;
    const char* day;
    Value day_number;
    Value day_angle;  // eight digits identify the single
    double declination;
    double equation_of_time;
  };
  // The day number is the table entry plus the day plus 0.5: month 6, day 21 gives 151 + 21 + 0.5
  // = 172.5, and month 12, day 31 gives 334 + 31 + 0.5 = 365.5.
  const Case cases[] = {
      {"1", "1", 1.5f, 0.025821306f, -0.401903, -0.0582973},
      {"6", "21", 172.5f, 2.9694500f, 0.409150, -0.0260056},
      {"12", "31", 365.5f, 6.2917914f, -0.403257, -0.0506492},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.month) + "/" + c.day);
    const RunValues v = date_values(c.month, c.day);
    EXPECT_EQ(v.day_number, c.day_number);
    EXPECT_EQ(v.day_angle, c.day_angle);
    EXPECT_PRED_FORMAT2(SixDigits, v.declination, c.declination);
    EXPECT_PRED_FORMAT2(SixDigits, v.equation_of_time, c.equation_of_time);
    // Bit for bit, not to six digits: the stored declination must be exactly what to_value gives
    // for the two stored series added through ext.
    EXPECT_EQ(v.declination, to_value(ext(v.declination_cosine_series) + ext(v.declination_sine_series)));
  }
}

TEST(DateQuantities, ThirteenthMonthRunsOnPastTheYear) {
  const RunValues v = date_values("13", "1");
  const RunValues january = date_values("1", "1");
  // 365 + 1 + 0.5 = 366.5, one day past month 12, day 31.
  EXPECT_EQ(v.day_number, 366.5f);
  EXPECT_EQ(v.day_angle, 6.3090053f);  // beyond 2 pi: not reduced
  // They agree with 1 January to five significant digits.
  const auto five_digits = [](Value x) {
    char text[32];
    // "%.4e" prints one digit before the point and four after, five significant digits, with the
    // exponent as part of the text.
    std::snprintf(text, sizeof text, "%.4e", static_cast<double>(x));
    return std::string(text);
  };
  EXPECT_EQ(five_digits(v.declination), five_digits(january.declination));
  EXPECT_EQ(five_digits(v.equation_of_time), five_digits(january.equation_of_time));
}

// Months that round into the table, and days used as typed.
TEST(DateQuantities, DayNumberFromMonthAndDay) {
  struct Case {
    const char* month;
    const char* day;
    Value day_number;
  };
  // Half months round to the even neighbour: 2.5 uses entry 2 (31 + 1 + 0.5 = 32.5), 3.5 uses
  // entry 4 (90 + 1 + 0.5 = 91.5), and 0.5 and -0.5 use entry 0. Days are not rounded: day 1.5
  // gives 0 + 1.5 + 0.5 = 2.0, and day -3 gives -2.5.
  const Case cases[] = {
      {"0", "1", 1.5f},     {"", "", 0.5f},         {"", "1", 1.5f},     {"2.5", "1", 32.5f},
      {"3.5", "1", 91.5f},  {"0.5", "1", 1.5f},     {"-0.5", "1", 1.5f}, {"12.5", "1", 335.5f},
      {"1", "1.5", 2.0f},   {"1", "400", 400.5f},   {"2", "29", 60.5f},  {"3", "1", 60.5f},
      {"1", "0", 0.5f},     {"1", "-3", -2.5f},     {"13", "1", 366.5f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(date_values(c.month, c.day).day_number, c.day_number) << c.month << '/' << c.day;
  }
}

TEST(DateQuantities, SameDayNumberGivesIdenticalValues) {
  // Month 0 or 1 with day 1 both give 1.5; month 2, day 29 and month 3, day 1 both give 60.5.
  // Equal results show that the later values depend on the date only through the day number.
  for (const auto& [a, b] : {std::pair{std::pair{"0", "1"}, std::pair{"1", "1"}},
                             std::pair{std::pair{"2", "29"}, std::pair{"3", "1"}}}) {
    const RunValues x = date_values(a.first, a.second);
    const RunValues y = date_values(b.first, b.second);
    EXPECT_EQ(x.day_angle, y.day_angle);
    EXPECT_EQ(x.declination, y.declination);
    EXPECT_EQ(x.equation_of_time, y.equation_of_time);
  }
}

// A month outside the table: error 9 after statement 19, with entry 0 used.
TEST(DateQuantities, MonthOutsideTheTableReportsAfterStatement19) {
  const RunValues january = date_values("1", "1");
  // Under even rounding 13.5 goes to 14, just past the table; the two 1E20 months lie far outside
  // it.
  for (const char* month : {"14", "-1", "13.5", "1E20", "-1E20"}) {
    SCOPED_TRACE(month);
    {
      // The second list scripts the answer to the report's Continue? question; true carries on
      // with entry 0, so day 1 yields the values of month 1, day 1.
      ScriptedConsole yes({month, "1", "0"}, {true});
      EXPECT_EQ(yes.run(), Outcome::closing_prompt);
      ASSERT_EQ(yes.reports().size(), 1u);
      EXPECT_EQ(yes.reports()[0].statement_number, 19u);
      EXPECT_EQ(yes.reports()[0].error_number, subscript_out_of_range);
      EXPECT_EQ(yes.values().day_number, 1.5f);
      EXPECT_EQ(yes.values().declination, january.declination);
      EXPECT_EQ(yes.values().equation_of_time, january.equation_of_time);
      EXPECT_NE(yes.transcript().find("Time = (as **:**, 0 for exit)? "), std::string::npos);
    }
    {
      ScriptedConsole no({month, "1", "0"}, {false});
      EXPECT_EQ(no.run(), Outcome::answered_no);
      ASSERT_EQ(no.reports().size(), 1u);
      EXPECT_EQ(no.reports()[0].statement_number, 19u);
      EXPECT_EQ(no.values().day_number, 1.5f);  // statement 19 ran to its end
      EXPECT_EQ(no.values().day_angle_step, 0.0f);  // statement 20 did not run
      // After the answer no, the transcript holds only the two prompts with their echoed answers,
      // and the time answer "0" is never read.
      EXPECT_EQ(no.transcript(), std::string("Month =? ") + month + "\nDay =? 1\n");
      EXPECT_EQ(no.lines_left(), 1u);
    }
  }
}

}  // namespace
}  // namespace radiation

// Whole runs of the real routine on the scripted console, with a person's
// ways of holding or ending a run arriving at random points: the Pause key
// and the key press that ends it, stray keys, answers to the error reports,
// closing the window or Ctrl+Break.  Each run is drawn from a seed.  The
// routine's progress against the keys typed ahead is left to chance, so
// every check holds whatever the timing: the run ends, and what it shows is
// what its events allow.
//
// A failing run names its seed; RADIATION_RANDOM_SEED=N runs that seed alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/scripted_platform.h"

namespace console {
namespace {

using Outcome = TextConsole::Outcome;
using Clock = std::chrono::steady_clock;

constexpr auto liveness_bound = std::chrono::seconds(10);  // for a run of a few milliseconds
const std::string closing_prompt = "Press any key to continue";
const std::string time_prompt = "Time = (as **:**, 0 for exit)? ";

// --- the dialogue: what is typed, and the rows it shows ---

struct Date {
  const char* month;
  const char* day;
  bool raises_error_9;  // a month outside the table, after the day is read
};
constexpr Date dates[] = {{"6", "21", false}, {"14", "1", true}};

struct Entry {
  const char* time;
  const char* radiation;
  bool raises_overflow;   // error 6 after the radiation is read; the hour is then 0
  const char* figure[2];  // the printed figure for each date
};
constexpr Entry entries[] = {
    {"12:00", "900", false, {" 690.9261", " 1472.556"}},
    {"13:00", "800", false, {" 559.7563", " 1410.101"}},
    {"&H10000000000000000:00", "500", true, {" 67.06807", " 16.81745"}},
};

struct Read {
  std::string prompt;  // with its "? "
  std::string answer;
  std::optional<std::string> figure;  // the row printed after it
};

struct ExpectedReport {
  std::size_t after_read;
  std::string caption;
  std::string text;
};

struct Dialogue {
  std::vector<Read> reads;
  std::vector<ExpectedReport> reports;
  bool ends_with_zero = false;

  // Every row shown once `complete` reads have ended and the next holds
  // `typed` (trailing spaces cut, as ScriptedRun::row gives them).
  std::vector<std::string> rows(std::size_t complete, const std::string& typed) const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < reads.size() && i <= complete; ++i) {
      std::string row = reads[i].prompt + (i < complete ? reads[i].answer : typed);
      row.erase(row.find_last_not_of(' ') + 1);
      out.push_back(row);
      if (i < complete && reads[i].figure) out.push_back(*reads[i].figure);
    }
    // Without the "0", the routine goes on to the next time prompt.
    if (complete == reads.size() && !ends_with_zero) out.push_back(time_prompt.substr(0, time_prompt.size() - 1));
    return out;
  }
  // The rows up to and including read `last`'s, that read ended.
  std::vector<std::string> rows_through(std::size_t last) const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i <= last; ++i) {
      out.push_back(reads[i].prompt + reads[i].answer);
      if (i < last && reads[i].figure) out.push_back(*reads[i].figure);
    }
    return out;
  }
};

// --- the events of a run ---

struct Event {
  enum Kind {
    key,        // a key press with a code
    modifier,   // Shift, Ctrl or Alt alone: a press with no code
    pause,      // the Pause key
    answer,     // the next report's answer
    stop,       // the window closed, or Ctrl+Break
    sync,       // wait until the routine has caught up with the keys
    nap,        // a few microseconds
    prompt_end  // wait for the closing prompt, then press keys until it is answered
  };
  Kind kind;
  KeyCode code{};
  bool dialogue = false;   // a key of the dialogue's answers
  std::size_t read = 0;    // for a dialogue key: the read it is typed in
  bool ends_read = false;  // for a dialogue key: its Enter
  ReportAnswer reply = ReportAnswer::yes;
  int micros = 0;
  bool pause_first = false;  // for prompt_end: the Pause key and its key press first
};

std::string describe(const Event& e) {
  switch (e.kind) {
    case Event::key:
      if (e.code.two_byte) return "[0;" + std::to_string(e.code.second) + "]";
      if (e.code.first == '\r') return e.dialogue ? "\\r" : "[13]";
      if (e.code.first < 32) return "[" + std::to_string(e.code.first) + "]";
      return e.dialogue ? std::string(1, static_cast<char>(e.code.first))
                        : "[" + std::string(1, static_cast<char>(e.code.first)) + "]";
    case Event::modifier:
      return "[modifier]";
    case Event::pause:
      return "[Pause]";
    case Event::answer:
      return e.reply == ReportAnswer::yes ? "[Yes]" : "[No]";
    case Event::stop:
      return "[close]";
    case Event::sync:
      return "[sync]";
    case Event::nap:
      return "[nap " + std::to_string(e.micros) + "us]";
    case Event::prompt_end:
      return e.pause_first ? "[closing prompt: Pause, key, key...]" : "[closing prompt: key...]";
  }
  return "?";
}

// Draws are taken as rng() % n, so a seed gives the same run everywhere.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : rng_(seed) {}
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(rng_() % n); }
  bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }

 private:
  std::mt19937_64 rng_;
};

// Keys that change no line: codes the line editor ignores and two-byte
// codes.  At the closing prompt each of them answers it.
KeyCode stray_code(Draw& draw) {
  static constexpr std::uint8_t ignored[] = {10, 11, 12, 28, 29, 30, 31};
  static constexpr std::uint8_t scans[] = {59, 71, 72, 75, 77, 80, 83};  // F1, Home, arrows, Del
  if (draw.chance(50)) return KeyCode::byte(ignored[draw.below(std::size(ignored))]);
  return KeyCode::extended(scans[draw.below(std::size(scans))]);
}

Event nap(Draw& draw) {
  Event e{Event::nap};
  e.micros = static_cast<int>(draw.below(300));
  return e;
}

// The key press that ends a pause: discarded, whatever it is.
Event resume_press(Draw& draw) {
  if (draw.chance(25)) return {Event::modifier};
  Event e{Event::key};
  e.code = draw.chance(50) ? KeyCode::byte(static_cast<std::uint8_t>('0' + draw.below(10))) : stray_code(draw);
  return e;
}

struct Plan {
  Dialogue dialogue;
  std::vector<Event> events;
};

// A run that ends by itself (a report answered No, or the closing prompt
// answered), or, with `with_stop`, one that is stopped at a random point.
Plan draw_plan(std::uint64_t seed, bool with_stop) {
  Draw draw(seed);
  Plan plan;
  Dialogue& d = plan.dialogue;
  const std::size_t date_index = draw.below(std::size(dates));
  const Date& date = dates[date_index];
  d.reads.push_back({"Month =? ", date.month, std::nullopt});
  d.reads.push_back({"Day =? ", date.day, std::nullopt});
  if (date.raises_error_9) d.reports.push_back({1, "Unhandled Error #9", "Line:19\nSubscript out of range\nContinue?"});
  const std::size_t entry_count = draw.below(4);
  for (std::size_t i = 0; i < entry_count; ++i) {
    const Entry& entry = entries[draw.below(std::size(entries))];
    d.reads.push_back({time_prompt, entry.time, std::nullopt});
    d.reads.push_back({"Total radiation = (in W)? ", entry.radiation, entry.figure[date_index]});
    if (entry.raises_overflow)
      d.reports.push_back({d.reads.size() - 1, "Unhandled Error #6", "Line:35\nOverflow\nContinue?"});
  }
  std::vector<ReportAnswer> replies;
  for (std::size_t i = 0; i < d.reports.size(); ++i) {
    replies.push_back(draw.chance(70) ? ReportAnswer::yes : ReportAnswer::no);
  }
  const bool any_no = std::find(replies.begin(), replies.end(), ReportAnswer::no) != replies.end();
  // A run without a stop needs an end of its own.
  d.ends_with_zero = draw.chance(75) || (!with_stop && !any_no);
  if (d.ends_with_zero) d.reads.push_back({time_prompt, "0", std::nullopt});

  // The dialogue's keys, with stray keys, pauses, syncs and naps between them.
  std::vector<Event>& events = plan.events;
  std::vector<std::size_t> enter_at;  // the event index of each read's Enter
  const auto sprinkle = [&] {
    if (draw.chance(10)) events.push_back({Event::key, stray_code(draw)});
    if (draw.chance(4)) events.push_back({Event::modifier});
    if (draw.chance(6)) {
      events.push_back({Event::pause});
      if (draw.chance(30)) events.push_back(nap(draw));
      events.push_back(resume_press(draw));
    }
    if (draw.chance(8)) events.push_back({Event::sync});
    if (draw.chance(8)) events.push_back(nap(draw));
  };
  for (std::size_t r = 0; r < d.reads.size(); ++r) {
    std::string keys = d.reads[r].answer + "\r";
    for (std::size_t i = 0; i < keys.size(); ++i) {
      sprinkle();
      Event e{Event::key, KeyCode::byte(static_cast<std::uint8_t>(keys[i]))};
      e.dialogue = true;
      e.read = r;
      e.ends_read = i + 1 == keys.size();
      if (e.ends_read) enter_at.push_back(events.size());
      events.push_back(e);
    }
  }
  sprinkle();
  // Keys typed ahead of the closing prompt.
  if (d.ends_with_zero && draw.chance(50)) {
    for (std::size_t n = 1 + draw.below(3); n > 0; --n) events.push_back({Event::key, stray_code(draw)});
  }

  // Each report's answer: queued ahead, a few keys before the Enter that
  // leads to it, or given while it is shown, with a few keys typed meanwhile
  // (fewer than the 15 the store holds, so the typing never waits on it).
  std::vector<std::size_t> answer_at;
  for (const ExpectedReport& report : d.reports) {
    std::size_t at = enter_at[report.after_read] + 1;
    if (draw.chance(30)) {
      at -= std::min(at, 1 + draw.below(6));
    } else {
      std::size_t codes = draw.below(10);
      while (at < events.size() && codes > 0) {
        if (events[at].kind == Event::key) --codes;
        ++at;
      }
    }
    answer_at.push_back(at);
  }
  std::sort(answer_at.begin(), answer_at.end());
  for (std::size_t i = answer_at.size(); i-- > 0;) {
    Event e{Event::answer};
    e.reply = replies[i];
    events.insert(events.begin() + static_cast<std::ptrdiff_t>(answer_at[i]), e);
  }

  if (with_stop) {
    // Anywhere; or once every key is typed (at the closing prompt, or at
    // the time prompt that follows the last entry); or at a report; or
    // while suspended.
    std::vector<std::size_t> pauses;
    for (std::size_t i = 0; i < events.size(); ++i) {
      if (events[i].kind == Event::pause) pauses.push_back(i + 1);
    }
    const std::size_t where = draw.below(100);
    std::size_t at = draw.below(events.size() + 1);
    bool sync_first = draw.chance(50);
    if (where < 25) {
      at = events.size();
      sync_first = true;
    } else if (where < 40 && !d.reports.empty()) {
      // Just after the Enter that leads to a report.
      const std::size_t read = d.reports[draw.below(d.reports.size())].after_read;
      for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].dialogue && events[i].ends_read && events[i].read == read) at = i + 1;
      }
      sync_first = true;
    } else if (where < 55 && !pauses.empty()) {
      at = pauses[draw.below(pauses.size())];
      sync_first = false;
      events.insert(events.begin() + static_cast<std::ptrdiff_t>(at++), nap(draw));
    }
    events.insert(events.begin() + static_cast<std::ptrdiff_t>(at), Event{Event::stop});
    if (sync_first) events.insert(events.begin() + static_cast<std::ptrdiff_t>(at), Event{Event::sync});
    if (draw.chance(15)) events.push_back({Event::stop});  // the second one changes nothing
  } else if (!any_no) {
    Event e{Event::prompt_end};
    e.pause_first = draw.chance(40);
    events.push_back(e);
  }
  return plan;
}

// --- carrying a plan out, and what it leaves to be checked ---

struct Sync {
  std::vector<std::string> rows;
  std::size_t reports = 0;
};

std::vector<std::string> screen_rows(const ScriptedRun& run) {
  std::vector<std::string> rows;
  for (int row = 1; row <= last_view_row; ++row) rows.push_back(run.row(row));
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

class Driver {
 public:
  Driver(ScriptedRun& run, const Plan& plan, Draw& draw) : run_(run), plan_(plan), draw_(draw) {}

  // What the events did, as the test thread saw it.
  bool stopped = false;
  std::size_t reads_ended = 0;         // Enters typed before the stop (all of them without one)
  std::string typed;                   // the answer's keys after the last of those Enters
  std::size_t answers = 0;             // answers given before the stop
  std::vector<ReportAnswer> replies;   // every answer given, in order
  bool key_at_prompt = false;          // a code typed after the Enter of "0", before the stop
  std::vector<Sync> syncs;             // what each sync before the stop saw
  std::optional<std::size_t> held_by;  // the report shown, unanswered, at the stop

  // Carries out the events; false (with the failure recorded) when a wait
  // runs past its bound.
  bool run_events() {
    for (const Event& e : plan_.events) {
      if (!carry_out(e)) return false;
    }
    return true;
  }

 private:
  bool carry_out(const Event& e) {
    switch (e.kind) {
      case Event::key:
        return press(e);
      case Event::modifier:
        run_.press_modifier();
        pause_pending_ = false;
        return true;
      case Event::pause:
        run_.console.pause_key();
        pause_pending_ = true;
        return true;
      case Event::answer:
        run_.platform.answer(e.reply);
        replies.push_back(e.reply);
        if (!stopped) ++answers;
        return true;
      case Event::stop:
        return stop();
      case Event::sync:
        return sync();
      case Event::nap:
        std::this_thread::sleep_for(std::chrono::microseconds(e.micros));
        return true;
      case Event::prompt_end:
        return answer_closing_prompt(e.pause_first);
    }
    return true;
  }

  bool press(const Event& e) {
    if (pause_pending_) {
      // Ends the pause and goes nowhere, so it is never a dialogue key.
      EXPECT_FALSE(e.dialogue) << "the plan lets a dialogue key end a pause";
      run_.press(e.code);
      pause_pending_ = false;
      return true;
    }
    // A person's key is lost while 15 wait; these wait for room instead.
    const auto deadline = Clock::now() + liveness_bound;
    while (run_.console.keyboard().size() >= KeyboardStore::capacity && !run_.ended()) {
      if (Clock::now() > deadline) {
        ADD_FAILURE() << "15 keys waited and none was taken";
        return false;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    run_.press(e.code);
    if (stopped) return true;
    if (e.dialogue) {
      if (e.ends_read) {
        ++reads_ended;
        typed.clear();
      } else {
        typed.push_back(static_cast<char>(e.code.first));
      }
    } else if (plan_.dialogue.ends_with_zero && reads_ended == plan_.dialogue.reads.size() && !held()) {
      // Typed while a report holds the routine, it is typed ahead of the
      // closing prompt for sure, which discards it.
      key_at_prompt = true;
    }
    return true;
  }

  // A report is shown and waits for an answer not yet given: the routine
  // waits there until the test thread gives it.
  bool held() const { return run_.platform.report_showing() && run_.platform.reports().size() > replies.size(); }

  bool stop() {
    // A report that is shown and not yet answered holds the end back, stop
    // or no stop, until it is answered.
    const std::size_t shown = run_.platform.reports().size();
    const bool held = this->held();
    run_.console.request_stop();
    if (held) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      EXPECT_FALSE(run_.ended()) << "the run ended while its report waited for an answer";
    }
    if (!stopped && held) held_by = shown - 1;
    stopped = true;
    return true;
  }

  // Waits until the routine waits: for a key in a read or at the closing
  // prompt, for a report's answer, or for nothing (the run is over).  Not
  // while a pause waits for its key press: the routine may be suspended.
  bool sync() {
    if (pause_pending_) return true;
    const auto deadline = Clock::now() + liveness_bound;
    for (;;) {
      const bool waiting =
          run_.ended() || run_.platform.report_showing() || run_.row(25) == closing_prompt ||
          (run_.console.screen().snapshot().text_cursor_visible && run_.console.keyboard().size() == 0);
      if (waiting) break;
      if (Clock::now() > deadline) {
        ADD_FAILURE() << "the routine never came to wait";
        return false;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    if (!stopped) syncs.push_back({screen_rows(run_), run_.platform.reports().size()});
    return true;
  }

  // The closing prompt shows; keys typed before it did not answer it, so
  // keys are pressed until one does.
  bool answer_closing_prompt(bool pause_first) {
    if (!wait_until([&] { return run_.ended() || run_.row(25) == closing_prompt; })) {
      ADD_FAILURE() << "the closing prompt never showed";
      return false;
    }
    if (!key_at_prompt) {
      // The prompt waits: no key typed ahead answers it, however long it is
      // given to do so.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      EXPECT_FALSE(run_.ended()) << "a key typed ahead answered the closing prompt";
    }
    if (pause_first) {
      run_.console.pause_key();
      run_.press(stray_code(draw_));  // only ends the pause
      if (!key_at_prompt) {
        EXPECT_FALSE(run_.ended()) << "the key that ended the pause answered the closing prompt";
      }
    }
    const auto deadline = Clock::now() + liveness_bound;
    while (!run_.ended()) {
      if (Clock::now() > deadline) {
        ADD_FAILURE() << "no key answered the closing prompt";
        return false;
      }
      run_.press(draw_.chance(50) ? stray_code(draw_)
                                  : KeyCode::byte(static_cast<std::uint8_t>('a' + draw_.below(26))));
      key_at_prompt = true;
      wait_until([&] { return run_.ended(); }, std::chrono::milliseconds(20));
    }
    return true;
  }

  template <class Condition>
  bool wait_until(Condition condition, Clock::duration bound = liveness_bound) {
    const auto deadline = Clock::now() + bound;
    while (!condition()) {
      if (Clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return true;
  }

  ScriptedRun& run_;
  const Plan& plan_;
  Draw& draw_;
  bool pause_pending_ = false;
};

// `shown` is what the screen can show of `most`: every row but the last
// the same, the last one cut short at most.
void expect_prefix_of(const std::vector<std::string>& shown, const std::vector<std::string>& most) {
  ASSERT_LE(shown.size(), most.size()) << "more rows than the keys typed before the stop can give";
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (i + 1 < shown.size()) {
      EXPECT_EQ(shown[i], most[i]) << "row " << i + 1;
    } else {
      EXPECT_TRUE(most[i].starts_with(shown[i]))
          << "row " << i + 1 << " is '" << shown[i] << "', expected a start of '" << most[i] << "'";
    }
  }
}

void check_run(const Plan& plan, ScriptedRun& run, const Driver& driver) {
  const Dialogue& d = plan.dialogue;
  const std::optional<Outcome> outcome = run.wait_for_end(liveness_bound);
  ASSERT_TRUE(outcome.has_value()) << "the run did not end";
  EXPECT_TRUE(run.platform.process_ended());  // exit code 0
  EXPECT_TRUE(run.platform.critical_boxes().empty());

  const std::vector<std::string> rows = screen_rows(run);
  const std::string row_25 = run.row(25);
  for (int row = static_cast<int>(rows.size()) + 1; row <= last_view_row; ++row) {
    EXPECT_EQ(run.row(row), "") << "row " << row << " after the last row of the dialogue";
  }

  // The reports shown are the dialogue's, in order.
  const auto reports = run.platform.reports();
  ASSERT_LE(reports.size(), d.reports.size());
  for (std::size_t i = 0; i < reports.size(); ++i) {
    EXPECT_EQ(reports[i].caption, d.reports[i].caption);
    EXPECT_EQ(reports[i].text, d.reports[i].text);
  }
  // Whatever a sync saw stays: the screen only grows.
  for (const Sync& sync : driver.syncs) {
    EXPECT_GE(reports.size(), sync.reports);
    ASSERT_LE(sync.rows.size(), rows.size()) << "a row seen at a sync went away";
    for (std::size_t i = 0; i < sync.rows.size(); ++i) {
      EXPECT_TRUE(rows[i].starts_with(sync.rows[i])) << "row " << i + 1 << " was '" << sync.rows[i] << "'";
    }
  }

  // The first No among the answers, and the report it answers.
  std::optional<std::size_t> first_no;
  for (std::size_t i = 0; i < driver.replies.size() && i < d.reports.size(); ++i) {
    if (driver.replies[i] == ReportAnswer::no) {
      first_no = i;
      break;
    }
  }
  switch (*outcome) {
    case Outcome::answered_no: {
      ASSERT_TRUE(first_no.has_value()) << "ended by No, but no report was answered No";
      const ExpectedReport& report = d.reports[*first_no];
      if (driver.stopped) {
        // The report came before the stop, after every earlier one was answered.
        EXPECT_GT(driver.reads_ended, report.after_read);
        EXPECT_GE(driver.answers, *first_no);
      }
      EXPECT_EQ(reports.size(), *first_no + 1);
      EXPECT_EQ(rows, d.rows_through(report.after_read));
      EXPECT_EQ(row_25, "");
      break;
    }
    case Outcome::closing_prompt:
      ASSERT_TRUE(d.ends_with_zero);
      EXPECT_FALSE(first_no.has_value()) << "a report answered No, yet the closing prompt came";
      if (driver.stopped) {
        EXPECT_TRUE(driver.key_at_prompt) << "the closing prompt was answered by no key typed before the stop";
        EXPECT_GE(driver.answers, d.reports.size());
      }
      EXPECT_EQ(reports.size(), d.reports.size());
      EXPECT_EQ(rows, d.rows(d.reads.size(), ""));
      EXPECT_EQ(row_25, closing_prompt);
      break;
    case Outcome::stopped:
      ASSERT_TRUE(driver.stopped) << "stopped, though nothing stopped it";
      if (driver.held_by) {
        // Answered Yes after the stop: the routine halts at its next check.
        EXPECT_EQ(reports.size(), *driver.held_by + 1);
        EXPECT_EQ(rows, d.rows_through(d.reports[*driver.held_by].after_read));
      }
      if (row_25.empty()) {
        expect_prefix_of(rows, d.rows(driver.reads_ended, driver.typed));
      } else {
        // After a close the run ends without the closing prompt, unless the
        // prompt was there before it.
        EXPECT_EQ(row_25, closing_prompt);
        EXPECT_TRUE(d.ends_with_zero && driver.reads_ended == d.reads.size());
        EXPECT_EQ(rows, d.rows(d.reads.size(), ""));
      }
      {
        std::size_t reachable = 0;
        for (const ExpectedReport& report : d.reports) reachable += driver.reads_ended > report.after_read ? 1 : 0;
        EXPECT_LE(reports.size(), reachable) << "a report came after the stop";
      }
      break;
    case Outcome::critical:
      ADD_FAILURE() << "a critical box";
      break;
  }
}

std::string describe(const Plan& plan) {
  std::string text;
  for (const Event& e : plan.events) text += describe(e);
  return text;
}

// The seeds a test runs: its own range, or the one of RADIATION_RANDOM_SEED.
std::vector<std::uint64_t> seeds(std::uint64_t first, std::size_t count) {
  if (const char* one = std::getenv("RADIATION_RANDOM_SEED")) return {std::strtoull(one, nullptr, 10)};
  std::vector<std::uint64_t> list;
  for (std::size_t i = 0; i < count; ++i) list.push_back(first + i);
  return list;
}

void run_seed(std::uint64_t seed, bool with_stop) {
  const Plan plan = draw_plan(seed, with_stop);
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  SCOPED_TRACE("seed " + std::to_string(seed) + ", events " + describe(plan) +
               "\n  rerun: RADIATION_RANDOM_SEED=" + std::to_string(seed) +
               " dialogue_random_interrupt_test --gtest_filter=" + test->test_suite_name() + "." + test->name());
  Draw draw(seed ^ 0x9e3779b97f4a7c15u);  // for the keys of the closing prompt
  ScriptedRun run;
  run.start();
  Driver driver(run, plan, draw);
  if (!driver.run_events()) return;
  check_run(plan, run, driver);
}

TEST(RandomInterrupts, RunsStoppedAtRandomPointsEndAsTheirEventsAllow) {
  for (const std::uint64_t seed : seeds(1000, 200)) {
    run_seed(seed, true);
    if (::testing::Test::HasFailure()) break;
  }
}

TEST(RandomInterrupts, RunsWithoutAStopEndByTheirAnswersOrTheClosingPrompt) {
  for (const std::uint64_t seed : seeds(5000, 100)) {
    run_seed(seed, false);
    if (::testing::Test::HasFailure()) break;
  }
}

}  // namespace
}  // namespace console

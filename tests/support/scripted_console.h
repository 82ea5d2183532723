// A Console for driving the real routine alone in tests, with no text
// console behind it: typed lines in, a transcript of everything printed
// out, every statement check and every error report recorded, reports
// answered Yes or No from a script, and a stop request injectable during a
// chosen read or at a chosen check.  (To drive the real console, keys,
// screen and boxes included, use scripted_platform.h.)
#pragma once

#include <clocale>
#include <cstdio>
#include <deque>
#include <locale.h>
#include <optional>
#include <string>
#include <vector>

#include "radiation/console_port.h"
#include "radiation/routine.h"

namespace radiation::testing {

class ScriptedConsole final : public Console {
 public:
  // How the run ended.
  enum class Outcome { running, closing_prompt, answered_no, stopped };

  struct Report {
    std::uint32_t statement_number;
    std::int32_t error_number;
    bool continued;
  };

  explicit ScriptedConsole(std::vector<std::string> lines = {}, std::deque<bool> answers = {})
      : lines_(lines.begin(), lines.end()), answers_(std::move(answers)) {}

  // --- the script ---
  void type(std::string line) { lines_.push_back(std::move(line)); }
  void answer(bool yes) { answers_.push_back(yes); }
  // Every statement makes its check: event_flag is raised at the start and
  // again after each check, so checks() lists the statements as they ran.
  void trace_statements() {
    trace_ = true;
    event_flag_.store(true, std::memory_order_release);
  }
  // A stop request (the window closed) while the routine waits in its n-th
  // read, counted from 1.
  void stop_during_read(int n) { stop_during_read_ = n; }
  // A stop request raised while the statement with this number runs, so
  // that its check sees it (every statement is then traced).
  void stop_at_statement(std::uint32_t n) {
    stop_at_statement_ = n;
    trace_statements();
  }

  // Runs the routine until it ends; the values stay in values().
  Outcome run() {
    try {
      run_routine(*this, values_);
    } catch (const RoutineHalted&) {
    }
    return outcome_;
  }

  // --- what the run did ---
  const RunValues& values() const { return values_; }
  // Every text printed, every typed line with its line end, "\n" for each
  // end_line, and "[number]" where print_number showed a figure.
  const std::string& transcript() const { return transcript_; }
  const std::vector<Value>& numbers() const { return numbers_; }
  const std::vector<std::uint32_t>& checks() const { return checks_; }
  const std::vector<Report>& reports() const { return reports_; }
  Outcome outcome() const { return outcome_; }
  std::size_t lines_left() const { return lines_.size(); }

  // --- Console ---
  void print_text(std::string_view text) override { transcript_ += text; }
  void print_number(Value v) override {
    numbers_.push_back(v);
    transcript_ += "[number] ";
  }
  void end_line() override { transcript_ += '\n'; }

  // A number line takes the C library's "%f" scan into a single, in the C
  // locale; an empty line, a lone minus sign, 0 and -0 give +0.
  void read_value(Value& target) override {
    const std::optional<std::string> line = next_line();
    if (!line) return;
    target = 0;
    if (*line == "" || *line == "-" || *line == "0" || *line == "-0") return;
    const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const locale_t previous = uselocale(c_locale);
    float scanned = 0;
    if (std::sscanf(line->c_str(), "%f", &scanned) == 1) target = scanned;
    uselocale(previous);
    freelocale(c_locale);
  }
  void read_value(std::string& target) override {
    const std::optional<std::string> line = next_line();
    if (line) target = *line;
  }

  void statement_check(std::uint32_t statement_number) override {
    event_flag_.store(false, std::memory_order_release);
    checks_.push_back(statement_number);
    if (stop_at_statement_ == statement_number) stop_request_.store(true);
    if (stop_request()) halt_routine();
    if (pending_error_ != 0) {
      const bool yes = answers_.empty() ? true : answers_.front();
      if (!answers_.empty()) answers_.pop_front();
      reports_.push_back({statement_number, pending_error_, yes});
      if (!yes) {
        outcome_ = Outcome::answered_no;
        throw RoutineHalted{};
      }
      pending_error_ = 0;
    }
    if (trace_) event_flag_.store(true, std::memory_order_release);
  }

  [[noreturn]] void halt_routine() override {
    if (outcome_ == Outcome::running) outcome_ = Outcome::stopped;
    throw RoutineHalted{};
  }
  [[noreturn]] void end_program() override {
    outcome_ = Outcome::closing_prompt;
    throw RoutineHalted{};
  }

  void post_error(std::int32_t number) override {
    if (pending_error_ != 0) return;
    pending_error_ = number < 1 ? 5 : number;
    event_flag_.store(true, std::memory_order_release);
  }
  bool error_pending() const override { return pending_error_ != 0; }

 private:
  // The next typed line, echoed with its line end; none when the script is
  // used up or a stop is due (then the stop request is raised, as closing
  // the window would, and the target is left as it was).
  std::optional<std::string> next_line() {
    ++reads_;
    if (reads_ == stop_during_read_ || lines_.empty()) {
      stop_request_.store(true, std::memory_order_release);
      event_flag_.store(true, std::memory_order_release);
      return std::nullopt;
    }
    std::string line = std::move(lines_.front());
    lines_.pop_front();
    transcript_ += line;
    transcript_ += '\n';
    return line;
  }

  std::deque<std::string> lines_;
  std::deque<bool> answers_;
  bool trace_ = false;
  int stop_during_read_ = 0;
  std::uint32_t stop_at_statement_ = 0;
  int reads_ = 0;

  RunValues values_;
  std::string transcript_;
  std::vector<Value> numbers_;
  std::vector<std::uint32_t> checks_;
  std::vector<Report> reports_;
  std::int32_t pending_error_ = 0;
  Outcome outcome_ = Outcome::running;
};

}  // namespace radiation::testing

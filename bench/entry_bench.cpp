// One entry's computation (statements 34 to 54, from the time text to the
// beam figure) against the mathematical library calls it makes, on the
// same arguments, for entries of the morning and of noon in each range of
// the clearness index.  The goal: the entry within 1.5 times its calls.
//
//   build-bench/bench/entry_bench --benchmark_counters_tabular=true
//
// The program is linked with --wrap for each library function that the
// arithmetic may call, so that one recorded run of each entry lists the
// calls it really makes, with their arguments; the timed runs record
// nothing (each wrapper then costs one test of a pointer).  The square
// roots of statements 43 and 44 are the x87 fsqrt instruction, not a call:
// sqrtl is listed in case a build calls it.
//
// An entry is timed as it runs in a run's steady state: after other entries,
// so the calls on values of the run give their remembered results, and
// after an entry of another time, as in a stream where each entry has its
// own, so the sine of the last entry's altitude is not the one it needs.
// Each round therefore runs the case's entry and its partner, the same
// minutes an hour later in the same range, and every figure is per entry
// (the copy of a few bytes of time text into the run's values counts with
// the entry).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "radiation/entry.h"
#include "support/recording_sink.h"
#include "support/scripted_console.h"

namespace {

using radiation::Extended;
using radiation::RunValues;

// --- the calls, as the wrapped functions see them ---

enum class Function { sinl, cosl, atanl, sqrtl, strtold, pow };

struct Call {
  Function function;
  Extended x = 0;
  double y = 0;      // pow's exponent
  std::string text;  // strtold's text
};

std::vector<Call>* recording = nullptr;  // set only around a recorded entry

long double recorded(Function function, long double x, long double (*real)(long double)) {
  if (recording != nullptr) recording->push_back({function, x, 0, {}});
  return real(x);
}

}  // namespace

extern "C" {
long double __real_sinl(long double x);
long double __real_cosl(long double x);
long double __real_atanl(long double x);
long double __real_sqrtl(long double x);
long double __real_strtold(const char* text, char** end);
double __real_pow(double x, double y);

long double __wrap_sinl(long double x) { return recorded(Function::sinl, x, __real_sinl); }
long double __wrap_cosl(long double x) { return recorded(Function::cosl, x, __real_cosl); }
long double __wrap_atanl(long double x) { return recorded(Function::atanl, x, __real_atanl); }
long double __wrap_sqrtl(long double x) { return recorded(Function::sqrtl, x, __real_sqrtl); }
long double __wrap_strtold(const char* text, char** end) {
  if (recording != nullptr) recording->push_back({Function::strtold, 0, 0, text});
  return __real_strtold(text, end);
}
double __wrap_pow(double x, double y) {
  if (recording != nullptr) recording->push_back({Function::pow, x, y, {}});
  return __real_pow(x, y);
}
}

namespace {

struct Case {
  const char* name;
  const char* time_text;
  const char* partner_time_text;  // an hour later, the same minutes
  radiation::Value measured_irradiance;
  std::uint32_t diffuse_statement;  // 47, 49 or 51: the range both must take
};

// 21 June.  "12:00" reads its minute "00" without a conversion (no
// significant digit); the other times convert both hour and minute.
const Case cases[] = {
    {"morning_first_range", "6:45", "7:45", 40, 47},
    {"morning_second_range", "9:30", "10:30", 500, 49},
    {"noon_first_range", "12:00", "13:00", 150, 47},
    {"noon_second_range", "12:00", "13:00", 900, 49},
    {"noon_third_range", "12:00", "13:00", 1150, 51},
};

// These entries raise no error, so the sink records nothing.
using Sink = radiation::testing::RecordingSink;

// The values of the run after the date 6, 21, as the routine stores them.
RunValues date_values() {
  radiation::testing::ScriptedConsole console({"6", "21"});
  console.run();  // halts at the first time prompt, its script used up
  return console.values();
}

// The check after a statement as the routine's frame makes it: one load of
// a flag that nothing raises here.
std::atomic<bool> event_flag{false};

struct Prepared {
  RunValues values;
  std::string time_text, partner_time_text;
  std::vector<Call> calls, partner_calls;
  bool same_range = true;  // both entries took the case's range
};

// The two entries of a round, one after the other, each recorded where
// `record` is given.
template <class Check>
void run_round(Prepared& p, radiation::ErrorSink& errors, Check&& check,
               std::vector<Call>* record = nullptr, std::vector<Call>* partner_record = nullptr) {
  p.values.time_text = p.time_text;
  recording = record;
  radiation::compute_entry(p.values, errors, check);
  p.values.time_text = p.partner_time_text;
  recording = partner_record;
  radiation::compute_entry(p.values, errors, check);
  recording = nullptr;
}

// The run after the date and one round, then a round recorded.
Prepared prepare(const Case& c) {
  Prepared p;
  p.values = date_values();
  p.values.measured_irradiance = c.measured_irradiance;
  p.time_text = c.time_text;
  p.partner_time_text = c.partner_time_text;
  Sink sink;
  const auto check = [&](std::uint32_t n) {
    if ((n == 47 || n == 49 || n == 51) && n != c.diffuse_statement) p.same_range = false;
  };
  run_round(p, sink, check);
  run_round(p, sink, check, &p.calls, &p.partner_calls);
  return p;
}

// The recorded calls once each, straight to the library.
Extended make_calls(const std::vector<Call>& calls) {
  Extended sum = 0;
  for (const Call& call : calls) {
    switch (call.function) {
      case Function::sinl: sum += __real_sinl(call.x); break;
      case Function::cosl: sum += __real_cosl(call.x); break;
      case Function::atanl: sum += __real_atanl(call.x); break;
      case Function::sqrtl: sum += __real_sqrtl(call.x); break;
      case Function::strtold: sum += __real_strtold(call.text.c_str(), nullptr); break;
      case Function::pow: sum += __real_pow(static_cast<double>(call.x), call.y); break;
    }
  }
  return sum;
}

// Calls of f per entry of a round.
double per_entry(const Prepared& p, Function f) {
  std::size_t n = 0;
  for (const Call& call : p.calls) n += call.function == f;
  for (const Call& call : p.partner_calls) n += call.function == f;
  return static_cast<double>(n) / 2;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The entry, timed by the framework (a round is two entries); the ratio to
// its calls, timed over the same number of rounds, as counters.
void BM_Entry(benchmark::State& state, const Case& c) {
  radiation::set_up_floating_point();
  Prepared p = prepare(c);
  if (!p.same_range) {
    state.SkipWithError("an entry took another range than the case's name says");
    return;
  }
  Sink sink;
  const auto check = [](std::uint32_t n) {
    if (event_flag.load(std::memory_order_acquire)) benchmark::DoNotOptimize(n);
  };
  const auto entry_start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    run_round(p, sink, check);
    benchmark::DoNotOptimize(p.values.beam_normal_irradiance);
  }
  const double entry_s = seconds_since(entry_start);

  const auto calls_start = std::chrono::steady_clock::now();
  for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
    benchmark::DoNotOptimize(make_calls(p.calls));
    benchmark::DoNotOptimize(make_calls(p.partner_calls));
  }
  const double calls_s = seconds_since(calls_start);

  const auto entries = 2 * static_cast<double>(state.iterations());
  state.counters["entry_ns"] = entry_s / entries * 1e9;
  state.counters["calls_ns"] = calls_s / entries * 1e9;
  state.counters["ratio"] = entry_s / calls_s;
  state.counters["sin_cos"] = per_entry(p, Function::sinl) + per_entry(p, Function::cosl);
  state.counters["atan"] = per_entry(p, Function::atanl);
  state.counters["strtold"] = per_entry(p, Function::strtold);
  state.counters["sqrtl_pow"] = per_entry(p, Function::sqrtl) + per_entry(p, Function::pow);
  state.SetLabel(std::string(c.time_text) + " and " + c.partner_time_text);
}

// The calls of the case's entry alone, timed by the framework, for the table.
void BM_LibraryCalls(benchmark::State& state, const Case& c) {
  radiation::set_up_floating_point();
  const Prepared p = prepare(c);
  for (auto _ : state) benchmark::DoNotOptimize(make_calls(p.calls));
  state.SetLabel(c.time_text);
}

const bool registered = [] {
  for (const Case& c : cases) {
    benchmark::RegisterBenchmark((std::string("BM_Entry/") + c.name).c_str(), BM_Entry, c);
  }
  for (const Case& c : cases) {
    benchmark::RegisterBenchmark((std::string("BM_LibraryCalls/") + c.name).c_str(), BM_LibraryCalls, c);
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();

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
// nothing (each wrapper is then one jump to the library function).  The
// square roots of statements 43 and 44 are the x87 fsqrt instruction, not a
// call: sqrtl is listed in case a build calls it.
//
// The calls are timed twice: back to back, where the processor may start
// one before the last has ended, and one waiting for the other, as the
// entry makes them (each argument comes from the result before it).  The
// second is the floor the entry cannot go below, but for the two text
// conversions of a morning entry, which do not wait for each other: there
// it is a little high.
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
#include <cstring>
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

}  // namespace

extern "C" {
long double __real_sinl(long double x);
long double __real_cosl(long double x);
long double __real_atanl(long double x);
long double __real_sqrtl(long double x);
long double __real_strtold(const char* text, char** end);
double __real_pow(double x, double y);
}

namespace {

// Each call noted, then made.
template <Function function, long double (*real)(long double)>
long double noted(long double x) {
  recording->push_back({function, x, 0, {}});
  return real(x);
}
long double noted_strtold(const char* text, char** end) {
  recording->push_back({Function::strtold, 0, 0, text});
  return __real_strtold(text, end);
}
double noted_pow(double x, double y) {
  recording->push_back({Function::pow, x, y, {}});
  return __real_pow(x, y);
}

// Where the wrappers go: straight to the library, or, while an entry is
// recorded, to the functions that note each call first.  A wrapper is then
// one jump, with its argument left where the caller put it, so the timed
// entries pay next to nothing for it.
struct Routes {
  long double (*sinl)(long double);
  long double (*cosl)(long double);
  long double (*atanl)(long double);
  long double (*sqrtl)(long double);
  long double (*strtold)(const char*, char**);
  double (*pow)(double, double);
};
constexpr Routes straight = {__real_sinl, __real_cosl, __real_atanl, __real_sqrtl, __real_strtold, __real_pow};
constexpr Routes noting = {noted<Function::sinl, __real_sinl>,   noted<Function::cosl, __real_cosl>,
                           noted<Function::atanl, __real_atanl>, noted<Function::sqrtl, __real_sqrtl>,
                           noted_strtold,                        noted_pow};
Routes routes = straight;

// Notes the calls into `calls` while it lasts.
class Recording {
 public:
  explicit Recording(std::vector<Call>* calls) {
    recording = calls;
    routes = calls != nullptr ? noting : straight;
  }
  ~Recording() {
    recording = nullptr;
    routes = straight;
  }
  Recording(const Recording&) = delete;
  Recording& operator=(const Recording&) = delete;
};

}  // namespace

extern "C" {
long double __wrap_sinl(long double x) { return routes.sinl(x); }
long double __wrap_cosl(long double x) { return routes.cosl(x); }
long double __wrap_atanl(long double x) { return routes.atanl(x); }
long double __wrap_sqrtl(long double x) { return routes.sqrtl(x); }
long double __wrap_strtold(const char* text, char** end) { return routes.strtold(text, end); }
double __wrap_pow(double x, double y) { return routes.pow(x, y); }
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
  {
    const Recording noting_calls(record);
    radiation::compute_entry(p.values, errors, check);
  }
  p.values.time_text = p.partner_time_text;
  const Recording noting_calls(partner_record);
  radiation::compute_entry(p.values, errors, check);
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

// One recorded call, straight to the library.
Extended make_call(const Call& call) {
  switch (call.function) {
    case Function::sinl: return __real_sinl(call.x);
    case Function::cosl: return __real_cosl(call.x);
    case Function::atanl: return __real_atanl(call.x);
    case Function::sqrtl: return __real_sqrtl(call.x);
    case Function::strtold: return __real_strtold(call.text.c_str(), nullptr);
    case Function::pow: return __real_pow(static_cast<double>(call.x), call.y);
  }
  return 0;
}

// The recorded calls once each, back to back: their arguments are known
// beforehand, so the processor may start one before the last has ended.
Extended make_calls(const std::vector<Call>& calls) {
  Extended sum = 0;
  for (const Call& call : calls) sum += make_call(call);
  return sum;
}

// The recorded calls one after another as the entry makes them, each
// waiting for the result of the one before (the entry's cos takes the hour
// angle its texts give, its atan the sine of the altitude that cos gives,
// and so on): each record is found through an index that the last result
// enters, multiplied by a zero the compiler cannot see.  With `make` false
// the loop only waits, which is taken off.
volatile std::uint64_t zero_unseen = 0;

template <bool make>
Extended chain_calls(const std::vector<Call>& calls, std::uint64_t zero) {
  Extended last = 0;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    std::uint64_t low = 0;
    std::memcpy(&low, &last, sizeof low);
    const Call& call = calls[i + (low & zero)];
    last = make ? make_call(call) : call.x;
  }
  return last;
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

// The entry, timed by the framework (a round is two entries); its calls,
// back to back and one waiting for the other, timed over the same number
// of rounds, and the entry's ratio to each, as counters.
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

  const std::uint64_t zero = zero_unseen;
  const auto chained_start = std::chrono::steady_clock::now();
  for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
    benchmark::DoNotOptimize(chain_calls<true>(p.calls, zero));
    benchmark::DoNotOptimize(chain_calls<true>(p.partner_calls, zero));
  }
  const double chained_with_waits_s = seconds_since(chained_start);
  const auto waits_start = std::chrono::steady_clock::now();
  for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
    benchmark::DoNotOptimize(chain_calls<false>(p.calls, zero));
    benchmark::DoNotOptimize(chain_calls<false>(p.partner_calls, zero));
  }
  const double chained_s = chained_with_waits_s - seconds_since(waits_start);

  const auto entries = 2 * static_cast<double>(state.iterations());
  state.counters["entry_ns"] = entry_s / entries * 1e9;
  state.counters["calls_ns"] = calls_s / entries * 1e9;
  state.counters["ratio"] = entry_s / calls_s;
  state.counters["chained_ns"] = chained_s / entries * 1e9;
  state.counters["ratio_chained"] = entry_s / chained_s;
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

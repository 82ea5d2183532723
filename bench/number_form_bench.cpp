// number_to_text on fixed sets of singles: the beam figures a run prints
// (hundreds of W/m² with four decimals, zero at night), small and large
// values in both notations, subnormals, and large singles that are an
// integer of eight or nine digits times 10, 100, ... (those the integer
// arithmetic leaves to the exact path, see console/leading_digits.h).
// Each reports the time per call over its whole set.
//
//   build-bench/bench/number_form_bench
#include <benchmark/benchmark.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/number_form.h"

namespace {

void run(benchmark::State& state, const std::vector<float>& values) {
  std::size_t i = 0;
  for (auto _ : state) {
    std::string text = console::number_to_text(values[i]);
    benchmark::DoNotOptimize(text);
    if (++i == values.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

// What the routine prints: beam figures through a day, and the night's zero.
const std::vector<float> figures = {
    690.9261f, 559.7563f, 1472.556f, 0.0f,      12.84536f, 101.7245f, 348.0917f, 803.3348f,
    925.5021f, 47.31852f, 2.005119f, 761.2894f, 1003.812f, 0.4281553f, 612.0006f, 88.88889f,
};

// Fixed and scientific notation away from the figures' range, negatives.
const std::vector<float> small_and_large = {
    0.0001f,   0.0123456f, 0.01234567f, 1e-7f,      1.5e-7f,     -1e-8f,      3.14159265e-20f, -2.5e-30f,
    12345678.f, 2.99792458e8f, -6.02214076e23f, 3.4e38f, 9999999.0f, 16777215.0f, 1.2345e15f,      -7.77e33f,
};

// Subnormals: few significant bits, the longest exact expansions.
const std::vector<float> subnormals = {
    std::bit_cast<float>(0x00000001u), std::bit_cast<float>(0x00000002u), std::bit_cast<float>(0x00000123u),
    std::bit_cast<float>(0x00012345u), std::bit_cast<float>(0x003fffffu), std::bit_cast<float>(0x00400000u),
    std::bit_cast<float>(0x007fffffu), std::bit_cast<float>(0x80654321u),
};

// Singles of 10^8 and above whose value is an integer times a power of ten
// with eight digits (4.096E+11 = 40960000 × 10^4, 1E+10, 1E+08, ...).
const std::vector<float> exact_decades = {
    4.096e11f, 1e10f, 8e9f, 2.5e9f, 1.6e9f, 3.2e8f, 5e9f, 2e10f,
};

void BM_Figures(benchmark::State& state) { run(state, figures); }
void BM_SmallAndLarge(benchmark::State& state) { run(state, small_and_large); }
void BM_Subnormals(benchmark::State& state) { run(state, subnormals); }
void BM_ExactDecades(benchmark::State& state) { run(state, exact_decades); }

BENCHMARK(BM_Figures);
BENCHMARK(BM_SmallAndLarge);
BENCHMARK(BM_Subnormals);
BENCHMARK(BM_ExactDecades);

}  // namespace

BENCHMARK_MAIN();

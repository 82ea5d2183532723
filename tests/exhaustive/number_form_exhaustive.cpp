// Every one of the 2^32 single bit patterns (finite values, infinities and
// NaNs) through number_to_text, compared with the exact decimal reference;
// and for every finite non-zero single the integer path's eight leading
// digits and exponent, where it gives them, compared with the exact value's.
// The second check sees what the first cannot: a product one short of the
// exact integer rounds to the same seven digits, so a wrong eighth digit
// would pass the text check unseen.  Singles the integer path leaves to the
// exact one are counted.
// The range is cut into blocks that the hardware threads take in turn.
// Prints its progress now and then, the mismatch count and the first few
// mismatches; exits 1 on any.
#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/leading_digits.h"
#include "console/number_form.h"
#include "support/exact_decimal.h"

namespace {

constexpr std::uint64_t pattern_count = std::uint64_t{1} << 32;
constexpr std::uint64_t block_size = std::uint64_t{1} << 22;  // 1024 blocks
constexpr std::uint64_t block_count = pattern_count / block_size;
constexpr std::size_t mismatches_shown = 10;

struct Mismatch {
  std::uint32_t bits;
  std::string text;
  std::string expected;
};

class Check {
 public:
  void run_blocks() {
    for (std::uint64_t block = next_block_++; block < block_count; block = next_block_++) {
      const std::uint64_t first = block * block_size;
      std::uint64_t exact_path = 0;
      for (std::uint64_t b = first; b < first + block_size; ++b) {
        const float v = std::bit_cast<float>(static_cast<std::uint32_t>(b));
        const std::string text = console::number_to_text(v);
        if (!std::isfinite(v)) {
          const std::string expected = exact_decimal::reference_text(v);
          if (text != expected) record(static_cast<std::uint32_t>(b), text, expected);
          continue;
        }
        const exact_decimal::Decimal exact = exact_decimal::exact_value(v);
        const std::string expected = exact_decimal::layout(exact_decimal::round_to_seven(exact));
        if (text != expected) record(static_cast<std::uint32_t>(b), text, expected);
        if (exact.is_zero()) continue;
        const std::optional<console::leading_digits::EightDigits> eight = console::leading_digits::eight_digits(v);
        if (!eight) {
          ++exact_path;
          continue;
        }
        const std::string digits = std::to_string(eight->digits);
        std::string exact_digits(exact.digit_text().substr(0, 8));
        exact_digits.resize(8, '0');
        if (digits != exact_digits || eight->exponent != exact.exponent) {
          record(static_cast<std::uint32_t>(b), "eight digits " + digits + "E" + std::to_string(eight->exponent),
                 exact_digits + "E" + std::to_string(exact.exponent));
        }
      }
      exact_path_count_ += exact_path;
      report_progress(++blocks_done_);
    }
  }

  std::uint64_t mismatch_count() const { return mismatch_count_; }
  std::uint64_t exact_path_count() const { return exact_path_count_; }

  // The lowest bit patterns that failed, in order.
  std::vector<Mismatch> first_mismatches() {
    std::lock_guard lock(mutex_);
    std::sort(first_.begin(), first_.end(), [](const Mismatch& a, const Mismatch& b) { return a.bits < b.bits; });
    if (first_.size() > mismatches_shown) first_.resize(mismatches_shown);
    return first_;
  }

 private:
  void record(std::uint32_t bits, const std::string& text, const std::string& expected) {
    ++mismatch_count_;
    std::lock_guard lock(mutex_);
    // Blocks finish out of order: keep enough to show the lowest ones.
    if (first_.size() < 64 * mismatches_shown) first_.push_back({bits, text, expected});
  }

  void report_progress(std::uint64_t done) {
    if (done % (block_count / 16) != 0) return;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    std::printf("%3.0f%% of the patterns, %.0f s, %llu mismatches\n", 100.0 * static_cast<double>(done) / block_count,
                seconds, static_cast<unsigned long long>(mismatch_count_.load()));
    std::fflush(stdout);
  }

  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::atomic<std::uint64_t> next_block_{0};
  std::atomic<std::uint64_t> blocks_done_{0};
  std::atomic<std::uint64_t> mismatch_count_{0};
  std::atomic<std::uint64_t> exact_path_count_{0};
  std::mutex mutex_;
  std::vector<Mismatch> first_;
};

}  // namespace

int main() {
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::printf("number_to_text over all %llu bit patterns on %u threads\n",
              static_cast<unsigned long long>(pattern_count), threads);
  std::fflush(stdout);
  const auto start = std::chrono::steady_clock::now();

  Check check;
  std::vector<std::thread> workers;
  for (unsigned i = 0; i < threads; ++i) workers.emplace_back([&check] { check.run_blocks(); });
  for (std::thread& t : workers) t.join();

  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (const Mismatch& m : check.first_mismatches()) {
    std::printf("bits 0x%08x: \"%s\", expected \"%s\"\n", static_cast<unsigned>(m.bits), m.text.c_str(),
                m.expected.c_str());
  }
  std::printf("%llu singles left by the integer path to the exact one\n",
              static_cast<unsigned long long>(check.exact_path_count()));
  std::printf("%llu mismatches in %.0f s on %u threads\n", static_cast<unsigned long long>(check.mismatch_count()),
              seconds, threads);
  return check.mismatch_count() == 0 ? 0 : 1;
}

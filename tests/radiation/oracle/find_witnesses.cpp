// A search for inputs whose stored values move when one rounding point of
// the calculation is changed: a partial sum kept in extended instead of
// being rounded to double, or a partial result held in double instead of
// extended.  Such a change moves a stored single only where the exact value
// lies within about 2^-53 of a rounding boundary of single, so for most
// statements only roughly one input in 2^30 shows it; the figures table needs
// such inputs to catch the faults.  This program only proposes inputs:
// figures.py recomputes every candidate exactly, with and without the fault,
// and keeps those that differ.
//
//   cmake --build --preset default --target find_witnesses
//                                          (build/tests/radiation/find_witnesses)
//   find_witnesses angles LO HI            day angles t (singles) in [LO, HI)
//   find_witnesses beam ETI SINH LO HI     measurements g in [LO, HI), for one
//                                          entry's stored extraterrestrial
//                                          irradiance and double sin h
//   find_witnesses entry PI LON EOT LAT DECL DR LO HI
//                                          clock hours in [LO, HI) ("H:00")
// Numbers may be given as decimal or hexadecimal floats; each line printed
// is one candidate: the fault's name and the input as a hexadecimal float.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using X = long double;

double cos_d(double x) { return static_cast<double>(std::cos(static_cast<X>(x))); }
double sin_d(double x) { return static_cast<double>(std::sin(static_cast<X>(x))); }
double atan_d(double x) { return static_cast<double>(std::atan(static_cast<X>(x))); }

std::mutex out_mutex;

void report(const char* fault, float input) {
  const std::lock_guard<std::mutex> lock(out_mutex);
  std::printf("%s %a\n", fault, static_cast<double>(input));
  std::fflush(stdout);
}

std::uint32_t bits(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

float from_bits(std::uint32_t b) {
  float f;
  std::memcpy(&f, &b, sizeof f);
  return f;
}

// Runs body(f) for every positive single f in [lo, hi) on three threads.
template <class Body>
void for_singles(float lo, float hi, Body body) {
  const std::uint32_t first = bits(lo), last = bits(hi);
  std::atomic<std::uint32_t> next{first};
  const std::uint32_t chunk = 1u << 16;
  std::vector<std::thread> threads;
  for (int i = 0; i < 3; ++i) {
    threads.emplace_back([&] {
      for (;;) {
        const std::uint32_t start = next.fetch_add(chunk);
        if (start >= last) return;
        const std::uint32_t end = std::min(last, start + chunk);
        for (std::uint32_t b = start; b < end; ++b) body(from_bits(b));
      }
    });
  }
  for (auto& t : threads) t.join();
}

// Statements 24 and 44 on a day angle, with and without each fault.
void angles(float lo, float hi) {
  const float pi = 3.141592f;
  for_singles(lo, hi, [&](float t) {
    const double t1 = t, t2 = static_cast<double>(X(t) + X(t)), t3 = static_cast<double>(X(t) * X(3.0f));
    const X c1 = cos_d(t1), c2 = cos_d(t2), c3 = cos_d(t3);
    const X s1 = sin_d(t1), s2 = sin_d(t2);
    {
      const X a = X(0.33281) - X(22.984) * c1;
      const X ad = static_cast<double>(a);
      const X b_of_ad = ad - X(0.3499) * c2;
      const X b_of_a = a - X(0.3499) * c2;
      const auto result = [&](X b) {
        const X c = b - X(0.1398) * c3;
        return static_cast<float>((c * X(pi)) / X(180.0));
      };
      const float good = result(static_cast<double>(b_of_ad));
      if (result(static_cast<double>(b_of_a)) != good) report("24a", t);
      if (result(b_of_ad) != good) report("24b", t);
    }
    {
      const X a = X(1.00011) + X(0.034221) * c1;
      const auto rest = [&](X a_held, bool round_b, bool round_c) {
        X b = a_held + X(0.00128) * s1;
        if (round_b) b = static_cast<double>(b);
        X c = b + X(0.000719) * c2;
        if (round_c) c = static_cast<double>(c);
        const X d = c + X(0.000077) * s2;
        return static_cast<float>(std::sqrt(static_cast<X>(static_cast<double>(d))));
      };
      const X ad = static_cast<double>(a);
      const float good = rest(ad, true, true);
      if (rest(a, true, true) != good) report("44a", t);
      if (rest(ad, false, true) != good) report("44b", t);
      if (rest(ad, true, false) != good) report("44c", t);
    }
  });
}

// Statements 46 to 54 for measurements g, with and without the fault of 54.
void beam(float eti, double sin_h, float lo, float hi, bool negative) {
  for_singles(lo, hi, [&](float magnitude) {
    const float g = negative ? -magnitude : magnitude;
    const X k = X(g) / X(eti);
    float diffuse;
    if (k < X(0.22f)) {
      diffuse = static_cast<float>(X(g) * (X(1) - k * X(0.09)));
    } else {
      return;  // the numerator is exact in double in the other two ranges
    }
    const X n = X(g) - X(diffuse);
    const float good = static_cast<float>(X(static_cast<double>(n)) / X(sin_h));
    if (static_cast<float>(n / X(sin_h)) != good) report("54", g);
  });
}

// Statements 37 to 45 for clock hours ch ("H:00"), with and without the
// faults of 42 and 45.
void entry(float pi, float lon, float eot, float lat, float decl, float dr, float lo, float hi) {
  const X p1 = X(sin_d(lat)) * X(sin_d(decl));
  const X p2 = X(cos_d(lat)) * X(cos_d(decl));
  const X p1d = static_cast<double>(p1), p2d = static_cast<double>(p2);
  const X held = (X(dr) * X(dr)) * X(1367.0);
  for_singles(lo, hi, [&](float ch) {
    const float cms = static_cast<float>(X(ch) * X(60.0f) + X(0.0f));
    const float chs = static_cast<float>(X(cms) / X(60.0f));
    const float tst = static_cast<float>((X(chs) + (X(lon) - X(135.0f)) / X(15.0f)) + X(eot));
    const float ha = static_cast<float>(((X(tst) * X(15.0f) - X(180.0f)) * X(pi)) / X(180.0f));
    const X cos_ha = cos_d(ha);
    const float sa = static_cast<float>(cos_ha * p2d + p1d);
    if (static_cast<float>(cos_ha * p2d + p1) != sa) report("42p1", ch);
    if (static_cast<float>(cos_ha * p2 + p1d) != sa) report("42p2", ch);
    const X s = sa;
    const X root = std::sqrt(static_cast<X>(static_cast<double>(X(1) - s * s)));
    const float h = static_cast<float>(atan_d(static_cast<double>(s / root)));
    const X sin_h = sin_d(h);
    const float eti = static_cast<float>(held * sin_h);
    if (static_cast<float>(X(static_cast<double>(held)) * sin_h) != eti) report("45", ch);
  });
}

float arg(const char* text) { return std::strtof(text, nullptr); }

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "angles") == 0) {
    angles(arg(argv[2]), arg(argv[3]));
  } else if (argc == 6 && std::strcmp(argv[1], "beam") == 0) {
    const float lo = arg(argv[4]), hi = arg(argv[5]);
    beam(arg(argv[2]), std::strtod(argv[3], nullptr), std::fabs(lo), std::fabs(hi), lo < 0);
  } else if (argc == 10 && std::strcmp(argv[1], "entry") == 0) {
    entry(arg(argv[2]), arg(argv[3]), arg(argv[4]), arg(argv[5]), arg(argv[6]), arg(argv[7]),
          arg(argv[8]), arg(argv[9]));
  } else {
    std::fprintf(stderr, "usage: see the comment at the top of find_witnesses.cpp\n");
    return 2;
  }
  return 0;
}

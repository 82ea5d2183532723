// Comparing a figure with a reference figure known to six significant
// digits (the hand-worked figures of the date, sun, irradiance and routine
// tests), where a cosine or sine may differ in its last bit.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace radiation::testing {

// Passes when actual lies within half a unit of the sixth significant digit
// of expected.  Use with EXPECT_PRED_FORMAT2.
inline ::testing::AssertionResult SixDigits(const char* actual_expr, const char* expected_expr,
                                            double actual, double expected) {
  bool ok;
  if (expected == 0) {
    ok = actual == 0;
  } else {
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(expected))) - 5);
    ok = std::fabs(actual - expected) <= 0.5 * unit * (1 + 1e-9);
  }
  if (ok) return ::testing::AssertionSuccess();
  char text[160];
  std::snprintf(text, sizeof text, "%.9g (%a), expected %.6g to six digits", actual, actual, expected);
  return ::testing::AssertionFailure() << actual_expr << " is " << text << " (" << expected_expr << ")";
}

}  // namespace radiation::testing

/*
 * A single check that round_to_int64 rounds a tie to even.
 */
#include <gtest/gtest.h>
#include "radiation/numeric.h"
// 2.5 lies midway between 2 and 3, so it goes to the even 2.
TEST(Placeholder, Builds) { EXPECT_EQ(radiation::round_to_int64(2.5L), 2); }

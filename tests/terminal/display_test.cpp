// The notice of a terminal smaller than 80 by 25: what is wrong, and that
// the run goes on by itself, in whole words however narrow the terminal.
#include "console/terminal/terminal_display.h"

#include <gtest/gtest.h>

namespace console::terminal {
namespace {

using Rows = std::vector<std::string>;

TEST(SmallTerminalNotice, WrapsItsWordsToTheWidth) {
  EXPECT_EQ(small_terminal_notice(79, 30),
            (Rows{"Needs 80 by 25; this terminal is 79 by 30.",
                  "The run goes on by itself once the terminal is 80 by 25 or larger; keys typed",
                  "meanwhile are kept."}));
  EXPECT_EQ(small_terminal_notice(24, 12),
            (Rows{"Needs 80 by 25; this", "terminal is 24 by 12.", "The run goes on by", "itself once the terminal",
                  "is 80 by 25 or larger;", "keys typed meanwhile are", "kept."}));
  // A word longer than the row is cut, never lost.
  EXPECT_EQ(small_terminal_notice(6, 40),
            (Rows{"Needs", "80 by", "25;", "this", "termin", "al is", "6 by", "40.", "The", "run", "goes", "on by",
                  "itself", "once", "the", "termin", "al is", "80 by", "25 or", "larger", "; keys", "typed",
                  "meanwh", "ile", "are", "kept."}));
}

}  // namespace
}  // namespace console::terminal

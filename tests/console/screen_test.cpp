// The screen's printing rules: wrapping and the held cursor at column 80,
// the fit test of print_number, scrolling of the view, and what a display
// and the observer see.
#include "console/screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using console::Cell;
using console::Screen;
using console::ScreenImage;

// A row's text with trailing spaces dropped.
std::string row_text(const ScreenImage& image, int row) {
  // On a row of spaces, find_last_not_of gives npos. Adding 1 wraps that to 0, so the whole row is
  // erased and the result is "".
  std::string codes = image.row_codes(row);
  codes.erase(codes.find_last_not_of(' ') + 1);
  return codes;
}

// held marks a cursor left at column 80 after that column was filled, with its move to the next
// row still to come.
struct Cursor {
  int row;
  int column;
  bool held;
  friend bool operator==(const Cursor&, const Cursor&) = default;
};
std::ostream& operator<<(std::ostream& out, const Cursor& c) {
  return out << "row " << c.row << ", column " << c.column << (c.held ? ", held" : "");
}
Cursor cursor_of(const ScreenImage& image) { return {image.cursor_row, image.cursor_column, image.cursor_held}; }

// A screen whose cursor stands at `column` of row 1, with nothing printed.
void move_to_column(Screen& screen, int column) {
  // Only the column is set. The row stays at its start value of 1, as the start-state test shows.
  screen.modify([&](ScreenImage& image) { image.cursor_column = column; });
}

TEST(Screen, StartStateIsBlankGreyOnBlackWithTheCursorTopLeft) {
  Screen screen;
  const ScreenImage image = screen.snapshot();
  for (const Cell& cell : image.cells) ASSERT_EQ(cell, (Cell{' ', 0x07}));
  EXPECT_EQ(cursor_of(image), (Cursor{1, 1, false}));

  // Two texts without a line end join on one row: 9 characters from column 1 leave the cursor at
  // column 10.
  screen.print_text("Month =", false);
  screen.print_text("? ", false);
  EXPECT_EQ(screen.snapshot().row_codes(1).substr(0, 9), "Month =? ");
  EXPECT_EQ(cursor_of(screen.snapshot()), (Cursor{1, 10, false}));
}

TEST(Screen, TextEndingInColumn80) {
  const std::string eighty(80, 'x');
  struct Step {
    const char* name;
    bool line_end;
    Cursor after_text;
  };
  // 80 characters fill row 1. Without a line end the cursor is held at column 80. With a line end
  // there is a single move to row 2, column 1, not a wrap followed by a second move.
  const Step steps[] = {
      {"no line end: the move is held", false, {1, 80, true}},
      {"line end: one move, not two", true, {2, 1, false}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    Screen screen;
    screen.print_text(eighty, step.line_end);
    EXPECT_EQ(cursor_of(screen.snapshot()), step.after_text);
    EXPECT_EQ(row_text(screen.snapshot(), 1), eighty);
    // end_line moves a held cursor once, to row 2. From row 2, column 1 it moves to row 3.
    screen.end_line();
    EXPECT_EQ(cursor_of(screen.snapshot()), (Cursor{step.line_end ? 3 : 2, 1, false}));
  }
}

TEST(Screen, HeldCursorStaysHeldForAnEmptyTextWithoutLineEnd) {
  Screen screen;
  screen.print_text(std::string(80, 'x'), false);
  screen.print_text("", false);
  EXPECT_EQ(cursor_of(screen.snapshot()), (Cursor{1, 80, true}));
}

TEST(Screen, TextPassingColumn80GoesOnInColumn1OfTheNextRow) {
  Screen screen;
  // Starting at column 75, columns 75 to 80 take "abcdef", which is substr(74) in zero-based
  // terms. The four characters left go to row 2, so the cursor ends at column 5.
  move_to_column(screen, 75);
  screen.print_text("abcdefghij", false);
  const ScreenImage image = screen.snapshot();
  EXPECT_EQ(image.row_codes(1).substr(74), "abcdef");
  EXPECT_EQ(row_text(image, 2), "ghij");
  EXPECT_EQ(cursor_of(image), (Cursor{2, 5, false}));
}

TEST(Screen, AfterAHeldCursorTheNextTextStartsInColumn1AfterOneMove) {
  struct Print {
    const char* name;
    void (*print)(Screen&);
    const char* row2;
  };
  const Print prints[] = {
      {"print_number", [](Screen& s) { s.print_number(2.5f); }, " 2.5"},
      {"print_text", [](Screen& s) { s.print_text("ab", false); }, "ab"},
  };
  // For both kinds of printing, the held move happens exactly once. The text starts at row 2,
  // column 1, and row 3 stays empty.
  for (const Print& p : prints) {
    SCOPED_TRACE(p.name);
    Screen screen;
    screen.print_text(std::string(80, 'x'), false);
    p.print(screen);
    const ScreenImage image = screen.snapshot();
    EXPECT_EQ(row_text(image, 2), p.row2);
    EXPECT_EQ(row_text(image, 3), "");
    EXPECT_EQ(image.cursor_row, 2);
  }
}

TEST(Screen, PrintNumberFitTest) {
  // " 690.9261" and its space: 10 characters.
  const float figure = 690.9261f;
  {
    SCOPED_TRACE("column 71: fills 71 to 80 and holds the cursor");
    Screen screen;
    move_to_column(screen, 71);
    screen.print_number(figure);
    ScreenImage image = screen.snapshot();
    // substr(70) starts at column 71.
    EXPECT_EQ(image.row_codes(1).substr(70), " 690.9261 ");
    EXPECT_EQ(cursor_of(image), (Cursor{1, 80, true}));
    screen.end_line();
    EXPECT_EQ(cursor_of(screen.snapshot()), (Cursor{2, 1, false}));
  }
  {
    SCOPED_TRACE("column 72: starts in column 1 of the next row");
    Screen screen;
    move_to_column(screen, 72);
    screen.print_number(figure);
    const ScreenImage image = screen.snapshot();
    EXPECT_EQ(row_text(image, 1), "");
    EXPECT_EQ(image.row_codes(2).substr(0, 10), " 690.9261 ");
    // The cursor ends at row 2, column 11, which is 1 plus the 10 characters printed.
    EXPECT_EQ(cursor_of(image), (Cursor{2, 11, false}));
  }
  {
    SCOPED_TRACE("column 1: no new row first, even for the longest form");
    Screen screen;
    // A 14-character form at column 1 is printed on row 1 without a new row first.
    screen.print_number(-3.4028235e38f);
    EXPECT_EQ(screen.snapshot().row_codes(1).substr(0, 14), "-3.402823E+38 ");
  }
}

// Rows 1 to 24 labelled with their numbers, row 25 holding a mark.
ScreenImage labelled_image() {
  // The mark in row 25 has attribute 0x1e, which differs from the blank 0x07, so any change to
  // that cell is seen.
  ScreenImage image;
  for (int row = 1; row <= 24; ++row) {
    const std::string label = "row " + std::to_string(row);
    for (std::size_t i = 0; i < label.size(); ++i)
      image.at(row, static_cast<int>(i) + 1).code = static_cast<std::uint8_t>(label[i]);
  }
  image.at(25, 1) = Cell{'M', 0x1e};
  image.cursor_row = 24;
  image.cursor_column = 7;
  return image;
}

TEST(Screen, LineEndOnRow24ScrollsTheViewAndLeavesRow25) {
  Screen screen;
  screen.replace(labelled_image());
  // A line end on row 24 moves rows 1 to 24 up by one and blanks row 24. Row 25 stays as it was,
  // and scroll_count becomes 1.
  screen.end_line();
  const ScreenImage image = screen.snapshot();
  for (int row = 1; row <= 23; ++row) EXPECT_EQ(row_text(image, row), "row " + std::to_string(row + 1));
  for (int column = 1; column <= 80; ++column) ASSERT_EQ(image.at(24, column), (Cell{' ', 0x07}));
  EXPECT_EQ(image.at(25, 1), (Cell{'M', 0x1e}));
  EXPECT_EQ(cursor_of(image), (Cursor{24, 1, false}));
  EXPECT_EQ(image.scroll_count, 1u);
}

// A scroll turns the ring of the view's rows: what each row shows, the
// equality of two images and a change of view see the rows, not the ring.
TEST(Screen, ScrolledRowsShowAsIfTheyHadMoved) {
  ScreenImage scrolled;
  for (int line = 1; line <= 30; ++line) print_text(scrolled, "row " + std::to_string(line), true);
  ASSERT_EQ(scrolled.scroll_count, 7u);
  // scroll_count is set by hand so that the two images differ only in where their rows lie in the
  // ring.
  ScreenImage straight;  // the same rows, written where they show
  for (int row = 1; row <= 23; ++row) print_text(straight, "row " + std::to_string(row + 7), true);
  straight.cursor_row = 24;
  straight.scroll_count = 7;
  for (int row = 1; row <= 23; ++row) EXPECT_EQ(row_text(scrolled, row), "row " + std::to_string(row + 7));
  EXPECT_EQ(row_text(scrolled, 24), "");
  EXPECT_EQ(scrolled, straight);
  // A change in a visible cell makes the images differ. It is undone afterwards so that the view
  // check below compares equal images.
  straight.at(24, 80).code = 'x';
  EXPECT_NE(scrolled, straight);
  straight.at(24, 80).code = ' ';

  // The closing prompt's view: rows 1 to 24 stay as they show.
  scrolled.set_view(25, 25);
  // set_view(25, 25) narrows the view to row 25. Rows 1 to 24 keep their cells in both images.
  straight.set_view(25, 25);
  EXPECT_EQ(scrolled.cells, straight.cells);
  EXPECT_EQ(row_text(scrolled, 1), "row 8");
  scrolled.cursor_row = 25;
  scrolled.at(25, 1).code = 'P';
  // A new line in the one-row view counts a scroll and blanks row 25, while rows 1 to 24 stay
  // where they are.
  new_line(scrolled);  // the one-row view scrolls: row 25 blank, nothing moves
  EXPECT_EQ(scrolled.scroll_count, 8u);
  EXPECT_EQ(row_text(scrolled, 25), "");
  EXPECT_EQ(row_text(scrolled, 1), "row 8");
  EXPECT_EQ(row_text(scrolled, 23), "row 30");
}

TEST(Screen, WrapOnRow24ScrollsToo) {
  ScreenImage image = labelled_image();
  // 'a' goes in column 79 and 'b' in column 80. 'c' wraps and scrolls, so the old row 24, "row 24"
  // plus 72 spaces plus "ab" (80 columns), now shows as row 23.
  image.cursor_column = 79;
  print_text(image, "abc", false);
  EXPECT_EQ(row_text(image, 23), std::string("row 24") + std::string(72, ' ') + "ab");
  EXPECT_EQ(row_text(image, 24), "c");
  EXPECT_EQ(cursor_of(image), (Cursor{24, 2, false}));
}

TEST(Screen, Code7AndControlCodesDrawNothing) {
  ScreenImage image;
  // Code 7, tab, line feed, carriage return and 0x1c neither draw nor move the cursor. Only a and
  // b are drawn, so the cursor ends at column 3.
  print_text(image, std::string("a\x07") + "\x09\x0a\x0d\x1c" + "b", false);
  EXPECT_EQ(row_text(image, 1), "ab");
  EXPECT_EQ(cursor_of(image), (Cursor{1, 3, false}));
  // Other low codes and the upper half are drawn as they are.
  print_text(image, "\x01\x08\xff", false);
  EXPECT_EQ(row_text(image, 1), "ab\x01\x08\xff");
}

TEST(Screen, ReadStartGivesTheScreenWithTheTextCursorShown) {
  Screen screen;
  screen.print_text("Day =? ", false);
  // begin_read reports whether the text cursor was visible before and then shows it.
  const auto start = screen.begin_read();
  EXPECT_FALSE(start.text_cursor_was_visible);
  const ScreenImage at_start = screen.snapshot();
  EXPECT_TRUE(at_start.text_cursor_visible);
  screen.print_text("12", false);
  EXPECT_EQ(screen.starting_screen(), at_start);
  screen.replace(screen.starting_screen());
  EXPECT_EQ(row_text(screen.snapshot(), 1), "Day =?");
  // end_read is given the earlier visibility, so the cursor is hidden again, and its line end
  // moves to row 2, column 1.
  screen.end_read(start.text_cursor_was_visible);
  EXPECT_FALSE(screen.snapshot().text_cursor_visible);
  EXPECT_EQ(cursor_of(screen.snapshot()), (Cursor{2, 1, false}));  // its line end
}

// The starting screen is made only when it is asked for, from the present
// screen, unless the read changes what it needs first: it must come back
// exactly, whatever the read printed, scrolled or redrew before.
TEST(Screen, StartingScreenComesBackAfterWhateverTheReadDid) {
  // 78 characters plus "? " make 80, which fills the row and holds the cursor.
  const std::string row_prompt = std::string(78, 'p') + "? ";  // fills row 24: the cursor held
  struct Case {
    const char* name;
    std::function<void(Screen&)> before;  // up to the read's start
    std::function<void(Screen&)> during;  // before the starting screen is asked for
  };
  // Rows 1 to 23 printed, the cursor on row 24 with nothing after it.
  const auto on_row_24 = [](Screen& screen) {
    for (int row = 1; row <= 23; ++row) screen.print_text("row " + std::to_string(row), true);
  };
  const Case cases[] = {
      {"echo on the prompt's row", [](Screen& s) { s.print_text("Day =? ", false); },
       [](Screen& s) { s.print_text("12", false); }},
      {"echo that wraps and scrolls",
       [&](Screen& s) {
         on_row_24(s);
         s.print_text("? ", false);
       },
       [](Screen& s) { s.print_text(std::string(100, 'w'), false); }},
      {"echo that scrolls three times",
       [&](Screen& s) {
         on_row_24(s);
         s.print_text("? ", false);
       },
       [](Screen& s) { s.print_text(std::string(250, 'w'), false); }},
      {"held cursor on row 24, then a byte",
       [&](Screen& s) {
         on_row_24(s);
         // end_line on row 24 scrolls once before the prompt is printed.
         s.end_line();
         s.print_text(row_prompt, false);
       },
       [](Screen& s) { s.print_text("1", false); }},
      {"held cursor on row 24, then code 7 and a byte",  // code 7 alone moves to the next row
       [&](Screen& s) {
         on_row_24(s);
         s.print_text(row_prompt, false);
       },
       [](Screen& s) {
         s.print_text("\x07", false);
         s.print_text("2", false);
       }},
      {"text after the cursor",
       [](Screen& s) {
         // After "Month =? " the cursor is at column 10. The 170 bytes fill columns 10 to 80 of
         // row 1 (71), all of row 2 (80) and columns 1 to 19 of row 3, which writes over the x at
         // column 5. The starting screen must still hold that x.
         s.modify([](ScreenImage& image) {
           image.at(3, 5).code = 'x';
           image.at(25, 80).code = 'y';
         });
         s.print_text("Month =? ", false);
       },
       [](Screen& s) { s.print_text(std::string(170, 'o'), false); }},
      {"a redraw before it is asked for", [](Screen& s) { s.print_text("Day =? ", false); },
       [](Screen& s) {
         s.print_text("12", false);
         // The screen is replaced with a changed copy before the starting screen is asked for.
         ScreenImage other = s.snapshot();
         other.at(1, 1).code = 'Q';
         s.replace(other);
         s.print_text("3", false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    c.before(screen);
    (void)screen.begin_read();
    const ScreenImage at_start = screen.snapshot();
    c.during(screen);
    EXPECT_EQ(screen.starting_screen(), at_start);
    // Asked again, after more printing: the same.
    screen.print_text("more", false);
    EXPECT_EQ(screen.starting_screen(), at_start);
  }
}

TEST(Screen, VersionChangesWithEveryChange) {
  Screen screen;
  // changed compares the version with the one last seen and then records the new one.
  auto last = screen.version();
  auto changed = [&] {
    const auto now = screen.version();
    const bool differs = now != last;
    last = now;
    return differs;
  };
  screen.print_text("a", false);
  EXPECT_TRUE(changed());
  screen.print_number(1.0f);
  EXPECT_TRUE(changed());
  screen.replace(ScreenImage{});
  EXPECT_TRUE(changed());
  screen.modify([](ScreenImage& image) { image.at(25, 1).code = 'P'; });
  EXPECT_TRUE(changed());
  (void)screen.snapshot();
  EXPECT_FALSE(changed());
}

// Records what the observer is told, with the row texts it can see.
class Recorder final : public console::ScreenObserver {
 public:
  std::vector<std::string> events;
  // Each event records only what its check needs: the cursor at a read's start, row 1 before a
  // scroll, or the cursor row after a new line together with whether a read is in progress.
  void read_started(const ScreenImage& image) override {
    events.push_back("read_started:" + std::to_string(image.cursor_row) + "," + std::to_string(image.cursor_column));
  }
  void before_scroll(const ScreenImage& image) override { events.push_back("scroll:" + row_text(image, 1)); }
  void after_new_line(const ScreenImage& image, bool reading) override {
    events.push_back((reading ? "line(reading):" : "line:") + std::to_string(image.cursor_row));
  }
  void read_ended(const ScreenImage& image) override {
    events.push_back("read_ended:" + std::to_string(image.cursor_row));
  }
};

TEST(Screen, ObserverHearsLineEndsScrollsAndReads) {
  Screen screen;
  Recorder recorder;
  screen.set_observer(&recorder);
  screen.print_text("Month =? ", false);
  const auto start = screen.begin_read();
  screen.print_text("6", false);
  // end_read's line end arrives while the read is still in progress, so it comes before
  // read_ended. print_number adds no event, and end_line gives line:3.
  screen.end_read(start.text_cursor_was_visible);
  screen.print_number(1.0f);
  screen.end_line();
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"read_started:1,10", "line(reading):2", "read_ended:2", "line:3"}));

  recorder.events.clear();
  screen.replace(labelled_image());
  // The scroll event sees "row 1" in row 1, which shows it is sent before the rows move. The new
  // line then leaves the cursor on row 24.
  screen.print_text(std::string(10, 'z'), true);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"scroll:row 1", "line:24"}));
  // The recorder is declared after the screen and so is destroyed first. Clearing the observer
  // here means the screen no longer points at it.
  screen.set_observer(nullptr);
}

}  // namespace

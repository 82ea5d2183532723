// The text screen: 80 by 25 cells, the cursor, cursor_held and the view,
// and the printing rules that move them (print_text, new_line, end_line,
// print_number).  Rows and columns are counted from 1, as the program
// counts them.
//
// ScreenImage is a plain value: the line editor keeps a starting screen
// and prints into an off-screen image.  Screen is the one visible screen,
// written by the routine's thread and read by a front-end's display; where
// a display reads it from another thread every access goes through its
// guard, and a display takes a short copy.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "radiation/numeric.h"

namespace console {

inline constexpr int screen_columns = 80;
inline constexpr int screen_rows = 25;
inline constexpr int last_view_row = 24;  // rows 1..24 scroll; row 25 is outside the view

// Colour byte: foreground in the low nibble, background in the high one,
// indices into the standard 16-colour text palette.  7 on 0: light grey on black.
inline constexpr std::uint8_t default_colour = 0x07;

struct Cell {
  std::uint8_t code = ' ';
  std::uint8_t colour = default_colour;
  friend bool operator==(const Cell&, const Cell&) = default;
};
static_assert(sizeof(Cell) == 2, "cells are compared and copied as bytes");

struct ScreenImage {
  std::array<Cell, screen_columns * screen_rows> cells{};  // all spaces, 7 on 0; stored as at() says
  int cursor_row = 1;
  int cursor_column = 1;
  bool cursor_held = false;  // printed into column 80, move to the next row put off
  // The rows that scroll; changed through set_view only.
  int view_top = 1;
  int view_bottom = last_view_row;
  // The view's rows are kept as a ring, so that a scroll turns the ring by
  // one row instead of moving every row up: the view's row view_top + k is
  // stored in row view_top + (k + view_turn) mod (its number of rows) of
  // `cells`.  Every other row is stored where it shows.
  int view_turn = 0;
  bool text_cursor_visible = false;  // shown during reads only
  // How many times the view has scrolled since the start.  A restored
  // starting screen brings its own count back with it.
  std::uint64_t scroll_count = 0;

  // The cell at row `row`, column `column`; a row's 80 cells lie in order.
  Cell& at(int row, int column) { return cells[index_of(row, column)]; }
  const Cell& at(int row, int column) const { return cells[index_of(row, column)]; }
  // The row's 80 codes as bytes.
  std::string row_codes(int row) const;
  // The view scrolls by one row: its rows but the top one show one row
  // higher, the top one's content is lost and the bottom row is blank.
  void scroll_view();
  // Rows `top` to `bottom` become the view; every row keeps what it shows.
  void set_view(int top, int bottom);

  // Equal when they show the same: where the ring is turned plays no part.
  friend bool operator==(const ScreenImage& a, const ScreenImage& b);

 private:
  std::size_t index_of(int row, int column) const {
    int stored = row;
    if (view_turn != 0 && row >= view_top && row <= view_bottom) {
      stored += view_turn;
      if (stored > view_bottom) stored -= view_bottom - view_top + 1;
    }
    return static_cast<std::size_t>((stored - 1) * screen_columns + (column - 1));
  }
};

// Printing on an image, with no pause for code 7 (it draws nothing and does
// not move the cursor).  The line editor prints its line into an
// off-screen image with this.
void print_text(ScreenImage& image, std::string_view text, bool line_end);
void new_line(ScreenImage& image);

// Told of the rows the dialogue leaves behind, under the screen's guard;
// the stream front-end writes them out.
class ScreenObserver {
 public:
  // A read began: `image` is its starting screen, the cursor where the
  // typed line will be echoed.
  virtual void read_started(const ScreenImage& image) = 0;
  // The top row of the view is about to scroll away; `image` still shows it.
  virtual void before_scroll(const ScreenImage& image) = 0;
  // A line end (or a wrap) moved the cursor to a new row.  `reading` is true
  // while a read is in progress, whose rows may still be redrawn.
  virtual void after_new_line(const ScreenImage& image, bool reading) = 0;
  // A read ended (after its line end): its rows can no longer change.
  virtual void read_ended(const ScreenImage& image) = 0;

 protected:
  ~ScreenObserver() = default;
};

// The starting screen of a read (the screen as it was when the read began,
// with the text cursor shown), for the line editor's redraw after a byte
// is taken back.  Most reads never take a byte back, so the copy is made
// only when it is first asked for, or before the screen changes in a way
// that would lose what it needs.
//
// Why the present screen gives it back: while a read is under way nothing
// writes the screen but printing (the echo of the line, code 7) and the
// editor's redraw; the displays only look.  Printing writes cells at the
// cursor, and the cursor moves only forward, cell by cell or to the next
// row's first cell, until the view scrolls.  So until the read's first
// scroll the screen differs from the starting screen only in the cursor and
// in cells from the read's first echo cell on (the cursor's cell, or with
// the cursor held the first of the next row).  When those cells were all
// blank at the start (in the dialogue nothing stands after the cursor), the
// starting screen is the present one with them blanked again and the
// start's cursor and scroll count put back.  Otherwise the copy is made at
// the start.  A scroll, a redraw or any other change made during the read
// takes the copy first, before it loses a row or a cell.
class StartingScreen {
 public:
  // A read starts on `screen`.
  void begin(const ScreenImage& screen);
  // `screen` is about to change other than by printing forward.
  void before_change(const ScreenImage& screen) {
    if (wanted_ && !taken_) take(screen);
  }
  // The starting screen; `screen` is the present one.  During a read.
  const ScreenImage& get(const ScreenImage& screen) {
    if (!taken_) take(screen);
    return image_;
  }
  // The read has ended: nothing more is kept for it.
  void end() { wanted_ = false; }

 private:
  void take(const ScreenImage& screen);

  bool wanted_ = false;  // a read is under way
  bool taken_ = false;   // image_ holds its starting screen
  // The start's cursor, and the first cell its echo can write (row 26 when
  // there is none).
  int cursor_row_ = 1;
  int cursor_column_ = 1;
  bool cursor_held_ = false;
  std::uint64_t scroll_count_ = 0;
  int echo_row_ = 1;
  int echo_column_ = 1;
  ScreenImage image_;
};

// Who looks at the screen while the routine's thread writes it.
enum class ScreenReaders {
  // A display on a thread of its own (the window's, the terminal's, a
  // test's): every access takes the screen's guard.
  other_threads,
  // No other thread until the routine has halted (the stream, whose
  // transcript is written on the routine's thread, and whose front-end
  // looks at the screen only after the run's end, which orders the two):
  // the guard is left out, so printing pays nothing per byte for it.
  none_while_running,
};

class Screen {
 public:
  explicit Screen(ScreenReaders readers = ScreenReaders::other_threads) : guard_(readers) {}

  // A consistent copy for a display.
  ScreenImage snapshot() const;
  // Changes with every change of the screen, so a display can skip frames.
  std::uint64_t version() const;

  // print_text with or without a line end.  Code 7 pauses 250 ms (outside
  // the guard: a display never waits for it) and draws nothing.
  void print_text(std::string_view text, bool line_end);
  void end_line() { print_text({}, true); }
  // The number form of v and one space, on a new row first if it won't fit.
  void print_number(radiation::Value v);

  // The start of a read: shows the text cursor and gives the visibility it
  // had.
  struct ReadStart {
    bool text_cursor_was_visible;
  };
  ReadStart begin_read();
  // The read's starting screen, with the text cursor shown (StartingScreen).
  // On the reading thread, during a read.
  ScreenImage starting_screen();
  // The end of a read (Enter): its line end, then the cursor's visibility
  // put back.  Not called for an abandoned read.
  void end_read(bool text_cursor_visible);
  // Puts an image on screen in one change (the line editor's redraw).
  void replace(const ScreenImage& image);
  // Any other change, made under the guard in one step.
  template <class F>
  void modify(F&& change) {
    std::lock_guard lock(guard_);
    start_.before_change(image_);
    change(image_);
    ++version_;
  }

  void set_observer(ScreenObserver* observer);

  // A mutex, or nothing where no other thread looks (ScreenReaders).
  class Guard {
   public:
    explicit Guard(ScreenReaders readers) : needed_(readers == ScreenReaders::other_threads) {}
    void lock() {
      if (needed_) mutex_.lock();
    }
    void unlock() {
      if (needed_) mutex_.unlock();
    }

   private:
    std::mutex mutex_;
    const bool needed_;
  };

 private:
  mutable Guard guard_;
  ScreenImage image_;
  StartingScreen start_;  // under the guard, like the image
  std::uint64_t version_ = 0;
  bool reading_ = false;
  ScreenObserver* observer_ = nullptr;
};

}  // namespace console

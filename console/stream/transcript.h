// The transcript of a run on a stream: every row of the dialogue that
// became final, once, in order, blank or not, with trailing spaces dropped.
// A row is final once the cursor has left it; the row the cursor stands on
// at the end is written only if it holds text, and rows never reached stay
// out.
//
// Outside reads a row is final when a line end or a scroll leaves it.  A
// read can still redraw the rows it touches, so those wait for its end; but
// the part of its first row before the read began (the prompt) can no
// longer change, and it goes out whenever the routine is about to wait for
// input, so that whoever answers sees what is asked.  The rest of that row
// follows when the row is final.  The closing prompt on row 25 goes out the
// same way before its wait.  Rows are counted through the view's scrolls (a
// row's line is its screen row plus the scroll count), which a read's
// redraw brings back with the starting screen, so a row is never written
// twice.
//
// On a terminal that echoes what is typed, a prompt written before a wait
// is followed there by the typed answer and its Enter: the rest of that
// read's rows, and their line ends, are not written again.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/screen.h"
#include "console/stream/writer.h"

namespace console::stream {

class Transcript final : public ScreenObserver {
 public:
  // Rows go to `out`, each ended by a line feed.  `echoed`: standard input
  // and output are a terminal that shows what is typed.  The stream
  // front-end decides when `out` is flushed; `finish` flushes it.
  Transcript(Writer& out, bool echoed) : out_(out), echoed_(echoed) {}

  void read_started(const ScreenImage& image) override;
  void before_scroll(const ScreenImage& image) override;
  void after_new_line(const ScreenImage& image, bool reading) override;
  void read_ended(const ScreenImage& image) override;

  // The routine is about to wait for input: the current read's first row up
  // to where the read began, or the closing prompt, goes out (the caller
  // flushes).  On a pipe or a file trailing spaces wait for what follows
  // them, as everywhere, so the transcript is the same whenever the waits
  // come; on a terminal the prompt's "? " is written, for the echo to follow.
  void before_waiting(const ScreenImage& image);

  // The end of the run, the routine halted: the final rows not yet written,
  // the cursor's row if it holds text, and row 25 when the closing prompt
  // shows there.  `echo_ended_line`: the input's echo has ended its line
  // since the last wait (a terminal's Enter); if not, and the terminal's
  // line is still open after a prompt, it is ended here.
  void finish(const ScreenImage& image, bool echo_ended_line);

 private:
  // Writes row `row`, line `line`, as final, unless it is written already.
  void write_line(const ScreenImage& image, int row, std::uint64_t line);
  // Writes the rows of the view up to `last_row` that are not written yet.
  void write_rows_to(const ScreenImage& image, int last_row);
  // Writes row `row` up to `last_column`, from after the `written` columns
  // that went out already; `written` grows to what has gone out.
  void write_early(const ScreenImage& image, int row, int last_column, int& written);
  // The closing prompt's view: the dialogue's rows can no longer change;
  // the one its cursor stood on goes out if it holds text.
  void write_dialogue_cursor_row(const ScreenImage& image);
  // Gathers the codes of columns first_column to last_column of `row` into
  // the output's buffer, with room for `room_after` bytes after them, and
  // gives that place (to commit); null once the output has failed.
  char* gather_codes(const ScreenImage& image, int row, int first_column, int last_column, std::size_t room_after);
  void write_cells(const ScreenImage& image, int row, int first_column, int last_column);
  void end_line();
  // Scrolls of the dialogue's view: the closing prompt's view of row 25
  // alone scrolls too, and that must not shift rows 1 to 24.
  std::uint64_t view_scrolls(const ScreenImage& image);

  Writer& out_;
  const bool echoed_;
  std::uint64_t next_line_ = 1;  // the first line not yet written in full
  int next_line_written_ = 0;    // how many of its columns went out early
  std::uint64_t last_view_scrolls_ = 0;

  bool reading_ = false;
  std::uint64_t read_start_line_ = 0;
  int read_prompt_end_ = 0;    // the last column before the read's echo
  bool echoed_read_ = false;   // its prompt went out on a terminal before a wait
  int closing_written_ = 0;    // columns of row 25 that went out early
  bool line_open_ = false;     // the last byte written is no line end
};

}  // namespace console::stream

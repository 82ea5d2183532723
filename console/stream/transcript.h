// The transcript of a run on a stream: every row of the dialogue that held
// text, once, in order, with trailing spaces dropped, written as soon as
// nothing can change it any more.
//
// Outside reads a row is final when a line end or a scroll leaves it.  A
// read can still redraw the rows it touches, so those wait for its end.
// Rows are counted through the view's scrolls (a row's line is its screen
// row plus the scroll count), which a read's redraw brings back with the
// starting screen, so a row is never written twice.
#pragma once

#include <cstdint>
#include <cstdio>

#include "console/screen.h"

namespace console {

class Transcript final : public ScreenObserver {
 public:
  // Rows go to `out`, each ended by a line feed; the stream front-end
  // decides when `out` is flushed, `finish` flushes it.
  explicit Transcript(std::FILE* out) : out_(out) {}

  void before_scroll(const ScreenImage& image) override;
  void after_new_line(const ScreenImage& image, bool reading) override;
  void read_ended(const ScreenImage& image) override;

  // The end of the run: the rows of the view not yet written, then row 25
  // when the closing prompt shows there.  The routine has halted.
  void finish(const ScreenImage& image);

 private:
  // Writes the unwritten rows of the view up to `last_row`.
  void write_rows_to(const ScreenImage& image, int last_row);
  void write_row(const ScreenImage& image, int row);
  // Scrolls of the dialogue's view: the closing prompt's view of row 25
  // alone scrolls too, and that must not shift rows 1 to 24.
  std::uint64_t view_scrolls(const ScreenImage& image);

  std::FILE* out_;
  std::uint64_t next_line_ = 1;  // the first line not yet written
  std::uint64_t last_view_scrolls_ = 0;
};

}  // namespace console

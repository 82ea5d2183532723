// The transcript of a run on a stream.
#include "console/stream/transcript.h"

#include <string>

namespace console {

namespace {

bool is_dialogue_view(const ScreenImage& image) {
  return image.view_top == 1 && image.view_bottom == last_view_row;
}

}  // namespace

std::uint64_t Transcript::view_scrolls(const ScreenImage& image) {
  if (is_dialogue_view(image)) last_view_scrolls_ = image.scroll_count;
  return last_view_scrolls_;
}

void Transcript::write_row(const ScreenImage& image, int row) {
  std::string codes = image.row_codes(row);
  const auto end = codes.find_last_not_of(' ');
  if (end == std::string::npos) return;  // a blank row holds no text
  codes.resize(end + 1);
  codes += '\n';
  std::fwrite(codes.data(), 1, codes.size(), out_);
}

void Transcript::write_rows_to(const ScreenImage& image, int last_row) {
  const std::uint64_t scrolls = view_scrolls(image);
  for (int row = 1; row <= last_row; ++row) {
    const std::uint64_t line = scrolls + static_cast<std::uint64_t>(row);
    if (line < next_line_) continue;
    write_row(image, row);
    next_line_ = line + 1;
  }
}

void Transcript::before_scroll(const ScreenImage& image) {
  if (!is_dialogue_view(image)) return;  // the closing prompt clearing row 25
  // The top row leaves the screen now, whether or not a read is running.
  write_rows_to(image, 1);
}

void Transcript::after_new_line(const ScreenImage& image, bool reading) {
  if (reading || !is_dialogue_view(image)) return;
  write_rows_to(image, image.cursor_row - 1);
}

void Transcript::read_ended(const ScreenImage& image) {
  if (!is_dialogue_view(image)) return;
  write_rows_to(image, image.cursor_row - 1);
}

void Transcript::finish(const ScreenImage& image) {
  write_rows_to(image, last_view_row);
  write_row(image, screen_rows);
  std::fflush(out_);
}

}  // namespace console

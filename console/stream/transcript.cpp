// The transcript of a run on a stream.
#include "console/stream/transcript.h"

#include <string_view>

namespace console::stream {

namespace {

bool is_dialogue_view(const ScreenImage& image) {
  return image.view_top == 1 && image.view_bottom == last_view_row;
}

// The last column up to `last_column` that holds no space; 0 when none does.
int text_end(const ScreenImage& image, int row, int last_column) {
  for (int column = last_column; column >= 1; --column) {
    if (image.at(row, column).code != ' ') return column;
  }
  return 0;
}

// The column the read's echo begins after: with the cursor held, the whole
// row is the prompt's.
int prompt_end(const ScreenImage& image) { return image.cursor_held ? screen_columns : image.cursor_column - 1; }

}  // namespace

std::uint64_t Transcript::view_scrolls(const ScreenImage& image) {
  if (is_dialogue_view(image)) last_view_scrolls_ = image.scroll_count;
  return last_view_scrolls_;
}

void Transcript::write_cells(const ScreenImage& image, int row, int first_column, int last_column) {
  char codes[screen_columns];
  std::size_t count = 0;
  for (int column = first_column; column <= last_column; ++column) {
    codes[count++] = static_cast<char>(image.at(row, column).code);
  }
  if (count == 0) return;
  out_.write(std::string_view(codes, count));
  line_open_ = true;
}

void Transcript::end_line() {
  out_.write("\n");
  line_open_ = false;
}

void Transcript::write_line(const ScreenImage& image, int row, std::uint64_t line) {
  if (line < next_line_) return;
  // A read echoed by the terminal shows its rows there already.
  const bool shown_by_echo = echoed_read_ && line >= read_start_line_;
  if (!shown_by_echo) {
    const int end = text_end(image, row, screen_columns);
    if (end > next_line_written_) write_cells(image, row, next_line_written_ + 1, end);
    end_line();
  }
  next_line_ = line + 1;
  next_line_written_ = 0;
}

void Transcript::write_rows_to(const ScreenImage& image, int last_row) {
  const std::uint64_t scrolls = view_scrolls(image);
  for (int row = 1; row <= last_row; ++row) write_line(image, row, scrolls + static_cast<std::uint64_t>(row));
}

void Transcript::write_early(const ScreenImage& image, int row, int last_column, int& written) {
  const int end = echoed_ ? last_column : text_end(image, row, last_column);
  if (end <= written) return;
  write_cells(image, row, written + 1, end);
  written = end;
}

void Transcript::write_dialogue_cursor_row(const ScreenImage& image) {
  if (next_line_ <= last_view_scrolls_) return;
  const std::uint64_t row = next_line_ - last_view_scrolls_;
  if (row > static_cast<std::uint64_t>(last_view_row)) return;
  const int r = static_cast<int>(row);
  if (text_end(image, r, screen_columns) > 0) write_line(image, r, next_line_);
}

void Transcript::read_started(const ScreenImage& image) {
  if (!is_dialogue_view(image)) return;
  reading_ = true;
  read_start_line_ = view_scrolls(image) + static_cast<std::uint64_t>(image.cursor_row);
  read_prompt_end_ = prompt_end(image);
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
  reading_ = false;
  echoed_read_ = false;
}

void Transcript::before_waiting(const ScreenImage& image) {
  if (!is_dialogue_view(image)) {
    // The closing prompt waits for its key.
    write_dialogue_cursor_row(image);
    write_early(image, screen_rows, prompt_end(image), closing_written_);
    return;
  }
  if (!reading_) return;  // a stream waits nowhere else
  const std::uint64_t scrolls = view_scrolls(image);
  // Every row above the read's first one is written already.
  if (read_start_line_ != next_line_ || read_start_line_ <= scrolls) return;
  write_early(image, static_cast<int>(read_start_line_ - scrolls), read_prompt_end_, next_line_written_);
  if (echoed_) echoed_read_ = true;
}

void Transcript::finish(const ScreenImage& image, bool echo_ended_line) {
  if (is_dialogue_view(image)) {
    write_rows_to(image, image.cursor_row - 1);
    const int row = image.cursor_row;
    if (text_end(image, row, screen_columns) > 0) write_line(image, row, view_scrolls(image) + static_cast<std::uint64_t>(row));
  } else {
    write_dialogue_cursor_row(image);
    // The closing prompt: on a terminal, a prompt written before its wait
    // has the answer's echo after it; anywhere else the row is ended here.
    if (!(echoed_ && closing_written_ > 0)) {
      const int end = text_end(image, screen_rows, screen_columns);
      if (end > closing_written_) write_cells(image, screen_rows, closing_written_ + 1, end);
      if (end > 0) end_line();
    }
  }
  if (echoed_ && line_open_ && !echo_ended_line) end_line();
  out_.flush();
}

}  // namespace console::stream

// Laying out and drawing the window's boxes.
#include "console/window/box_picture.h"

#include <algorithm>

#include "console/window/frame.h"

namespace console::window {

namespace {

constexpr int margin_columns = 2;
// Room for the title bar's buttons beside the caption.
constexpr int caption_room = 8;
constexpr std::uint32_t light_grey = 0xFFAAAAAA;
constexpr std::uint32_t black = 0xFF000000;

}  // namespace

BoxLayout lay_out_box(const BoxState& box) {
  BoxLayout layout;
  layout.lines = box_lines(box.request.text);
  // The inner width is the widest of the buttons' row, the caption plus room for the title-bar
  // buttons, and every text line. For example, a caption of 18 characters gives 26, and a longest
  // line of 20 leaves it at 26, so the box has 30 columns.
  std::size_t inner = std::max(box_buttons_width(box), box.request.caption.size() + caption_room);
  for (const std::string& line : layout.lines) inner = std::max(inner, line.size());
  layout.columns = static_cast<int>(inner) + 2 * margin_columns;
  // Row 0 is margin, the text fills rows 1 to n, row n+1 is blank and the buttons sit on row n+2.
  // With one more row below them, the box has n+4 rows.
  layout.button_row = static_cast<int>(layout.lines.size()) + 2;
  layout.rows = layout.button_row + 2;
  // This centres the buttons' row: 30 columns and buttons 12 wide put the first label at column 9.
  int column = (layout.columns - static_cast<int>(box_buttons_width(box))) / 2;
  for (const BoxButton& button : box_buttons(box)) {
    layout.button_columns.push_back(column);
    column += static_cast<int>(button.label.size() + box_button_gap.size());
  }
  return layout;
}

void draw_box(const BoxLayout& layout, const BoxState& box, const Font& font, std::span<std::uint32_t> pixels) {
  // Filling with black first paints the margins and gaps that no cell covers.
  std::fill(pixels.begin(), pixels.end(), black);
  const auto text_at = [&](int row, int column, std::string_view text, bool reversed) {
    for (std::size_t i = 0; i < text.size(); ++i)
      draw_cell(pixels, layout.width(), column + static_cast<int>(i), row, static_cast<std::uint8_t>(text[i]),
                reversed ? black : light_grey, reversed ? light_grey : black, font);
  };
  for (std::size_t i = 0; i < layout.lines.size(); ++i)
    text_at(1 + static_cast<int>(i), margin_columns, layout.lines[i], false);
  const auto buttons = box_buttons(box);
  for (std::size_t i = 0; i < buttons.size(); ++i)
    text_at(layout.button_row, layout.button_columns[i], buttons[i].label, box_button_focused(box, i));
}

std::optional<std::size_t> button_at(const BoxLayout& layout, const BoxState& box, int x, int y) {
  // Negative coordinates are refused first, because integer division truncates toward zero and
  // would map -5 to row 0.
  if (x < 0 || y < 0 || y / glyph_height != layout.button_row) return std::nullopt;
  const int column = x / glyph_width;
  const auto buttons = box_buttons(box);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const int first = layout.button_columns[i];
    // Only a label's own columns hit, not the gap after it.
    if (column >= first && column < first + static_cast<int>(buttons[i].label.size())) return i;
  }
  return std::nullopt;
}

}  // namespace console::window

// The window's boxes: laid out in cells around their text and buttons,
// drawn in the console's glyphs with the focused button reversed, and a
// click found on the button under it.
#include <gtest/gtest.h>

#include <vector>

#include "console/window/box_picture.h"

namespace console::window {
namespace {

constexpr std::uint32_t black = 0xFF000000;
constexpr std::uint32_t light_grey = 0xFFAAAAAA;

const BoxState report{{false, "Unhandled Error #9", "Line:19\nSubscript out of range\nContinue?"}};

// Whether cell (row, column), counted from 0, shows `code` in these colours.
bool cell_shows(const std::vector<std::uint32_t>& pixels, const BoxLayout& layout, int row, int column,
                std::uint8_t code, std::uint32_t foreground, std::uint32_t background) {
  for (int y = 0; y < glyph_height; ++y)
    for (int x = 0; x < glyph_width; ++x) {
      const bool set = (embedded_font().row(code, y) & (0x80 >> x)) != 0;
      const std::size_t at =
          static_cast<std::size_t>((row * glyph_height + y) * layout.width() + column * glyph_width + x);
      if (pixels[at] != (set ? foreground : background)) return false;
    }
  return true;
}

std::vector<std::uint32_t> picture(const BoxLayout& layout, const BoxState& box) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(layout.width() * layout.height()));
  draw_box(layout, box, embedded_font(), pixels);
  return pixels;
}

TEST(WindowBox, LaidOutAroundItsTextAndButtons) {
  const BoxLayout layout = lay_out_box(report);
  // 22 characters of "Subscript out of range", but the caption and the
  // title bar's room ask for 26; two columns of margin each side.
  EXPECT_EQ(layout.columns, 30);
  EXPECT_EQ(layout.rows, 7);
  EXPECT_EQ(layout.lines, (std::vector<std::string>{"Line:19", "Subscript out of range", "Continue?"}));
  EXPECT_EQ(layout.button_row, 5);
  // "< Yes >   < No >" centred: 16 columns from column 7.
  EXPECT_EQ(layout.button_columns, (std::vector<int>{7, 17}));

  const BoxLayout critical = lay_out_box({{true, "Critical Error #1", "Out of memory"}});
  EXPECT_EQ(critical.columns, 29);
  EXPECT_EQ(critical.rows, 5);
  EXPECT_EQ(critical.button_columns, (std::vector<int>{11}));
}

TEST(WindowBox, DrawsItsTextAndTheFocusedButtonReversed) {
  const BoxLayout layout = lay_out_box(report);
  BoxState box = report;
  auto pixels = picture(layout, box);
  EXPECT_TRUE(cell_shows(pixels, layout, 1, 2, 'L', light_grey, black));
  EXPECT_TRUE(cell_shows(pixels, layout, 2, 23, 'e', light_grey, black));
  EXPECT_TRUE(cell_shows(pixels, layout, 3, 10, '?', light_grey, black));
  EXPECT_TRUE(cell_shows(pixels, layout, 0, 0, ' ', light_grey, black));
  // Yes has the focus when the box opens.
  EXPECT_TRUE(cell_shows(pixels, layout, 5, 9, 'Y', black, light_grey));
  EXPECT_TRUE(cell_shows(pixels, layout, 5, 19, 'N', light_grey, black));

  box_key(box, KeyCode::byte(9));
  pixels = picture(layout, box);
  EXPECT_TRUE(cell_shows(pixels, layout, 5, 9, 'Y', light_grey, black));
  EXPECT_TRUE(cell_shows(pixels, layout, 5, 19, 'N', black, light_grey));
  EXPECT_TRUE(cell_shows(pixels, layout, 5, 16, ' ', light_grey, black)) << "the gap is no button";
}

TEST(WindowBox, AClickFindsTheButtonUnderIt) {
  const BoxLayout layout = lay_out_box(report);
  const int y = layout.button_row * glyph_height + glyph_height / 2;
  const struct {
    int x, y;
    std::optional<std::size_t> button;
  } cases[] = {
      {7 * glyph_width, y, 0},           // Yes's first pixel
      {14 * glyph_width - 1, y, 0},      // its last
      {14 * glyph_width, y, {}},         // the gap
      {20 * glyph_width, y, 1},          // No
      {23 * glyph_width, y, {}},         // past No
      {10 * glyph_width, y - glyph_height, {}},  // above the buttons
      {-1, y, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(button_at(layout, report, c.x, c.y), c.button) << c.x << "," << c.y;
}

}  // namespace
}  // namespace console::window

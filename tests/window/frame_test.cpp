// The window's font and frames: the glyphs the program carries are the
// font file's, and every pixel of a frame is its cell's glyph in its
// cell's colours, with the text cursor on the two bottom rows; a frame goes
// centred and clipped on a window of any size.
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/window/frame.h"

namespace console::window {
namespace {

std::vector<std::uint8_t> read_font_file() {
  const std::string path = RADIATION_FONT_FILE;
  const bool gz = path.size() > 3 && path.compare(path.size() - 3, 3, ".gz") == 0;
  const std::string command = (gz ? "gzip -dc '" : "cat '") + path + "'";
  std::vector<std::uint8_t> bytes;
  if (FILE* in = popen(command.c_str(), "r")) {
    int c;
    while ((c = std::fgetc(in)) != EOF) bytes.push_back(static_cast<std::uint8_t>(c));
    pclose(in);
  }
  return bytes;
}

const Font& file_font() {
  static const Font font = [] {
    const auto parsed = parse_psf1(read_font_file());
    if (!parsed) throw std::runtime_error("font file unreadable");
    return *parsed;
  }();
  return font;
}

constexpr std::uint32_t black = 0xFF000000;
constexpr std::uint32_t light_grey = 0xFFAAAAAA;

std::uint32_t pixel(const std::vector<std::uint32_t>& frame, int row, int column, int x, int y) {
  return frame[static_cast<std::size_t>(((row - 1) * glyph_height + y) * frame_width + (column - 1) * glyph_width + x)];
}

TEST(WindowFont, CarriesTheGlyphsOfTheFontFile) {
  EXPECT_EQ(embedded_font().rows, file_font().rows);
  // A glyph that is unlike its neighbours: the full block is all set.
  for (int y = 0; y < glyph_height; ++y) EXPECT_EQ(file_font().row(0xDB, y), 0xFF) << y;
}

TEST(WindowFont, RefusesWhatIsNotAPsf1FontOf8x16) {
  std::vector<std::uint8_t> file = read_font_file();
  ASSERT_TRUE(parse_psf1(file));
  auto bad_magic = file;
  bad_magic[1] = 0x05;
  auto bad_height = file;
  bad_height[3] = 14;
  const std::vector<std::uint8_t> short_file(file.begin(), file.begin() + 4 + 255 * glyph_height);
  EXPECT_FALSE(parse_psf1(bad_magic));
  EXPECT_FALSE(parse_psf1(bad_height));
  EXPECT_FALSE(parse_psf1(short_file));
  EXPECT_FALSE(parse_psf1({}));
  // A 512-glyph font claims more than a 256-glyph file holds.
  auto claims_512 = file;
  claims_512[2] |= 0x01;
  EXPECT_EQ(parse_psf1(claims_512).has_value(), file.size() >= 4 + 512 * glyph_height);
}

TEST(WindowFrame, DrawsEachCellAsItsGlyphInItsColours) {
  struct Case {
    int row, column;
    std::uint8_t code, colour;
    std::uint32_t foreground, background;
  };
  const Case cases[] = {
      {1, 1, 'M', 0x07, light_grey, black},        // all the program prints
      {1, 80, 0x82, 0x07, light_grey, black},      // e-acute, beyond ASCII
      {12, 40, 0x1B, 0x07, light_grey, black},     // Esc, a control code drawn as its glyph
      {24, 2, 'A', 0x1E, 0xFFFFFF55, 0xFF0000AA},  // yellow on blue
      {25, 80, 'z', 0xF6, 0xFFAA5500, 0xFFFFFFFF}, // brown on white: bright backgrounds, no blink
  };
  ScreenImage image;
  for (const Case& c : cases) image.at(c.row, c.column) = {c.code, c.colour};
  std::vector<std::uint32_t> frame(frame_pixels, 0);
  build_frame(image, file_font(), true, frame);

  for (const Case& c : cases) {
    for (int y = 0; y < glyph_height; ++y) {
      for (int x = 0; x < glyph_width; ++x) {
        const bool set = (file_font().row(c.code, y) & (0x80 >> x)) != 0;
        ASSERT_EQ(pixel(frame, c.row, c.column, x, y), set ? c.foreground : c.background)
            << "row " << c.row << " column " << c.column << " x " << x << " y " << y;
      }
    }
  }
  // A blank cell next to them is all black.
  for (int y = 0; y < glyph_height; ++y)
    for (int x = 0; x < glyph_width; ++x) ASSERT_EQ(pixel(frame, 1, 2, x, y), black);
}

TEST(WindowFrame, TextCursorOnTheBottomTwoRowsOnlyWhenShownAndLit) {
  ScreenImage image;
  image.at(3, 80) = {'7', 0x07};
  image.cursor_row = 3;
  image.cursor_column = 80;  // held in column 80 after a text filled the row
  std::vector<std::uint32_t> frame(frame_pixels, 0);

  struct Case {
    bool visible, lit, drawn;
  };
  for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
    image.text_cursor_visible = c.visible;
    build_frame(image, file_font(), c.lit, frame);
    for (int y = 0; y < glyph_height; ++y) {
      for (int x = 0; x < glyph_width; ++x) {
        const bool glyph = (file_font().row('7', y) & (0x80 >> x)) != 0;
        const bool set = glyph || (c.drawn && y >= cursor_first_row);
        ASSERT_EQ(pixel(frame, 3, 80, x, y), set ? light_grey : black)
            << "visible " << c.visible << " lit " << c.lit << " x " << x << " y " << y;
      }
    }
  }
}

TEST(WindowFrame, PlacedCentredAndClippedOnAnySurface) {
  const struct {
    const char* what;
    int surface_width, surface_height;
    Placement placement;
  } cases[] = {
      {"its own size", 640, 400, {0, 0, 0, 0, 640, 400}},
      {"larger: margins, the odd pixel after", 761, 561, {0, 0, 60, 80, 640, 400}},
      {"smaller: the middle", 320, 208, {160, 96, 0, 0, 320, 208}},
      {"one pixel smaller: the last column and row cut", 639, 399, {0, 0, 0, 0, 639, 399}},
      {"wider and lower", 800, 300, {0, 50, 80, 0, 640, 300}},
      {"nothing to show on", 0, 400, {}},
      {"nothing to show on either way", 640, 0, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(centred(frame_width, frame_height, c.surface_width, c.surface_height), c.placement) << c.what;
}

}  // namespace
}  // namespace console::window

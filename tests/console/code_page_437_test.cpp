// The code page 437 table: its upper half against the C library's own
// IBM437 conversion, its pictures for the low codes, the inverse, and the
// ASCII stand-ins.
#include "console/code_page_437.h"

#include <iconv.h>

#include <cstring>
#include <set>

#include <gtest/gtest.h>

namespace console {
namespace {

// The C library's IBM437 to UTF-32 conversion of one byte.
char32_t library_conversion(iconv_t cd, std::uint8_t code) {
  char in[1] = {static_cast<char>(code)};
  unsigned char out[4] = {};
  char* in_p = in;
  char* out_p = reinterpret_cast<char*>(out);
  std::size_t in_left = 1;
  std::size_t out_left = sizeof out;
  // A failed conversion returns 0; no code the test compares from 32 up is expected to give 0, so
  // a failure shows as a mismatch.
  if (iconv(cd, &in_p, &in_left, &out_p, &out_left) == static_cast<std::size_t>(-1)) return 0;
  // The descriptor writes UTF-32LE, so the four output bytes are joined least significant first.
  return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

TEST(CodePage437, UpperHalfMatchesTheLibrarysConversion) {
  iconv_t cd = iconv_open("UTF-32LE", "IBM437");
  // iconv_open gives (iconv_t)-1 when the C library lacks the IBM437 conversion, and the test is
  // skipped.
  if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no IBM437 conversion in this C library";
  // Codes below 32 are the pictures, checked separately in LowCodesArePictures.
  for (unsigned code = 32; code < 256; ++code) {
    if (code == 127) continue;  // a control code there; the screen shows a house
    EXPECT_EQ(cp437_to_unicode(static_cast<std::uint8_t>(code)),
              library_conversion(cd, static_cast<std::uint8_t>(code)))
        << "code " << code;
  }
  iconv_close(cd);
}

TEST(CodePage437, LowCodesArePictures) {
  const struct {
    std::uint8_t code;
    char32_t character;
  } cases[] = {
      {0, U' '},       {1, U'\u263A'},  {3, U'\u2665'},  {7, U'\u2022'},  {8, U'\u25D8'},
      {13, U'\u266A'}, {20, U'\u00B6'}, {24, U'\u2191'}, {27, U'\u2190'}, {31, U'\u25BC'},
      {127, U'\u2302'},
  };
  for (const auto& c : cases) EXPECT_EQ(cp437_to_unicode(c.code), c.character) << "code " << int(c.code);
}

// Code 0 is left out because it shows the same space as code 32; the inverse of a space is checked
// as 32 below.
TEST(CodePage437, EveryCodeBut0HasItsOwnCharacterAndComesBack) {
  std::set<char32_t> seen;
  for (unsigned code = 1; code < 256; ++code) {
    const char32_t character = cp437_to_unicode(static_cast<std::uint8_t>(code));
    // insert's second member is false when the character was already seen, which catches two codes
    // sharing one character.
    EXPECT_TRUE(seen.insert(character).second) << "code " << code << " repeats a character";
    EXPECT_EQ(unicode_to_cp437(character), code) << "code " << code;
  }
  EXPECT_EQ(unicode_to_cp437(U' '), 32);
  // A character the table does not hold has no code.
  EXPECT_EQ(unicode_to_cp437(U'\u4E2D'), std::nullopt);
}

TEST(CodePage437, AsciiStandInsArePrintable) {
  for (unsigned code = 0; code < 256; ++code) {
    const char c = cp437_ascii_stand_in(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(c >= 32 && c <= 126) << "code " << code;
    if (code >= 32 && code <= 126) {
      EXPECT_EQ(c, static_cast<char>(code));
    }
  }
  const struct {
    std::uint8_t code;
    char stand_in;
  } cases[] = {{0x80, 'C'}, {0x82, 'e'}, {0x9C, 'L'}, {0xB0, '#'}, {0xB3, '|'}, {0xC4, '-'},
               {0xCD, '='}, {0xDA, '+'}, {0xDB, '#'}, {0xE3, 'p'}, {0xFF, ' '}, {27, '<'}};
  for (const auto& c : cases) EXPECT_EQ(cp437_ascii_stand_in(c.code), c.stand_in) << "code " << int(c.code);
}

}  // namespace
}  // namespace console

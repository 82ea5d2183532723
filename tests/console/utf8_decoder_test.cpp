// Typed bytes read as UTF-8: every character whole, and a byte that is no
// part of one dropped alone, never the keys around it.
#include "console/utf8_decoder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace console {
namespace {

// Feeds a fresh decoder one byte at a time and keeps each character it yields; a byte that yields
// nothing adds nothing. For example, {0x41, 0xC3, 0xA9} gives 'A' at once, nothing at 0xC3, and
// U+00E9 at 0xA9.
std::u32string decode(const std::vector<std::uint8_t>& bytes) {
  Utf8Decoder decoder;
  std::u32string out;
  for (std::uint8_t b : bytes)
    if (const auto c = decoder.feed(b)) out += *c;
  return out;
}

TEST(Utf8Decoder, KeysAroundABadByteArrive) {
  // Each row holds the bytes typed and the characters they must give; `what` names the row when it
  // fails.
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::u32string characters;
  } cases[] = {
      {"ASCII", {0x41, 0x00, 0x7F}, std::u32string{U'A', 0, 0x7F}},
      {"two bytes between ASCII", {0x41, 0xC3, 0xA9, 0x42, 0x43, 0x44}, U"A\u00E9BCD"},
      {"three bytes", {0xE2, 0x82, 0xAC}, U"\u20AC"},
      {"four bytes", {0xF0, 0x9F, 0x98, 0x80}, U"\U0001F600"},
      {"the largest", {0xF4, 0x8F, 0xBF, 0xBF}, U"\U0010FFFF"},
      {"a lone continuation byte", {0x41, 0x82, 0x42, 0x43}, U"ABC"},
      {"another", {0x41, 0xB0, 0x42}, U"AB"},
      {"a lead cut short by ASCII", {0x41, 0xC3, 0x42, 0x43}, U"ABC"},
      {"a three-byte lead cut after two", {0xE2, 0x82, 0x41}, U"A"},
      {"a lead cut by another lead", {0xC3, 0xC3, 0xA9}, U"\u00E9"},
      {"a lead at the very end", {0x41, 0xE2}, U"A"},
      {"overlong two bytes", {0xC0, 0xAF, 0xC1, 0xBF, 0x41}, U"A"},
      {"overlong three bytes", {0xE0, 0x80, 0xAF, 0x41}, U"A"},
      {"a surrogate", {0xED, 0xA0, 0x80, 0x41}, U"A"},
      {"the last before the surrogates", {0xED, 0x9F, 0xBF}, U"\uD7FF"},
      {"overlong four bytes", {0xF0, 0x8F, 0xBF, 0xBF, 0x41}, U"A"},
      {"above U+10FFFF", {0xF4, 0x90, 0x80, 0x80, 0x41}, U"A"},
      {"bytes that begin nothing", {0xF5, 0xFE, 0xFF, 0x41}, U"A"},
  };
  // Each row decodes with its own decoder, so a sequence left unfinished by one row never reaches
  // the next.
  for (const auto& c : cases) EXPECT_EQ(decode(c.bytes), c.characters) << c.what;
}

TEST(Utf8Decoder, ResetDropsASequenceBegun) {
  Utf8Decoder decoder;
  // An empty result means the lead byte only began a sequence.
  EXPECT_FALSE(decoder.feed(0xE2));
  EXPECT_FALSE(decoder.feed(0x82));
  decoder.reset();
  // After reset, 0xAC has no lead before it, so it is dropped as a lone continuation byte, and the
  // 'A' that follows still arrives.
  EXPECT_FALSE(decoder.feed(0xAC));
  EXPECT_EQ(decoder.feed(0x41), U'A');
}

}  // namespace
}  // namespace console

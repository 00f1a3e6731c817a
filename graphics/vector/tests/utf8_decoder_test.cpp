/*
 * Feeds byte strings one byte at a time through the UTF-8 state machine, then checks the code
 * points it emits and its final state. The cases cover each valid length at its limits and the
 * forms it must refuse: overlong encodings, surrogates, values above U+10FFFF, stray continuations
 * and truncated leads.
 */
#include "graphics/vector/utf8_decoder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace ikit::igfx {
namespace {

enum Ending { kComplete, kCut, kRefused };

struct DecodeCase {
  const char* bytes;
  std::vector<uint32_t> codepoints;
  Ending ending;
};

TEST(Utf8DecoderTest, DecodesValidFormsAndRefusesTheRest)
{
  const DecodeCase cases[] = {
      {"A~", {0x41, 0x7e}, kComplete},
      {"\xC2\x80\xDF\xBF", {0x80, 0x7ff}, kComplete},
      {"\xE0\xA0\x80\xE2\x82\xAC\xEF\xBF\xBF", {0x800, 0x20ac, 0xffff}, kComplete},
      {"\xED\x9F\xBF\xEE\x80\x80", {0xd7ff, 0xe000}, kComplete},  // either side of the surrogates
      {"\xF0\x90\x80\x80\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", {0x10000, 0x1f600, 0x10ffff}, kComplete},
      {"A\xE2\x82", {0x41}, kCut},
      {"\xF0\x9F\x98", {}, kCut},
      {"\xC0\xAF", {}, kRefused},          // overlong '/'
      {"\xC1\xBF", {}, kRefused},
      {"\xE0\x9F\xBF", {}, kRefused},      // overlong U+07FF
      {"\xF0\x8F\xBF\xBF", {}, kRefused},  // overlong U+FFFF
      {"\xED\xA0\x80", {}, kRefused},      // surrogate U+D800
      {"\xED\xBF\xBF", {}, kRefused},
      {"\xF4\x90\x80\x80", {}, kRefused},  // U+110000
      {"\xF5\x80\x80\x80", {}, kRefused},
      {"\x80", {}, kRefused},              // stray continuation
      {"\xC3" "A", {}, kRefused},          // lead byte cut by ASCII
      {"ab\xFF" "cd\xC3\xA9", {0x61, 0x62}, kRefused},  // nothing after a refusal
  };
  for (const DecodeCase& c : cases) {
    const std::string bytes = c.bytes;
    uint32_t state = kUtf8Accept, codepoint = 0;
    std::vector<uint32_t> decoded;
    for (unsigned char b : bytes)
      if (Utf8Decode(&state, &codepoint, b) == kUtf8Accept) decoded.push_back(codepoint);
    EXPECT_EQ(decoded, c.codepoints) << bytes;
    // Reject is a final state: the last case decodes nothing after its 0xFF byte, although valid
    // bytes follow it.
    const Ending ending = state == kUtf8Accept ? kComplete : state == kUtf8Reject ? kRefused : kCut;
    EXPECT_EQ(ending, c.ending) << bytes;
  }
}

}  // namespace
}  // namespace ikit::igfx

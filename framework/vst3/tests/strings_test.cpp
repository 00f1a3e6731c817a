// Text conversion between UTF-8 and the layer's bounded UTF-16 fields.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/strings.h"

namespace vst3 {
namespace {

TEST(Strings, RoundTripKeepsEveryCharacter) {
  const char* texts[] = {"", "Rate", "Tiefe \xC3\xA4\xC3\xB6", "\xE2\x82\xAC 5", "\xF0\x9F\x8E\xB8 Gain"};
  for (const char* text : texts) {
    String128 wide;
    toString128(text, wide);
    char back[512];
    fromString128(wide, back, sizeof back);
    EXPECT_STREQ(back, text);
  }
  String128 wide;
  EXPECT_EQ(toString128("\xF0\x9F\x8E\xB8", wide), 2);  // one surrogate pair
  EXPECT_EQ(wide[0], 0xD83C);
  EXPECT_EQ(wide[1], 0xDFB8);
}

TEST(Strings, CuttingToTheFieldNeverSplitsACharacter) {
  // 126 letters then a character needing a surrogate pair: only 127 units fit.
  std::string longText(126, 'a');
  longText += "\xF0\x9F\x8E\xB8";
  String128 wide;
  EXPECT_EQ(toString128(longText.c_str(), wide), 126);
  EXPECT_EQ(wide[126], 0);

  // Three-byte characters into 8 bytes: two fit, the third is left out.
  String128 euros;
  toString128("\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", euros);
  char narrow[8];
  EXPECT_EQ(fromString128(euros, narrow, sizeof narrow), 6);
  EXPECT_STREQ(narrow, "\xE2\x82\xAC\xE2\x82\xAC");
}

TEST(Strings, MalformedInputBecomesReplacementCharacters) {
  String128 wide;
  toString128("a\xFF" "b\xC3", wide);  // stray byte, then a lead byte cut off by the end
  EXPECT_EQ(std::u16string(wide), u"a\uFFFDb\uFFFD");
  toString128("\xED\xA0\x80", wide);  // encoded surrogate
  EXPECT_EQ(std::u16string(wide), u"\uFFFD");

  const TChar lone[] = {u'x', 0xD800, u'y', 0};
  char narrow[16];
  utf16ToUtf8(lone, 128, narrow, sizeof narrow);
  EXPECT_STREQ(narrow, "x\xEF\xBF\xBDy");
}

TEST(Strings, UnterminatedInputIsReadOnlyToItsBound) {
  TChar field[4] = {u'a', u'b', u'c', u'd'};  // no terminator
  char narrow[16];
  EXPECT_EQ(utf16ToUtf8(field, 4, narrow, sizeof narrow), 4);
  EXPECT_STREQ(narrow, "abcd");
  EXPECT_EQ(length16(field, 4), 4);

  TChar copy[3];
  copy16(copy, 3, field, 4);
  EXPECT_EQ(std::u16string(copy), u"ab");
  const TChar pair[] = {u'a', 0xD83C, 0xDFB8, 0};
  copy16(copy, 3, pair, 128);
  EXPECT_EQ(std::u16string(copy), u"a");
}

TEST(Strings, FixedFieldsArePaddedWithZeros) {
  char field[8];
  std::memset(field, 'x', sizeof field);
  copyField(field, sizeof field, "abc");
  EXPECT_EQ(std::string(field, 8), std::string("abc\0\0\0\0\0", 8));
  copyField(field, sizeof field, "abcdefghij");
  EXPECT_EQ(std::string(field, 8), std::string("abcdefg\0", 8));
}

}  // namespace
}  // namespace vst3

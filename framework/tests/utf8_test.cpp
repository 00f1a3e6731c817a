#include <gtest/gtest.h>

#include <cwchar>

#include "framework/utf8.h"

namespace ikit {
namespace {

struct Utf8Case {
  const char* bytes;
  int expected;
};

TEST(CheckUtf8, LeadBytesContinuationsAndTruncation)
{
  EXPECT_EQ(CheckUtf8(nullptr), 0);
  const Utf8Case cases[] = {
    {"", 0},
    {"abc", 0},
    {"caf\xC3\xA9", 1},                // é
    {"\xC2\x80", 1},                   // lowest two-byte lead
    {"\xC0\x80", -1},                  // overlong NUL
    {"\xC1\xBF", -1},                  // overlong
    {"\x80", -1},                      // lone continuation
    {"a\xBF", -1},
    {"\xE0\xA0\x80", 1},               // E0 needs A0 or more
    {"\xE0\x9F\xBF", -1},              // overlong three-byte form
    {"\xED\x9F\xBF", 1},               // U+D7FF
    {"\xED\xA0\x80", -1},              // a UTF-16 surrogate is no character
    {"\xEF\xBF\xBF", 1},
    {"\xF0\x90\x80\x80", 1},           // U+10000
    {"\xF0\x8F\xBF\xBF", -1},          // overlong four-byte form
    {"\xF4\x8F\xBF\xBF", 1},           // U+10FFFF
    {"\xF4\x90\x80\x80", -1},          // past U+10FFFF
    {"\xF5\x80\x80\x80", -1},
    {"\xF8\x88\x80\x80\x80", -1},
    {"\xFF", -1},
    {"\xC3", -1},                      // truncated before the end
    {"\xE2\x82", -1},
    {"\xF0\x9F\x98", -1},
    {"\xE2\x82" "a", -1},              // continuation replaced by ASCII
    {"\xC3\xA9\xC3", -1},              // valid, then truncated
    {"\xE2\x82\xAC\xC3\xA9x", 1},
  };
  for (const Utf8Case& c : cases) EXPECT_EQ(CheckUtf8(c.bytes), c.expected) << testing::PrintToString(c.bytes);
}

TEST(Utf8Conversion, RoundTripsThroughUtf16IncludingSurrogatePairs)
{
  const char* texts[] = {"", "plain", "caf\xC3\xA9", "\xE2\x82\xAC 5", "\xF0\x9F\x8E\xB8 riff \xF4\x8F\xBF\xBF",
                         "\xE4\xB8\xAD\xE6\x96\x87"};
  for (const char* text : texts) {
    const TypedBuffer<wchar_t> wide = Utf8ToWide(text);
    ASSERT_NE(wide.Get(), nullptr);
    HeapString back;
    WideToUtf8(wide.Get(), back);
    EXPECT_STREQ(back.Get(), text);
  }
  const TypedBuffer<wchar_t> guitar = Utf8ToWide("\xF0\x9F\x8E\xB8");
  ASSERT_EQ(guitar.Count(), 3);  // a pair and the terminator
  EXPECT_EQ(guitar.Get()[0], 0xD83C);
  EXPECT_EQ(guitar.Get()[1], 0xDFB8);

  HeapString fromWide;
  WideToUtf8(L"\xD83C\xDFB8" L"x", fromWide);
  EXPECT_STREQ(fromWide.Get(), "\xF0\x9F\x8E\xB8x");
}

TEST(Utf8Conversion, NullGivesEmptyTextAndInvalidBytesAreReplaced)
{
  EXPECT_STREQ(Utf8ToWide(nullptr).Get(), L"");
  EXPECT_STREQ(Utf8ToWide("a\xFF" "b").Get(), L"a\xFFFD" L"b");
  HeapString out("old");
  WideToUtf8(nullptr, out);
  EXPECT_STREQ(out.Get(), "");
  const TypedBuffer<wchar_t> upper = Utf8ToUpperWide("roboto-regular.ttf \xC3\xA9z");
  EXPECT_STREQ(upper.Get(), L"ROBOTO-REGULAR.TTF \x00E9Z");  // only a..z change
}

TEST(CopyTextCut, NeverSplitsACharacter)
{
  char out[6];
  EXPECT_EQ(CopyTextCut(out, sizeof(out), "abc"), 3);
  EXPECT_STREQ(out, "abc");
  EXPECT_EQ(CopyTextCut(out, sizeof(out), "abcd\xE2\x82\xAC"), 4);  // the euro sign would not fit
  EXPECT_STREQ(out, "abcd");
  EXPECT_EQ(CopyTextCut(out, sizeof(out), "a\xE2\x82\xAC" "bc"), 5);
  EXPECT_STREQ(out, "a\xE2\x82\xAC" "b");
  EXPECT_EQ(CopyTextCut(out, sizeof(out), nullptr), 0);
  EXPECT_STREQ(out, "");
}

}  // namespace
}  // namespace ikit

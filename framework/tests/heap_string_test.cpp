/*
 * Tests HeapString, a growable nul-terminated string. Set copies text up to a byte limit. WriteAt
 * splices text in at a position and keeps a chosen number of the bytes that followed it.
 * SetFormatted and AppendFormatted print through a format with a byte cap. Several cases pass the
 * string's own storage as the source, which checks that each operation reads its input before it
 * moves or overwrites the block.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/heap_string.h"

namespace ikit {
namespace {

TEST(HeapString, SetCutsAtMaxLenAndTreatsNullAsEmpty)
{
  HeapString text;
  EXPECT_STREQ(text.Get(), "");
  text.Set("abcdef", 3);
  EXPECT_STREQ(text.Get(), "abc");
  // Set stops at the first zero byte even when the limit allows more.
  text.Set("ab\0cd", 5);
  EXPECT_STREQ(text.Get(), "ab");
  text.Set(nullptr);
  EXPECT_STREQ(text.Get(), "");
  EXPECT_EQ(text.Length(), 0);

  HeapString never;
  // Copying a string that never held text still yields "", not a null pointer.
  HeapString copy(never);
  EXPECT_STREQ(copy.Get(), "");
  copy = HeapString("text");
  EXPECT_STREQ(copy.Get(), "text");
}

TEST(HeapString, SetFromItsOwnText)
{
  HeapString text("hello world");
  // The source points into the string's own block, six bytes in.
  text.Set(text.Get() + 6);
  EXPECT_STREQ(text.Get(), "world");
  text.Set(text.Get(), 3);
  EXPECT_STREQ(text.Get(), "wor");
}

// One WriteAt row: len bytes of text go in at pos, then keep of the bytes that followed pos stay
// behind it and the rest of the old tail is dropped.
struct WriteCase {
  const char* before;
  int pos;
  const char* text;
  int len;
  int keep;
  const char* after;
};

TEST(HeapString, WriteAtTable)
{
  // In the first row "ab" stays, "XY" is written, and the three kept bytes "cde" follow, giving
  // "abXYcde". A position past the end counts as the end. A negative position or length leaves the
  // string unchanged.
  const WriteCase cases[] = {
    {"abcde", 2, "XY", 2, 3, "abXYcde"},  // insert
    {"abcde", 1, "Z", 1, 0, "aZ"},        // replace the tail
    {"abcde", 5, "fg", 2, 0, "abcdefg"},  // append
    {"abcde", 0, "", 0, 0, ""},           // empty write at 0 clears
    {"abcde", 1, "", 0, 0, "abcde"},      // empty write elsewhere does nothing
    {"abcde", -1, "x", 1, 0, "abcde"},
    {"abcde", 1, "x", -1, 0, "abcde"},
    {"ab", 10, "X", 1, 0, "abX"},         // never leaves a gap of unwritten bytes
    {"ab", 1, "X", 1, 9, "aXb"},          // keeps only bytes that exist
  };
  for (const WriteCase& c : cases) {
    HeapString text(c.before);
    text.WriteAt(c.pos, c.text, c.len, c.keep);
    EXPECT_STREQ(text.Get(), c.after) << c.before << " @" << c.pos << " " << c.text;
  }
}

TEST(HeapString, WriteAtFromItsOwnBlock)
{
  HeapString text("abcde");
  // The source "cde" sits where the five kept bytes must go, so it has to be read before they
  // move: "cde" + "abcde".
  text.WriteAt(0, text.Get() + 2, 3, 5);  // the source is where the kept bytes move
  EXPECT_STREQ(text.Get(), "cdeabcde");

  // Doubling through growth that moves the block many times.
  HeapString doubled("abc");
  std::string expected = "abc";
  for (int i = 0; i < 12; ++i) {
    // Appending the string to itself twelve times ends at 3 × 4096 = 12288 characters.
    doubled.WriteAt(doubled.Length(), doubled.Get(), doubled.Length(), 0);
    expected += expected;
  }
  EXPECT_EQ(std::string(doubled.Get()), expected);
}

TEST(HeapString, FormattingCutsAtMaxLen)
{
  HeapString text;
  // The limit counts bytes of output, so "123456" is cut to its first four.
  text.SetFormatted(4, "%d", 123456);
  EXPECT_STREQ(text.Get(), "1234");
  text.SetFormatted(10, "%d", 5);
  EXPECT_STREQ(text.Get(), "5");
  text.AppendFormatted(2, "%s", "xyz");
  EXPECT_STREQ(text.Get(), "5xy");
  text.AppendFormatted(10, "%s", "");
  EXPECT_STREQ(text.Get(), "5xy");
  text.SetFormatted(0, "%s", "gone");
  EXPECT_STREQ(text.Get(), "");

  HeapString never;
  // Appending to a string that was never set works like setting it.
  never.AppendFormatted(8, "%.2f", 0.125);
  EXPECT_STREQ(never.Get(), "0.12");
}

TEST(HeapString, FormattingWithItsOwnTextAsArgument)
{
  HeapString text("ab");
  // Both arguments point into the block being appended to, yet the result is the original "ab"
  // three times.
  text.AppendFormatted(100, "%s%s", text.Get(), text.Get());
  EXPECT_STREQ(text.Get(), "ababab");

  std::string expected(120, 'q');
  HeapString longer(expected.c_str());
  longer.AppendFormatted(1000, "-%s", longer.Get());  // grows past the old block
  EXPECT_EQ(std::string(longer.Get()), expected + "-" + expected);
  // Get()+100 skips 100 of the 241 bytes, which leaves 20 q, the dash and 120 q to put in
  // brackets.
  longer.SetFormatted(1000, "[%s]", longer.Get() + 100);
  EXPECT_EQ(std::string(longer.Get()), "[" + expected.substr(100) + "-" + expected + "]");
}

}  // namespace
}  // namespace ikit

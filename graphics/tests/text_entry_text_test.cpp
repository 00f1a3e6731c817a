// The text entry's UTF-8 and UTF-16 conversions: valid text round trips,
// invalid bytes are taken over one by one, nothing is ever refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "graphics/text_entry_widget_text.h"

namespace ikit::igfx {
namespace {

// Each case name says how the decoder treats its input. Valid sequences become one code point, or
// a surrogate pair above the 16-bit range. Malformed bytes become one unit each, carrying the
// byte's own value. Five- and six-byte forms become a single '_'.
TEST(TextEntryText, Utf8DecodesOneSequenceAtATime)
{
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string wide;
    };
    const Case cases[] = {
        {"ascii", "a1.", u"a1."},
        {"two bytes", "\xC3\xBC", u"\u00FC"},
        {"three bytes", "\xE2\x82\xAC", u"\u20AC"},
        {"four bytes make a pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"overlong two bytes keep their lead", "\xC0\xAF", u"\u00C0\u00AF"},
        {"overlong three bytes", "\xE0\x80\xAF", u"\u00E0\u0080\u00AF"},
        {"overlong four bytes", "\xF0\x80\x80\xAF", u"\u00F0\u0080\u0080\u00AF"},
        {"lead without continuation", "\xC3" "a", u"\u00C3a"},
        {"lone continuation", "\x80" "a", u"\u0080a"},
        {"cut at the end", "a\xE2\x82", u"a\u00E2\u0082"},
        {"five-byte form", "\xF8\x88\x80\x80\x80" "a", u"_a"},
        {"six-byte form", "\xFC\x84\x80\x80\x80\x80", u"_"},
        {"beyond U+10FFFF keeps the low 16 bits", "\xF4\x90\x80\x81", u"\u0001"},
        {"encoded surrogate stays one unit", "\xED\xA0\x80", std::u16string(1, char16_t(0xD800))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextEntryUtf8ToWide(c.utf8.c_str()), c.wide);
    }
    // A null pointer decodes to empty text.
    EXPECT_EQ(TextEntryUtf8ToWide(nullptr), u"");
}

// Each encoding is also decoded back, so a lone or reversed surrogate must come back as the same
// units it went in as.
TEST(TextEntryText, WideEncodesPairsAsOneCodePoint)
{
    struct Case {
        const char* name;
        std::u16string wide;
        std::string utf8;
    };
    const Case cases[] = {
        {"ascii", u"-2.5", "-2.5"},
        {"two bytes", u"\u00FC", "\xC3\xBC"},
        {"three bytes", u"\u20AC", "\xE2\x82\xAC"},
        {"pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
        {"lone high surrogate", std::u16string(1, char16_t(0xD83D)) + u"a", "\xED\xA0\xBD" "a"},
        {"low before high", std::u16string{char16_t(0xDE00), char16_t(0xD83D)}, "\xED\xB8\x80\xED\xA0\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextEntryWideToUtf8(c.wide), c.utf8);
        EXPECT_EQ(TextEntryUtf8ToWide(c.utf8.c_str()), c.wide) << "round trip";
    }
}

// Capacity counts the terminator as well. A two-byte character needs 3, so with capacity 2 it
// becomes "_". The written count covers the bytes before the terminator, except that a negative
// code point, treated as 0, writes one zero byte and returns 1.
TEST(TextEntryText, EncodingACodePointStaysWithinItsBuffer)
{
    struct Case {
        int32_t codePoint;
        int capacity;
        std::string text;
    };
    const Case cases[] = {
        {'a', 2, "a"},
        {-5, 5, std::string()},  // counts as 0
        {0xFC, 3, "\xC3\xBC"},
        {0xFC, 2, "_"},
        {0x20AC, 4, "\xE2\x82\xAC"},
        {0x20AC, 3, "_"},
        {0x1F600, 5, "\xF0\x9F\x98\x80"},
        {0x1F600, 4, "_"},
        {0x200000, 7, "_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePoint);
        char buffer[8];
        // The 0x7F fill marks untouched bytes, so the byte at the capacity shows whether anything
        // was written past it.
        std::memset(buffer, 0x7F, sizeof buffer);
        const int written = EncodeUtf8CodePoint(buffer, c.codePoint, c.capacity);
        EXPECT_EQ(std::string(buffer), c.text);
        EXPECT_EQ(written, c.codePoint < 0 ? 1 : static_cast<int>(c.text.size()));
        EXPECT_EQ(buffer[c.capacity], 0x7F) << "nothing past the capacity";
    }
    char one[2] = {'x', 'y'};
    // Capacity 1 leaves room only for the terminator, so 0 is returned and the next byte is left
    // alone. Capacity 0 writes nothing at all.
    EXPECT_EQ(EncodeUtf8CodePoint(one, 'a', 1), 0);
    EXPECT_EQ(one[0], 0);
    EXPECT_EQ(one[1], 'y');
    EXPECT_EQ(EncodeUtf8CodePoint(one, 'a', 0), 0);
}

TEST(TextEntryText, AKeysTextIsReadWithinItsFiveBytes)
{
    // A five-byte form fills the key's field with no terminator behind it.
    const char field[6] = {'\xF8', '\x88', '\x80', '\x80', '\x80', 'Z'};
    uint32_t codePoint = 0;
    // The five-byte form fits the 5-byte limit exactly, so all 5 bytes are consumed and '_'
    // results. The 'Z' beyond the limit is never read.
    EXPECT_EQ(DecodeUtf8Sequence(field, 5, codePoint), 5);
    EXPECT_EQ(codePoint, uint32_t('_'));
    const char cut[6] = {'\xFC', '\x84', '\x80', '\x80', '\x80', '\x80'};
    // A six-byte lead cannot complete within 5 bytes, so only the lead is consumed and it becomes
    // its own code point.
    EXPECT_EQ(DecodeUtf8Sequence(cut, 5, codePoint), 1) << "a six-byte form does not fit";
    EXPECT_EQ(codePoint, 0xFCu);
    // Empty input consumes nothing and sets the code point to 0.
    EXPECT_EQ(DecodeUtf8Sequence("", 5, codePoint), 0);
    EXPECT_EQ(codePoint, 0u);
}

}  // namespace
}  // namespace ikit::igfx

/*
 * Tests Utf8ToWideIfLikely, which decides whether narrow text is UTF-8 or ANSI code page text and
 * converts it into the caller's buffer, a larger one, or a cut copy depending on the flags. Also
 * tests Utf8MatchesAnsiText, which tells whether ANSI text is what UTF-8 text becomes in the code
 * page. Both are driven by case tables.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/standalone/win_utf8.h"

namespace ikit {
namespace {

TEST(Utf8ToWideIfLikelyTest, TellsUtf8FromTheAnsiCodePage)
{
    struct Case {
        const char* text;
        int flags;
        const wchar_t* wide;  // null: not taken for UTF-8
    };
    const Case cases[] = {
        {"caf\xE9", 0, nullptr},                                  // Latin-1
        {"\xE9t\xE9", 0, nullptr},
        {"caf\xE9", kUtf8Force, L"caf"},                          // invalid bytes skipped
        {"plain", 0, L"plain"},
        {"caf\xC3\xA9", 0, L"caf\x00E9"},
        {"\xD0\x94\xD0\xB8\xD0\xBD\xFF\xD0\xB0", 0, L"\x0414\x0438\x043D\x0430"},  // mostly valid
        {"\xF0\x9F\x8E\xB5", 0, L"\xD83C\xDFB5"},                 // above U+FFFF: a surrogate pair
        {"a\xF8\x88\x80\x80\x80z\xC3\xA9\xC3\xA9\xC3\xA9", kUtf8Force, L"az\x00E9\x00E9\x00E9"},  // 5-byte form
        {"\xC0\x80", 0, nullptr},                                 // overlong
    };
    for (const Case& c : cases) {
        wchar_t buffer[64];
        // The size is given in bytes: 64 wide characters here.
        wchar_t* wide = Utf8ToWideIfLikely(c.text, buffer, sizeof(buffer), c.flags);
        if (!c.wide) {
            EXPECT_EQ(wide, nullptr) << c.text;
            continue;
        }
        ASSERT_NE(wide, nullptr) << c.text;
        EXPECT_EQ(std::wstring(wide), std::wstring(c.wide)) << c.text;
        // Text that fits is written into the caller's buffer, not a new allocation.
        EXPECT_EQ(wide, buffer);
    }
}

TEST(Utf8ToWideIfLikelyTest, ASmallBufferIsReplacedOrCut)
{
    const char* text = "\xD0\x94\xD0\xB8\xD0\xBD\xD0\xB0";
    wchar_t small[3];
    // Three wide characters cannot hold four letters and a terminator. Without a flag a new buffer
    // is returned, which the caller releases with std::free.
    wchar_t* grown = Utf8ToWideIfLikely(text, small, sizeof(small), 0);
    ASSERT_NE(grown, nullptr);
    EXPECT_NE(grown, small);
    EXPECT_EQ(std::wstring(grown), L"\x0414\x0438\x043D\x0430");
    std::free(grown);
    // kUtf8CutToBuffer keeps the caller's buffer: two letters plus the terminator fill its three
    // slots.
    wchar_t* cut = Utf8ToWideIfLikely(text, small, sizeof(small), kUtf8CutToBuffer);
    EXPECT_EQ(cut, small);
    EXPECT_EQ(std::wstring(cut), L"\x0414\x0438");
}

TEST(Utf8MatchesAnsiTextTest, AnsiFormsOfUtf8Text)
{
    struct Case {
        const char* utf8;
        const char* narrow;
        bool match;
    };
    const Case cases[] = {
        {"", "", true},
        {"Primary", "Primary", true},
        {"\xD0\x94\xD0\xB8x", "??x", true},
        {"caf\xC3\xA9", "caf\xE9", true},  // the code page has the character
        {"caf\xC3\xA9", "caf?", true},
        {"caf\xC3\xA9", "cafe", false},
        {"caf\xC3\xA9", "caf", false},
        {"caf", "caf?", false},
        {"a\xFF", "a\xFF", true},          // an invalid byte stands for itself
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8MatchesAnsiText(c.utf8, c.narrow), c.match) << c.utf8 << " / " << c.narrow;
}

}  // namespace
}  // namespace ikit

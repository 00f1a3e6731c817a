/*
 * Checks the UTF-8 profile wrappers by writing keys with WritePrivateProfileStringUtf8 and reading
 * them back with GetPrivateProfileStringUtf8 and GetPrivateProfileIntUtf8. The parameterised test
 * runs once for each of two folder names. The wide tests check three things: a file created under
 * a UTF-8 name starts with a UTF-16 byte-order mark, a cut value never ends inside a character,
 * and an existing narrow file stays narrow after a write.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/standalone/win_utf8.h"
#include "framework/utf8.h"
#include "test_folder.h"

namespace ikit {
namespace {

const std::string kCyrillic = "\xD0\x94\xD0\xB8\xD0\xBD\xD0\xB0\xD0\xBC\xD0\xB8\xD0\xBA\xD0\xB8";
const std::string kDe = "\xD0\x94";  // one two-byte character

std::string Repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// Reads a key from the "audio" section into a 4096-byte array, passing size as the limit (default
// 100, so at most 99 value bytes), and returns the bytes the call reports.
std::string Read(const std::string& file, const char* key, int size = 100)
{
    char result[4096];
    // Prefilling with 'x' makes a missing terminator or a wrong count show up in the two checks
    // below.
    std::memset(result, 'x', sizeof(result));
    const int n = GetPrivateProfileStringUtf8("audio", key, "", result, size, file.c_str());
    EXPECT_EQ(result[n], '\0');
    EXPECT_EQ(n, static_cast<int>(std::strlen(result)));
    return std::string(result, static_cast<size_t>(n));
}

class WinUtf8ProfileTest : public ::testing::TestWithParam<const char*> {};

TEST_P(WinUtf8ProfileTest, ValuesComeBackWholeAndLongOnesAreCutAtACharacter)
{
    TestFolder folder(GetParam());
    const std::string file = folder.Path() + "\\settings.ini";
    // 1 + 118 + 1 bytes: the first 99 end on a character boundary.
    const std::string longValue = "a" + Repeat(kDe, 59) + "a";
    struct Case {
        const char* key;
        std::string value;
        std::string back;
    };
    // Every key is written before any is read, so each later write must leave the earlier keys
    // intact.
    const Case cases[] = {
        {"accent", "\xC3\xA9", "\xC3\xA9"},
        {"cyrillic", kCyrillic, kCyrillic},
        {"long", longValue, longValue.substr(0, 99)},
        {"plain", "Primary Sound Driver", "Primary Sound Driver"},
    };
    for (const Case& c : cases)
        ASSERT_TRUE(WritePrivateProfileStringUtf8("audio", c.key, c.value.c_str(), file.c_str())) << c.key;
    for (const Case& c : cases) {
        const std::string back = Read(file, c.key);
        EXPECT_EQ(back, c.back) << c.key;
        EXPECT_EQ(CheckUtf8(back.c_str()), CheckUtf8(c.back.c_str())) << c.key;
    }
    // An absent key yields the empty default with a count of 0.
    EXPECT_EQ(Read(file, "missing"), "");
}

INSTANTIATE_TEST_SUITE_P(Paths, WinUtf8ProfileTest, ::testing::Values("ascii", "\xC3\xA9"));

TEST(WinUtf8ProfileWideTest, ANewFileKeepsEveryCharacterAndACutNeverSplitsOne)
{
    TestFolder folder("\xC3\xA9-wide");
    const std::string file = folder.Path() + "\\" + kCyrillic + ".ini";
    // Size 100 leaves 99 bytes, so the cut falls back to 49 two-byte characters, which is 98
    // bytes.
    const std::string value = Repeat(kDe, 60);  // 120 bytes: 99 would split a character
    ASSERT_TRUE(WritePrivateProfileStringUtf8("audio", "outdev", value.c_str(), file.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringUtf8("audio", "indev", kCyrillic.c_str(), file.c_str()));
    // The file name is UTF-8 text, so the wide road created the file, and it begins with the
    // UTF-16 little-endian mark.
    EXPECT_EQ(ReadFileBytes(file).substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(Read(file, "outdev"), Repeat(kDe, 49));
    EXPECT_EQ(Read(file, "indev"), kCyrillic);
    // A value that is not a number reads as 0, while a missing key gives the default 7.
    EXPECT_EQ(GetPrivateProfileIntUtf8("audio", "indev", 7, file.c_str()), 0);
    EXPECT_EQ(GetPrivateProfileIntUtf8("audio", "nothing", 7, file.c_str()), 7);

    char one[2] = {'x', 'x'};
    // With size 1 the only room is for the terminator: the count is 0 and the byte after the
    // buffer's first stays untouched.
    EXPECT_EQ(GetPrivateProfileStringUtf8("audio", "indev", "", one, 1, file.c_str()), 0);
    EXPECT_EQ(one[0], '\0');
    EXPECT_EQ(one[1], 'x');
}

TEST(WinUtf8ProfileWideTest, AnExistingAnsiFileKeepsItsEncoding)
{
    TestFolder folder("\xC3\xA9-ansi");
    const std::string file = folder.Path() + "\\settings.ini";
    {
        // The file is written by hand in binary mode, so it holds narrow text with no byte-order
        // mark.
        FILE* out = _wfopen(Utf8ToWide(file.c_str()).Get(), L"wb");
        ASSERT_NE(out, nullptr);
        std::fputs("[audio]\r\nbuffer=256\r\n", out);
        std::fclose(out);
    }
    ASSERT_TRUE(WritePrivateProfileStringUtf8("audio", "sr", "48000", file.c_str()));
    const std::string bytes = ReadFileBytes(file);
    // The write must not add a mark or turn the file into UTF-16, so the section header still
    // opens the file and the new line appears as narrow bytes.
    EXPECT_EQ(bytes.substr(0, 7), "[audio]");
    EXPECT_NE(bytes.find("sr=48000"), std::string::npos);
    EXPECT_EQ(GetPrivateProfileIntUtf8("audio", "buffer", 0, file.c_str()), 256);
}

}  // namespace
}  // namespace ikit

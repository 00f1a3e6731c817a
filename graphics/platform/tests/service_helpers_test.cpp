// The pure helpers of the platform services: file filters, folders of chosen
// paths, the explorer's parameters, UTF-16 text in fixed buffers and the
// cursor of each shape.
#include <gtest/gtest.h>

#include <string>

#include "framework/heap_string.h"
#include "graphics/platform/cursor_shapes.h"
#include "graphics/platform/file_dialogs.h"
#include "graphics/platform/shell_services.h"
#include "graphics/platform/utf16_text.h"

namespace ikit::igfx::testing {
namespace {

// The filter's two zero-separated halves.
std::wstring Description(const FileFilter& f)
{
    // The filter is read as a C string, so this is its first half, up to the first zero.
    return f.filter;
}

std::wstring Pattern(const FileFilter& f)
{
    // Skips the first half and its zero to reach the second half.
    return f.filter + std::wstring(f.filter).size() + 1;
}

TEST(FileFilters, ExtensionsBecomePatternsAndTheFirstIsTheDefault)
{
    const std::wstring sixty(60, L'x');
    const struct {
        const char* extensions;
        std::wstring pattern, defaultExtension;
    } rows[] = {
        {"wav", L"*.wav", L"wav"},
        {"wav aif", L"*.wav;*.aif", L"wav"},
        {"  wav   aif ", L"*.wav;*.aif", L"wav"},  // empty tokens skipped
        {"", L"", L""},
        {nullptr, L"", L""},
        {"   ", L"", L""},
        {"fxp fxb ü", L"*.fxp;*.fxb;*.ü", L"fxp"},
        {"abcdefghijklmnop wav", L"*.abcdefghijklmnop;*.wav", L""},  // 16 characters: no default
        {"abcdefghijklmno", L"*.abcdefghijklmno", L"abcdefghijklmno"},
    };
    // Extensions are split on spaces, and empty tokens are skipped. Each becomes "*.ext", joined
    // by ';'. The default is the first extension only when it has at most 15 characters. In
    // "abcdefghijklmnop wav" the first has 16, so there is no default, and "wav" is not used
    // instead.
    for (const auto& r : rows) {
        const FileFilter f = MakeFileFilter(r.extensions);
        SCOPED_TRACE(r.extensions ? r.extensions : "(null)");
        // Both halves hold the same pattern text.
        EXPECT_EQ(Description(f), r.pattern);
        if (!r.pattern.empty()) {
            EXPECT_EQ(Pattern(f), r.pattern);
        }
        EXPECT_EQ(std::wstring(f.defaultExtension), r.defaultExtension);
    }

    // Two 60-character extensions fit in 126 characters, a third is left out whole.
    const std::string three = std::string(60, 'x') + " " + std::string(60, 'x') + " abc";
    const FileFilter cut = MakeFileFilter(three.c_str());
    // The two 60-character patterns make 2 + 60 + 3 + 60 = 125 characters. Adding ";*.abc" would
    // make 131, more than 126, so "abc" is left out.
    EXPECT_EQ(Description(cut), L"*." + sixty + L";*." + sixty);
    EXPECT_EQ(Pattern(cut), Description(cut));
    const FileFilter tooLong = MakeFileFilter(std::string(125, 'y').c_str());
    // "*." plus 125 characters is 127, more than 126, so the only extension is dropped and the
    // filter is empty.
    EXPECT_EQ(Description(tooLong), L"");
}

TEST(FileFilters, TheFolderOfAChosenPathEndsInItsSeparator)
{
    const struct {
        const wchar_t* path;
        const char* folder;
    } rows[] = {
        {L"C:\\Music\\loop.wav", "C:\\Music\\"},
        {L"C:\\loop.wav", "C:\\"},
        {L"C:loop.wav", "C:"},
        {L"\\\\server\\share\\a.wav", "\\\\server\\share\\"},
        {L"D:/x/y/z.fxp", "D:/x/y/"},
        {L"loop.wav", ""},
        {L"", ""},
        {L"C:\\Mus\u00efk\\a.wav", "C:\\Mus\xc3\xafk\\"},
    };
    // The folder is everything up to and including the last '\' or '/'. "C:loop.wav" keeps "C:",
    // and a path with no separator gives an empty folder. The result is UTF-8, so ï comes back as
    // two bytes.
    for (const auto& r : rows) {
        // Starting from a non-empty value shows that empty results are written and not skipped.
        HeapString folder("unchanged");
        FolderOfPath(r.path, folder);
        EXPECT_STREQ(folder.Get(), r.folder);
    }
}

TEST(RevealParameters, PathsAreQuotedWholeEvenWhenTheyEndInASeparator)
{
    const struct {
        const char* path;
        bool select;
        const wchar_t* parameters;
    } rows[] = {
        {"C:\\Music\\loop.wav", true, L"/select,\"C:\\Music\\loop.wav\""},
        {"C:\\Music\\loop.wav", false, L"\"C:\\Music\\loop.wav\""},
        {"C:\\Music\\", false, L"\"C:\\Music\\\\\""},
        {"C:\\", true, L"/select,\"C:\\\\\""},
        {"C:\\Gr\xc3\xbc\xc3\x9f" "e", false, L"\"C:\\Gr\u00fc\u00dfe\""},
    };
    // The whole path goes in quotes, with "/select," in front when asked for. A trailing backslash
    // is doubled, because in command-line parsing a backslash right before a quote would escape
    // it.
    for (const auto& r : rows)
        EXPECT_EQ(std::wstring(MakeRevealParameters(r.path, r.select).Get()), r.parameters) << r.path;
}

TEST(Utf16Text, WritesOnlyWhatFitsAndAnswersTheUnitsNeeded)
{
    const struct {
        const char* text;
        int capacity;
        int result;
        const wchar_t* written;  // null: the buffer stays untouched
    } rows[] = {
        {"Gr\xc3\xbc\xc3\x9f" "e", 6, 6, L"Gr\u00fc\u00dfe"},
        {"Gr\xc3\xbc\xc3\x9f" "e", 5, 6, L""},
        {"Gr\xc3\xbc\xc3\x9f" "e", 0, 6, nullptr},
        {"\xf0\x9f\x8e\xb8", 3, 3, L"\U0001F3B8"},  // a surrogate pair
        {"", 1, 1, L""},
        {nullptr, 4, 1, L""},
        {nullptr, 0, 1, nullptr},
    };
    // The result is the UTF-16 units needed, terminator included: "Grüße" needs 5 + 1 = 6, and the
    // surrogate pair needs 2 + 1 = 3. A null text counts as empty and needs 1. With too little
    // room only an empty string is written, and a capacity of 0 writes nothing.
    for (const auto& r : rows) {
        // The '#' fill shows exactly what was written. A buffer left untouched still reads as
        // seven '#'.
        wchar_t buffer[8] = {L'#', L'#', L'#', L'#', L'#', L'#', L'#', 0};
        EXPECT_EQ(Utf8ToUtf16(buffer, r.text, r.capacity), r.result);
        EXPECT_EQ(std::wstring(buffer), r.written ? std::wstring(r.written) : std::wstring(L"#######"));
    }
}

TEST(CursorShapes, EveryShapeHasItsSystemCursorAndOthersTheArrow)
{
    // Shapes 0 to 13 each have their own system cursor. 14, 99 and -1 get the arrow.
    const struct {
        int shape;
        LPCWSTR cursor;
    } rows[] = {
        {0, IDC_ARROW},     {1, IDC_IBEAM},   {2, IDC_WAIT},     {3, IDC_CROSS},       {4, IDC_UPARROW},
        {5, IDC_SIZENWSE},  {6, IDC_SIZENESW}, {7, IDC_SIZEWE},  {8, IDC_SIZENS},      {9, IDC_SIZEALL},
        {10, IDC_NO},       {11, IDC_HAND},   {12, IDC_APPSTARTING}, {13, IDC_HELP},   {14, IDC_ARROW},
        {99, IDC_ARROW},    {-1, IDC_ARROW},
    };
    for (const auto& r : rows)
        EXPECT_EQ(SystemCursorOfShape(r.shape), r.cursor) << r.shape;
}

}  // namespace
}  // namespace ikit::igfx::testing

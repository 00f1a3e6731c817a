// Clipboard text and file paths through the real clipboard, owned by a
// window of the test.
#include <gtest/gtest.h>

#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <string>

#include "framework/heap_string.h"
#include "graphics/platform/clipboard.h"
#include "test_window.h"

namespace ikit::igfx::testing {
namespace {

// Each test gets a fresh window to own the clipboard; owner is declared before window so that it
// already exists when window reads its handle.
class Clipboard : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(window, nullptr); }

    TestWindow owner;
    HWND window = owner.Get();
};

TEST_F(Clipboard, TextMakesTheRoundTripAndTheWindowOwnsIt)
{
    // Given as UTF-8 bytes; the wide text compared below is what a UTF-16 reader must see.
    const char* text = "Gr\xc3\xbc\xc3\x9f" "e 1.5";
    ASSERT_TRUE(SetClipboardText(window, text));
    EXPECT_EQ(GetClipboardOwner(), window);
    HeapString read;
    ASSERT_TRUE(GetClipboardText(read));
    EXPECT_STREQ(read.Get(), text);

    // Another program reading it sees the same characters.
    ASSERT_TRUE(OpenClipboard(nullptr));
    const auto* wide = static_cast<const wchar_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT)));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(std::wstring(wide), L"Gr\u00fc\u00dfe 1.5");
    GlobalUnlock(GetClipboardData(CF_UNICODETEXT));
    CloseClipboard();
}

TEST_F(Clipboard, AnEmptyTextEmptiesIt)
{
    ASSERT_TRUE(SetClipboardText(window, "before"));
    // Setting an empty text still succeeds; a read afterwards fails and clears the string instead
    // of leaving stale text.
    EXPECT_TRUE(SetClipboardText(window, ""));
    HeapString read("stale");
    EXPECT_FALSE(GetClipboardText(read));
    EXPECT_STREQ(read.Get(), "");
}

TEST_F(Clipboard, AFilePathIsAShellFileList)
{
    const char* path = "C:\\M\xc3\xbcsik\\loop.wav";
    ASSERT_TRUE(SetClipboardFilePath(window, path));
    EXPECT_EQ(GetClipboardOwner(), window);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(CF_HDROP);
    ASSERT_NE(data, nullptr);
    const auto* bytes = static_cast<const unsigned char*>(GlobalLock(data));
    ASSERT_NE(bytes, nullptr);
    DROPFILES header;
    std::memcpy(&header, bytes, sizeof(header));
    // The file list follows the 20-byte DROPFILES header, whose wide flag says that the list holds
    // UTF-16 names.
    EXPECT_EQ(header.pFiles, 20u);
    EXPECT_EQ(header.pt.x, 0);
    EXPECT_EQ(header.pt.y, 0);
    EXPECT_EQ(header.fNC, TRUE);
    EXPECT_EQ(header.fWide, TRUE);
    const std::wstring expected = L"C:\\M\u00fcsik\\loop.wav";
    // The path, its terminator and the list's closing zero.
    ASSERT_GE(GlobalSize(data), 20 + 2 * (expected.size() + 2));
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(bytes + 20)), expected);
    // Index size + 1 lies past the path's own terminator, where a second zero ends the list.
    EXPECT_EQ(reinterpret_cast<const wchar_t*>(bytes + 20)[expected.size() + 1], 0);
    GlobalUnlock(data);

    auto drop = static_cast<HDROP>(data);
    // An index of 0xFFFFFFFF asks for the number of files, here one.
    EXPECT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 1u);
    wchar_t file[MAX_PATH] = {};
    ASSERT_GT(DragQueryFileW(drop, 0, file, MAX_PATH), 0u);
    EXPECT_EQ(std::wstring(file), expected);
    CloseClipboard();
}

}  // namespace
}  // namespace ikit::igfx::testing

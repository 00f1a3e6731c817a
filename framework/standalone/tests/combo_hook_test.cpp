/*
 * Tests HookComboBoxUtf8: after hooking, narrow messages to a combo box take and return UTF-8
 * bytes, while the control itself stores wide characters. The original window procedures are kept
 * in the window properties "UTF8OldProc" and "UTF8OldProcW", and the tests call the latter
 * directly to see what the control really holds. Each fixture test runs for both the
 * drop-down-list and drop-down styles. A separate test checks that the edit field of a drop-down
 * combo is hooked too.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "framework/standalone/win_utf8.h"

namespace ikit {
namespace {

const char kCyrillic[] = "\xD0\x94\xD0\xB8\xD0\xBD\xD0\xB0\xD0\xBC\xD0\xB8\xD0\xBA\xD0\xB8";
const char kCyrillicUpper[] = "\xD0\x94\xD0\x98\xD0\x9D\xD0\x90\xD0\x9C\xD0\x98\xD0\x9A\xD0\x98";

class ComboHookTest : public ::testing::TestWithParam<DWORD> {
protected:
    void SetUp() override
    {
        // WS_POPUP lets the combo exist without a parent window, and CBS_HASSTRINGS makes it keep
        // the strings so they can be read back.
        combo_ = CreateWindowExW(0, L"COMBOBOX", L"", WS_POPUP | CBS_HASSTRINGS | GetParam(), 0, 0, 200, 200,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(combo_, nullptr);
        HookComboBoxUtf8(combo_);
    }
    void TearDown() override { DestroyWindow(combo_); }

    LRESULT Add(const char* text) { return SendMessageA(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); }

    // Asks for the length first and allows one more byte for the terminator. It then trims the
    // string to the byte count CB_GETLBTEXT returns.
    std::string Entry(int index)
    {
        const LRESULT bound = SendMessageA(combo_, CB_GETLBTEXTLEN, index, 0);
        std::string text(static_cast<size_t>(bound) + 1, '\0');
        const LRESULT bytes = SendMessageA(combo_, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<size_t>(bytes));
        return text;
    }

    HWND combo_ = nullptr;
};

TEST_P(ComboHookTest, Utf8EntriesComeBackByteForByte)
{
    const char* entries[] = {"off", "\xC3\xA9", kCyrillic, "Out: default"};
    for (const char* entry : entries)
        Add(entry);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Entry(i), entries[i]) << i;

    // The control itself holds the real characters.
    wchar_t wide[32] = {};
    // Calling the saved wide procedure bypasses the hook, so the text comes back as the control
    // stores it.
    CallWindowProcW(reinterpret_cast<WNDPROC>(GetPropA(combo_, "UTF8OldProcW")), combo_, CB_GETLBTEXT, 2,
                    reinterpret_cast<LPARAM>(wide));
    EXPECT_EQ(std::wstring(wide), L"\x0414\x0438\x043D\x0430\x043C\x0438\x043A\x0438");
}

TEST_P(ComboHookTest, LengthIsABoundOnTheUtf8Bytes)
{
    Add("\xD0\x94\xD0\xB8\xD0\xBD\xD0\xB0\xD0\xBC");  // five units
    // The reported length only needs to be large enough for the UTF-8 bytes, not exact; index 5
    // does not exist, so CB_ERR is returned.
    EXPECT_EQ(SendMessageA(combo_, CB_GETLBTEXTLEN, 0, 0), 52);
    EXPECT_EQ(SendMessageA(combo_, CB_GETLBTEXTLEN, 5, 0), CB_ERR);
}

TEST_P(ComboHookTest, ExactSearchIgnoresLetterCase)
{
    Add("off");
    Add(kCyrillic);
    // A start index of -1 searches the whole list; a match ignores letter case in UTF-8 text as
    // well as ASCII, and "on" matches nothing.
    EXPECT_EQ(SendMessageA(combo_, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(kCyrillicUpper)),
              1);
    EXPECT_EQ(SendMessageA(combo_, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("OFF")), 0);
    EXPECT_EQ(SendMessageA(combo_, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("on")), CB_ERR);
}

TEST_P(ComboHookTest, DestroyingTheComboRemovesTheHook)
{
    EXPECT_NE(GetPropA(combo_, "UTF8OldProc"), nullptr);
    const LONG_PTR hooked = GetWindowLongPtrA(combo_, GWLP_WNDPROC);
    EXPECT_EQ(hooked, reinterpret_cast<LONG_PTR>(&ComboBoxUtf8Proc));
    // WM_NCDESTROY is sent instead of destroying the window, so the properties and window
    // procedure can still be inspected afterwards; TearDown then destroys the window.
    SendMessageA(combo_, WM_NCDESTROY, 0, 0);  // what destruction sends last
    EXPECT_EQ(GetPropA(combo_, "UTF8OldProc"), nullptr);
    EXPECT_EQ(GetPropA(combo_, "UTF8OldProcW"), nullptr);
    EXPECT_NE(GetWindowLongPtrA(combo_, GWLP_WNDPROC), hooked);
}

INSTANTIATE_TEST_SUITE_P(Styles, ComboHookTest, ::testing::Values(CBS_DROPDOWNLIST, CBS_DROPDOWN));

TEST(ComboHookEditTest, TheEditFieldShowsTheSelectedEntrysOwnText)
{
    HWND combo = CreateWindowExW(0, L"COMBOBOX", L"", WS_POPUP | CBS_HASSTRINGS | CBS_DROPDOWN, 0, 0, 200, 200,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(combo, nullptr);
    HookComboBoxUtf8(combo);
    // Only a drop-down style has an Edit child, and hooking the combo also hooks that child.
    HWND edit = FindWindowExA(combo, nullptr, "Edit", nullptr);
    ASSERT_NE(edit, nullptr);
    EXPECT_NE(GetPropA(edit, "UTF8OldProc"), nullptr);
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kCyrillic));
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    // Read past the hook: through the narrow view the text would come back in the code page.
    wchar_t shown[32] = {};
    CallWindowProcW(reinterpret_cast<WNDPROC>(GetPropA(edit, "UTF8OldProcW")), edit, WM_GETTEXT, 32,
                    reinterpret_cast<LPARAM>(shown));
    EXPECT_EQ(std::wstring(shown), L"\x0414\x0438\x043D\x0430\x043C\x0438\x043A\x0438");
    DestroyWindow(combo);
}

}  // namespace
}  // namespace ikit

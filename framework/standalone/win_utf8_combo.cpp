// Combo-box hooks: narrow messages carry UTF-8 text, the control keeps UTF-16.
// The hooked procedures run on the thread that owns the window.
#include <windows.h>

#include <cstdlib>
#include <vector>

#include "framework/standalone/win_utf8.h"
#include "framework/standalone/wide_text.h"
#include "framework/utf8.h"

namespace ikit {

namespace {

constexpr char kOldProc[] = "UTF8OldProc";
constexpr char kOldProcW[] = "UTF8OldProcW";
constexpr UINT kListBoxBit = 0x8000;  // list-box reads are taken only with this bit
constexpr int kStackUnits = 1000;
constexpr int kStackBytes = 1024;

WNDPROC NarrowProc(HWND window)
{
    return reinterpret_cast<WNDPROC>(GetPropA(window, kOldProc));
}

WNDPROC WideProc(HWND window)
{
    WNDPROC wide = reinterpret_cast<WNDPROC>(GetPropA(window, kOldProcW));
    return wide ? wide : NarrowProc(window);
}

void Hook(HWND window, WNDPROC proc)
{
    if (!window || GetPropA(window, kOldProc))
        return;
    SetPropA(window, kOldProcW, reinterpret_cast<HANDLE>(GetWindowLongPtrW(window, GWLP_WNDPROC)));
    const LONG_PTR old = SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
    SetPropA(window, kOldProc, reinterpret_cast<HANDLE>(old));
}

LRESULT Unhook(HWND window, WNDPROC old, UINT message, WPARAM wParam, LPARAM lParam)
{
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    RemovePropA(window, kOldProc);
    RemovePropA(window, kOldProcW);
    return CallWindowProcA(old, window, message, wParam, lParam);
}

bool TakesText(UINT message)
{
    switch (message) {
    case CB_ADDSTRING:
    case CB_INSERTSTRING:
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
        return true;
    default:
        return false;
    }
}

// The text message with its UTF-8 text as UTF-16; false when it is not taken for UTF-8.
bool PassTextWide(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    const char* text = reinterpret_cast<const char*>(lParam);
    if (!text || CheckUtf8(text) == 0)
        return false;
    wchar_t stack[kStackUnits + 24];
    wchar_t* wide = Utf8ToWideIfLikely(text, stack, sizeof(stack), 0);
    if (!wide)
        return false;
    result = CallWindowProcW(WideProc(window), window, message, wParam, reinterpret_cast<LPARAM>(wide));
    if (wide != stack)
        std::free(wide);
    return true;
}

// Reads an entry through the wide view and gives it as UTF-8; false when there is none.
bool ReadEntryUtf8(HWND window, UINT readMessage, UINT lengthMessage, WPARAM index, char* out, LRESULT& result)
{
    const WNDPROC wide = WideProc(window);
    const LRESULT length = CallWindowProcW(wide, window, lengthMessage, index, 0);
    if (length < 0)
        return false;
    wchar_t stack[kStackUnits];
    std::vector<wchar_t> heap;
    wchar_t* units = stack;
    if (length + 1 > kStackUnits) {
        heap.resize(static_cast<size_t>(length) + 1);
        units = heap.data();
    }
    units[0] = 0;
    CallWindowProcW(wide, window, readMessage, index, reinterpret_cast<LPARAM>(units));
    units[length] = 0;
    const int room = static_cast<int>(length) * 4 + 32;
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, units, -1, out, room, nullptr, nullptr);
    result = bytes > 0 ? bytes - 1 : 0;
    if (bytes <= 0)
        out[0] = 0;
    return true;
}

// The selected entry's UTF-8 text as the hooked combo gives it; empty when none.
std::vector<char> SelectedEntryUtf8(HWND combo)
{
    const LRESULT selected = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (selected < 0)
        return {};
    const LRESULT bound = SendMessageA(combo, CB_GETLBTEXTLEN, selected, 0);
    if (bound < 0)
        return {};
    std::vector<char> text(static_cast<size_t>(bound < kStackBytes ? kStackBytes : bound + 1), '\0');
    SendMessageA(combo, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(text.data()));
    return text;
}

}  // namespace

void HookComboBoxUtf8(HWND combo)
{
    if (!combo)
        return;
    Hook(combo, ComboBoxUtf8Proc);
    // Drop-down lists have no edit field.
    if (HWND edit = FindWindowExA(combo, nullptr, "Edit", nullptr))
        Hook(edit, EditUtf8Proc);
}

LRESULT CALLBACK ComboBoxUtf8Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC old = NarrowProc(window);
    if (!old)
        return 0;
    LRESULT result = 0;
    if (message == WM_NCDESTROY)
        return Unhook(window, old, message, wParam, lParam);
    if (TakesText(message) && PassTextWide(window, message, wParam, lParam, result))
        return result;
    if (message == CB_GETLBTEXT || message == (LB_GETTEXT | kListBoxBit)) {
        const UINT read = message & ~kListBoxBit;
        const UINT length = message == CB_GETLBTEXT ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
        if (lParam && ReadEntryUtf8(window, read, length, wParam, reinterpret_cast<char*>(lParam), result))
            return result;
    }
    if (message == CB_GETLBTEXTLEN || message == (LB_GETTEXTLEN | kListBoxBit)) {
        const LRESULT units = CallWindowProcW(WideProc(window), window, message & ~kListBoxBit, wParam, lParam);
        // A bound on the UTF-8 bytes; an error stays an error.
        return units < 0 ? units : units * 4 + 32;
    }
    return CallWindowProcA(old, window, message, wParam, lParam);
}

LRESULT CALLBACK EditUtf8Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC old = NarrowProc(window);
    if (!old)
        return 0;
    if (message == WM_NCDESTROY)
        return Unhook(window, old, message, wParam, lParam);
    const char* text = reinterpret_cast<const char*>(lParam);
    if (message == WM_SETTEXT && text && text[0]) {
        // The combo puts the ANSI form of its entry here: show the entry's own text.
        const std::vector<char> entry = SelectedEntryUtf8(GetParent(window));
        TypedBuffer<wchar_t> wide(4096);
        if (!entry.empty() && CheckUtf8(entry.data()) == 1 && Utf8MatchesAnsiText(entry.data(), text) &&
            StrictUtf8ToWide(entry.data(), wide))
            return CallWindowProcW(WideProc(window), window, message, wParam, reinterpret_cast<LPARAM>(wide.Get()));
    }
    return CallWindowProcA(old, window, message, wParam, lParam);
}

}  // namespace ikit

/*
 * Finds a top-level window to own message boxes and shows UTF-8 text in one. With a host window,
 * the owner is its outermost parent, and that window's class name is handed back to the caller.
 * Without a host window, the remembered name is matched against this process's top-level windows
 * through EnumWindows and the callback below.
 */
#include "graphics/platform/message_box.h"

#include <cstring>

#include "framework/utf8.h"
#include "graphics/platform/platform_ui_table.h"

namespace ikit::igfx {

namespace {

constexpr int kClassNameUnits = 128;

void ClassNameOf(HWND window, HeapString& name)
{
    // Zero-filled, so a failing GetClassNameW leaves an empty name; longer class names are cut to
    // 127 units.
    wchar_t wide[kClassNameUnits] = {};
    GetClassNameW(window, wide, kClassNameUnits);
    WideToUtf8(wide, name);
}

}  // namespace

HWND FindMessageBoxOwner(HWND hostWindow, HeapString& className, DWORD& processId)
{
    if (hostWindow) {
        HWND top = hostWindow;
        while (HWND parent = GetParent(top))
            top = parent;
        ClassNameOf(top, className);
        return top;
    }
    if (className.Length() == 0)
        return nullptr;
    processId = GetCurrentProcessId();
    TopLevelWindowSearch search{processId, className.Get(), nullptr};
    EnumWindows(FindTopLevelWindowProc, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

BOOL CALLBACK FindTopLevelWindowProc(HWND window, LPARAM lParam)
{
    auto* search = reinterpret_cast<TopLevelWindowSearch*>(lParam);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    // Returning TRUE moves EnumWindows on to the next window; returning FALSE below stops it at
    // the first match.
    if (processId != search->processId)
        return TRUE;
    HeapString name;
    ClassNameOf(window, name);
    if (std::strcmp(name.Get(), search->className) != 0)
        return TRUE;
    search->found = window;
    return FALSE;
}

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    const TypedBuffer<wchar_t> wideText = Utf8ToWide(text);
    const TypedBuffer<wchar_t> wideCaption = Utf8ToWide(caption);
    return PlatformUi().messageBox(owner, wideText.Get(), wideCaption.Get(), type);
}

}  // namespace ikit::igfx

#pragma once
// The Windows calls that show modal UI or launch other programs, reached
// through one replaceable table so that tests can answer them without a
// person at the screen. Process-wide; UI thread.

#include <windows.h>

#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

namespace ikit::igfx {

struct PlatformUiFunctions {
    int(WINAPI* messageBox)(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
    BOOL(WINAPI* getOpenFileName)(LPOPENFILENAMEW dialog);
    BOOL(WINAPI* getSaveFileName)(LPOPENFILENAMEW dialog);
    BOOL(WINAPI* chooseColour)(LPCHOOSECOLORW dialog);
    PIDLIST_ABSOLUTE(WINAPI* browseForFolder)(LPBROWSEINFOW dialog);
    HINSTANCE(WINAPI* shellExecute)(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters,
                                    LPCWSTR directory, INT show);
    BOOL(WINAPI* internetConnected)(LPDWORD flags, DWORD reserved);
};

// The system's own functions.
PlatformUiFunctions SystemPlatformUi();
// The table in use (the system's until replaced).
const PlatformUiFunctions& PlatformUi();
// Puts a table in place and returns the one it replaced.
PlatformUiFunctions ReplacePlatformUi(const PlatformUiFunctions& functions);

}  // namespace ikit::igfx

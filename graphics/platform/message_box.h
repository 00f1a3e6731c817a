#pragma once
// Message boxes owned by the process's top-level window around the editor,
// and the search that finds that window again by its class name. The box
// goes through the platform UI table. UI thread.

#include <windows.h>

#include "framework/heap_string.h"

namespace ikit::igfx {

// The owner of message boxes, looked for while none is known: the top-most
// parent of the host's window when there is one (its class name is then
// remembered), else this process's first top-level window of the remembered
// class (processId is set for that search). Null when none is found.
HWND FindMessageBoxOwner(HWND hostWindow, HeapString& className, DWORD& processId);

// EnumWindows callback of that search: lParam points to a TopLevelWindowSearch;
// the first match is kept and ends the enumeration.
struct TopLevelWindowSearch {
    DWORD processId;
    const char* className;
    HWND found;
};
BOOL CALLBACK FindTopLevelWindowProc(HWND window, LPARAM lParam);

// MessageBoxW with UTF-8 texts; its result.
int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type);

}  // namespace ikit::igfx

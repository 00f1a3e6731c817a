// The standalone program's main window (dialog 40001) and the program-wide
// values it shares with WinMain. GUI thread.
#pragma once

#include <windows.h>

namespace ikit {

// The program's instance handle, kept by WinMain.
extern HINSTANCE gInstance;

INT_PTR CALLBACK MainDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace ikit

// Screenshots of the program's windows. GUI thread.
#pragma once

#include <windows.h>

namespace ikit {

// Writes the window's client area as an opaque RGBA PNG file at the UTF-8 path;
// false when nothing was written.
bool SaveWindowScreenshot(HWND window, const char* path);

}  // namespace ikit

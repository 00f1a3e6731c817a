#pragma once
// Clipboard text and file paths in UTF-8. Writing needs a window of this
// process as the clipboard's owner: Windows refuses data opened without one.
// UI thread.

#include <windows.h>

#include "framework/heap_string.h"

namespace ikit::igfx {

// The clipboard's Unicode text; false (and "") when there is none or it
// cannot be read.
bool GetClipboardText(HeapString& text);
// Replaces the clipboard's content; an empty text leaves it empty (true).
bool SetClipboardText(HWND owner, const char* text);
// Puts one path on the clipboard as a file list, as the shell's copy does.
bool SetClipboardFilePath(HWND owner, const char* path);

}  // namespace ikit::igfx

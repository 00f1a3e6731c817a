#pragma once
// Opening a URL with the system's default handler and showing a path in the
// file explorer; both launches go through the platform UI table. UI thread.

#include <windows.h>

#include "framework/heap_buffer.h"

namespace ikit::igfx {

// Asks first when a confirmation text is given (any answer but yes stops);
// opens the URL only when the system reports an internet connection. An
// error text, when given, is shown for a missing connection or a failed
// launch. The message boxes belong to the owner window (may be null).
bool OpenUrlInBrowser(HWND owner, const char* url, const char* title, const char* confirmation,
                      const char* errorText);

// The explorer's parameters for a path: `/select,"<path>"` to select it in its
// folder, else `"<path>"`. Backslashes before the closing quote are doubled so
// that they stay part of the path.
TypedBuffer<wchar_t> MakeRevealParameters(const char* path, bool select);

// Shows the path (selected in its folder when asked) in the explorer; false
// for an empty path or when it cannot be launched.
bool RevealPathInShell(const char* path, bool select);

}  // namespace ikit::igfx

#pragma once
// The process-wide caches of the window layer's fonts, keyed by (font id, 1.0):
// the platform-font cache keeps a font handle per id for the platform text
// entry, the installed-font cache keeps each font added to the process from
// memory. Both count the live window-layer objects and are emptied when the
// last goes. Any thread under each cache's re-entrant lock; when both are held
// the installed-font lock is taken first.

#include <windows.h>

#include "graphics/shared_resource_cache.h"

namespace ikit::igfx {

// Owns one font handle.
struct WindowsFontHolder {
  explicit WindowsFontHolder(HFONT f) : font(f) {}
  ~WindowsFontHolder() { DeleteObject(font); }
  WindowsFontHolder(const WindowsFontHolder&) = delete;
  WindowsFontHolder& operator=(const WindowsFontHolder&) = delete;
  HFONT font;
};

// Owns one font added to the process from memory.
struct InstalledFontHolder {
  explicit InstalledFontHolder(HANDLE h) : handle(h) {}
  ~InstalledFontHolder() { RemoveFontMemResourceEx(handle); }
  InstalledFontHolder(const InstalledFontHolder&) = delete;
  InstalledFontHolder& operator=(const InstalledFontHolder&) = delete;
  HANDLE handle;
};

SharedResourceCache<WindowsFontHolder>& WindowsFontCache();
SharedResourceCache<InstalledFontHolder>& InstalledFontCache();

// Delete every font handle / remove every memory font, the last first. The
// caller holds the cache's lock.
void ClearWindowsFontCache();
void ClearInstalledFontCache();

// Counts one window-layer object in (or out of) both caches; the last one out
// empties them.
void CountPlatformFontUser();
void UncountPlatformFontUser();

}  // namespace ikit::igfx

/*
 * Holds the two font caches as module-level objects and keeps a shared user count on them.
 * Counting in or out takes both locks, installed-font first. The last user out empties each cache
 * while its lock is still held, as the clear functions require.
 */
#include "graphics/platform/platform_font_caches.h"

namespace ikit::igfx {

namespace {
// Made when the module loads, destroyed when it unloads.
SharedResourceCache<WindowsFontHolder> gWindowsFontCache;
SharedResourceCache<InstalledFontHolder> gInstalledFontCache;
}  // namespace

SharedResourceCache<WindowsFontHolder>& WindowsFontCache() { return gWindowsFontCache; }
SharedResourceCache<InstalledFontHolder>& InstalledFontCache() { return gInstalledFontCache; }

void ClearWindowsFontCache() { gWindowsFontCache.Clear(); }
void ClearInstalledFontCache() { gInstalledFontCache.Clear(); }

void CountPlatformFontUser()
{
  ScopedLock installed(gInstalledFontCache.lock);
  ScopedLock windows(gWindowsFontCache.lock);
  ++gInstalledFontCache.instanceCount;
  ++gWindowsFontCache.instanceCount;
}

void UncountPlatformFontUser()
{
  ScopedLock installed(gInstalledFontCache.lock);
  ScopedLock windows(gWindowsFontCache.lock);
  if (--gInstalledFontCache.instanceCount == 0) ClearInstalledFontCache();
  if (--gWindowsFontCache.instanceCount == 0) ClearWindowsFontCache();
}

}  // namespace ikit::igfx

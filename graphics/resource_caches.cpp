/*
 * Holds the two process-wide caches and counts graphics objects into both; the last one destroyed
 * empties them.
 */
#include "graphics/resource_caches.h"

#include <nanosvg.h>

namespace ikit::igfx {

namespace {
// Made when the module loads, destroyed when it unloads.
SharedResourceCache<APIBitmap> gBitmapCache;
SharedResourceCache<SvgHolder> gSvgCache;
}  // namespace

SvgHolder::~SvgHolder() { nsvgDelete(image); }

SharedResourceCache<APIBitmap>& BitmapCache() { return gBitmapCache; }
SharedResourceCache<SvgHolder>& SvgCache() { return gSvgCache; }

ResourceCacheUser::ResourceCacheUser()
{
  // Bitmap lock first, as everywhere both are held.
  ScopedLock bitmaps(gBitmapCache.lock);
  ScopedLock svgs(gSvgCache.lock);
  ++gBitmapCache.instanceCount;
  ++gSvgCache.instanceCount;
}

ResourceCacheUser::~ResourceCacheUser()
{
  ScopedLock bitmaps(gBitmapCache.lock);
  // Post-decrement: only the user that finds 1 clears.
  if (gBitmapCache.instanceCount-- == 1) gBitmapCache.Clear();
  ScopedLock svgs(gSvgCache.lock);
  if (gSvgCache.instanceCount-- == 1) gSvgCache.Clear();
}

}  // namespace ikit::igfx

#pragma once
// The two process-wide caches shared by every graphics object of the process:
// loaded bitmaps by name and scale, and parsed SVG images by name (at scale 1).
// Any thread, under the cache's lock; where both are held, the bitmap cache's
// lock is taken first.

#include "graphics/resource_handles.h"
#include "graphics/shared_resource_cache.h"

namespace ikit::igfx {

// Owns one parsed SVG image and frees it with the parser.
struct SvgHolder {
  explicit SvgHolder(NSVGimage* image) : image(image) {}
  ~SvgHolder();
  SvgHolder(const SvgHolder&) = delete;
  SvgHolder& operator=(const SvgHolder&) = delete;

  NSVGimage* image;
};

SharedResourceCache<APIBitmap>& BitmapCache();
SharedResourceCache<SvgHolder>& SvgCache();

// Counts its owner, a graphics object, into both caches for the owner's
// lifetime; the last one destroyed empties both.
class ResourceCacheUser {
public:
  ResourceCacheUser();
  ~ResourceCacheUser();
  ResourceCacheUser(const ResourceCacheUser&) = delete;
  ResourceCacheUser& operator=(const ResourceCacheUser&) = delete;
};

}  // namespace ikit::igfx

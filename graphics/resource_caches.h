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

// A graphics object counts itself into both caches when it is made...
void AttachToResourceCaches();
// ...and out when it is destroyed; the last one out empties both.
void DetachFromResourceCaches();

}  // namespace ikit::igfx

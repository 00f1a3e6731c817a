// Bitmaps decoded by the renderer from files, module resources and memory,
// kept in this object's own cache by name and scale.
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>

#include "framework/resources.h"
#include "graphics/drawing/igfx_vector.h"
#include "graphics/resource_names.h"
#include "graphics/scoped_gl_context.h"
#include "graphics/vector/vg_context.h"

namespace ikit::igfx {

bool IGfxVector::IsBitmapExtSupported(const char* extension)
{
  if (!extension) return false;
  constexpr size_t kMaxLength = 32;
  char lower[kMaxLength];
  size_t length = 0;
  for (; extension[length]; ++length) {
    if (length + 1 >= kMaxLength) return false;
    lower[length] = static_cast<char>(std::tolower(static_cast<unsigned char>(extension[length])));
  }
  lower[length] = '\0';
  return std::strstr(lower, "png") || std::strstr(lower, "jpg") || std::strstr(lower, "jpeg");
}

APIBitmap* IGfxVector::LoadApiBitmap(const char* path, int scale, int location, const char* extension)
{
  int image = 0;
  if (ctx_ && location == 2) {
    int size = 0;
    const void* bytes =
        LoadModuleResource(path, extension, &size, static_cast<HMODULE>(GetPlatformModuleHandle()));
    if (bytes && size > 0) {
      // Without a context nothing is loaded or cached: a later call loads it.
      const ScopedGLContext gl(*this);
      if (!gl.Current()) return nullptr;
      image = VgCreateImageMem(ctx_, 0, static_cast<const uint8_t*>(bytes), size);
    }
  } else if (ctx_ && location == 1) {
    const ScopedGLContext gl(*this);
    if (!gl.Current()) return nullptr;
    image = VgCreateImageFile(ctx_, path, 0);
  }
  // An image that could not be decoded gives a bitmap of image 0 and size 0 x 0.
  return new (std::nothrow) Bitmap(ctx_, image, static_cast<float>(scale));
}

APIBitmap* IGfxVector::LoadApiBitmapFromData(const char* name, const void* data, int size, int scale)
{
  ScopedLock lock(bitmapCache_.lock);
  if (APIBitmap* cached = bitmapCache_.Find(name, scale)) return cached;
  int image = 0;
  if (ctx_ && data && size > 0) {
    const ScopedGLContext gl(*this);
    if (!gl.Current()) return nullptr;
    image = VgCreateImageMem(ctx_, 0, static_cast<const uint8_t*>(data), size);
  }
  auto* bitmap = new (std::nothrow) Bitmap(ctx_, image, static_cast<float>(scale));
  if (bitmap && !bitmapCache_.Add(bitmap, name, scale)) {
    delete bitmap;
    return nullptr;
  }
  return bitmap;
}

BitmapHandle IGfxVector::LoadBitmap(const char* name, int frames, bool framesHorizontal, int targetScale)
{
  if (targetScale == 0) targetScale = static_cast<int>(std::ceil(screenScale_));
  ScopedLock lock(bitmapCache_.lock);
  APIBitmap* bitmap = bitmapCache_.Find(name, targetScale);
  if (!bitmap) {
    const char* extension = BitmapExtension(name);
    if (!IsBitmapExtSupported(extension)) return {};
    HeapString path;
    int sourceScale = 0;
    const int location = FindScaledImageResource(name, extension, path, targetScale, sourceScale);
    if (location == 0) return {};
    // An image found only at another scale is used at that scale, not re-rendered.
    if (sourceScale != targetScale) bitmap = bitmapCache_.Find(name, sourceScale);
    if (!bitmap) {
      std::unique_ptr<APIBitmap> loaded(LoadApiBitmap(path.Get(), sourceScale, location, extension));
      if (!loaded || !bitmapCache_.Add(loaded.get(), name, sourceScale)) return {};
      bitmap = loaded.release();
    }
  }
  return BitmapHandle(bitmap, name, frames, framesHorizontal);
}

BitmapHandle IGfxVector::LoadBitmapFromData(const char* name, const void* data, int size, int frames,
                                            bool framesHorizontal, int /*targetScale*/)
{
  // The cache keeps the bitmap: it is neither handed over nor re-rendered at
  // another scale, which would leave the cache holding a destroyed bitmap.
  if (!IsBitmapExtSupported(BitmapExtension(name))) return {};
  APIBitmap* bitmap = LoadApiBitmapFromData(name, data, size, 1);
  return bitmap ? BitmapHandle(bitmap, name, frames, framesHorizontal) : BitmapHandle();
}

}  // namespace ikit::igfx

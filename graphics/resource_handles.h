#pragma once
// Bitmaps, fonts and SVG images as the graphics object hands them out. The handles
// are plain values copied on the UI thread; what they point at belongs to the
// process-wide caches (graphics/resource_caches.h) or to an offscreen layer.

#include <windows.h>

#include <cstdint>

#include "framework/heap_string.h"

// windows.h maps LoadBitmap onto its own function; the graphics object has one of
// that name, and every file must see the same.
#undef LoadBitmap

struct NSVGimage;

namespace ikit::igfx {

// A bitmap as the drawing backend made it; backends derive their own and are
// destroyed through this base.
class APIBitmap {
public:
  APIBitmap(int imageId, int width, int height, float scale, float drawScale)
    : mImageId(imageId), mWidth(width), mHeight(height), mScale(scale), mDrawScale(drawScale) {}
  virtual ~APIBitmap() = default;
  APIBitmap(const APIBitmap&) = delete;
  APIBitmap& operator=(const APIBitmap&) = delete;

  int ImageId() const { return mImageId; }  // the renderer's image, 0 for none
  int Width() const { return mWidth; }      // device pixels
  int Height() const { return mHeight; }
  float Scale() const { return mScale; }          // device pixels per logical pixel of the source
  float DrawScale() const { return mDrawScale; }  // 1 for loaded images, the editor's for layers

private:
  int32_t mImageId;
  int32_t mWidth;
  int32_t mHeight;
  float mScale;
  float mDrawScale;
};

// A bitmap with its logical size and frame layout; empty when bitmap is null.
struct BitmapHandle {
  BitmapHandle() = default;
  // The logical size is the pixel size over the bitmap's scale, truncated.
  BitmapHandle(APIBitmap* bitmap, const char* name, int frameCount, bool framesHorizontal)
    : bitmap(bitmap),
      width(bitmap ? static_cast<int>(bitmap->Width() / bitmap->Scale()) : 0),
      height(bitmap ? static_cast<int>(bitmap->Height() / bitmap->Scale()) : 0),
      frameCount(frameCount),
      framesHorizontal(framesHorizontal),
      name(name) {}

  bool IsEmpty() const { return bitmap == nullptr; }

  APIBitmap* bitmap = nullptr;  // not owned
  int32_t width = 0;            // logical pixels
  int32_t height = 0;
  int32_t frameCount = 0;
  bool framesHorizontal = false;
  HeapString name;
};

// A font the window layer made from a file, a resource or memory; destroyed
// through this base once the renderer and the font caches have what they keep.
class PlatformFont {
public:
  explicit PlatformFont(bool systemFont) : mSystemFont(systemFont) {}
  virtual ~PlatformFont() = default;
  PlatformFont(const PlatformFont&) = delete;
  PlatformFont& operator=(const PlatformFont&) = delete;

  virtual void* GetFontHandle() const { return nullptr; }
  bool IsSystemFont() const { return mSystemFont; }

private:
  bool mSystemFont;
};

// A parsed SVG image; null when loading failed. The SVG cache owns the image.
struct SvgHandle {
  NSVGimage* image = nullptr;
};

}  // namespace ikit::igfx

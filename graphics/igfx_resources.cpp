// Resources by name: bitmaps at the scale asked for, SVG images and fonts,
// kept in the process-wide caches every graphics object of the process shares.

#include <nanosvg.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "framework/file_utf8.h"
#include "framework/resources.h"
#include "graphics/igfx.h"
#include "graphics/offscreen_layer.h"
#include "graphics/resource_caches.h"
#include "graphics/resource_names.h"

namespace ikit::igfx {

namespace {
// The module is what the resource lookups search for resources.
HMODULE ModuleOf(const IGfx& graphics) { return static_cast<HMODULE>(graphics.GetPlatformModuleHandle()); }

// The bitmap found or loaded for a name, at the target scale: rescaled (and the
// rescaled copy cached) when its own scale differs, else cached when it was just
// loaded. The caller holds the bitmap cache's lock.
BitmapHandle FinishBitmapLoad(IGfx& graphics, APIBitmap* bitmap, std::unique_ptr<APIBitmap> loaded, const char* name,
                              int frames, bool framesHorizontal, int target)
{
  if (!bitmap) return {};
  BitmapHandle handle(bitmap, name, frames, framesHorizontal);
  // The rescaled copy is cached, and the freshly loaded source is freed when loaded leaves scope;
  // loaded at scale 1 for target 2, only the scale-2 copy stays in the cache.
  if (bitmap->Scale() != static_cast<float>(target)) return graphics.RescaleBitmap(handle, name, target);
  // release hands ownership to the cache; a bitmap that was already cached arrives with loaded
  // empty and is not added again.
  if (loaded) graphics.CacheBitmap(BitmapHandle(loaded.release(), name, frames, framesHorizontal), name);
  return handle;
}

bool RegisterFont(IGfx& graphics, const char* fontId, std::unique_ptr<PlatformFont> font)
{
  // False when the font could not be made or the drawing API refused it; only an accepted font
  // goes into the Windows font cache.
  if (!font || !graphics.LoadApiFont(fontId, *font)) return false;
  graphics.CacheWindowsFont(fontId, *font);
  return true;
}

// The whole file, or nothing when it cannot be read completely.
void ReadWholeFile(const char* path, HeapBuffer& bytes)
{
  FILE* file = OpenFileUtf8(path, "rb");
  if (!file) return;
  if (std::fseek(file, 0, SEEK_END) == 0) {
    const long size = std::ftell(file);
    // A size of 0 or a failed ftell (-1) skips reading and leaves bytes as they were passed in.
    if (size > 0 && std::fseek(file, 0, SEEK_SET) == 0 && bytes.Resize(static_cast<int>(size))) {
      // A short read empties the buffer, so a partial file never comes back.
      if (bytes.Size() != size || std::fread(bytes.Data(), 1, size, file) != static_cast<size_t>(size)) bytes.Resize(0);
    }
  }
  std::fclose(file);
}
}  // namespace

APIBitmap* IGfx::FindCachedBitmap(const char* name, int targetScale, int& sourceScale)
{
  ScopedLock lock(BitmapCache().lock);
  // Scales are tried from the target itself, in the order NextResourceScale gives, until it yields
  // 0 or less.
  for (int scale = targetScale; scale > 0; scale = NextResourceScale(targetScale, scale)) {
    if (APIBitmap* bitmap = BitmapCache().Find(name, scale)) {
      sourceScale = scale;
      return bitmap;
    }
  }
  // A positive target that finds nothing reports source scale 0; a target of 0 or below is passed
  // through unchanged, so -1 stays -1.
  sourceScale = targetScale > 0 ? 0 : targetScale;
  return nullptr;
}

int IGfx::FindScaledImageResource(const char* name, const char* type, HeapString& path, int targetScale,
                                  int& sourceScale)
{
  HeapString wanted;
  // Each scale has its own name, built by ScaledResourceName, and the first one found wins.
  for (int scale = targetScale; scale > 0; scale = NextResourceScale(targetScale, scale)) {
    ScaledResourceName(name, scale, wanted);
    const int location = FindResourceOrFile(wanted.Get(), type, path, ModuleOf(*this));
    if (location > 0) {
      sourceScale = scale;
      return location;
    }
  }
  sourceScale = targetScale > 0 ? 0 : targetScale;
  return 0;
}

BitmapHandle IGfx::LoadBitmap(const char* name, int frames, bool framesHorizontal, int targetScale)
{
  // Scale 0 means the screen scale rounded up: a screen at 1.5 loads at 2.
  if (targetScale == 0) targetScale = static_cast<int>(std::ceil(screenScale_));
  // Held to the end; FindCachedBitmap and CacheBitmap take the same lock again while it is held
  // here.
  ScopedLock lock(BitmapCache().lock);
  if (APIBitmap* cached = BitmapCache().Find(name, targetScale))
    return BitmapHandle(cached, name, frames, framesHorizontal);
  const char* extension = BitmapExtension(name);
  if (!IsBitmapExtSupported(extension)) return {};

  HeapString path;
  int sourceScale = 0;
  const int location = FindScaledImageResource(name, extension, path, targetScale, sourceScale);
  APIBitmap* bitmap = nullptr;
  std::unique_ptr<APIBitmap> loaded;
  if (location) {
    // A file found at another scale may already be cached at that scale, which saves loading it
    // again.
    if (sourceScale != targetScale) bitmap = BitmapCache().Find(name, sourceScale);
    if (!bitmap) {
      loaded.reset(LoadApiBitmap(path.Get(), sourceScale, location, extension));
      bitmap = loaded.get();
    }
  } else {
    // No file at any scale: a bitmap cached under this name at some scale, for example one loaded
    // from data, is used instead.
    bitmap = FindCachedBitmap(name, targetScale, sourceScale);
  }
  return FinishBitmapLoad(*this, bitmap, std::move(loaded), name, frames, framesHorizontal, targetScale);
}

BitmapHandle IGfx::LoadBitmapFromData(const char* name, const void* data, int size, int frames, bool framesHorizontal,
                                      int targetScale)
{
  if (targetScale == 0) targetScale = static_cast<int>(std::ceil(screenScale_));
  ScopedLock lock(BitmapCache().lock);
  if (APIBitmap* cached = BitmapCache().Find(name, targetScale))
    return BitmapHandle(cached, name, frames, framesHorizontal);
  if (!IsBitmapExtSupported(BitmapExtension(name))) return {};

  int sourceScale = 0;
  // A copy cached at any scale is preferred over decoding the data again.
  APIBitmap* bitmap = FindCachedBitmap(name, targetScale, sourceScale);
  std::unique_ptr<APIBitmap> loaded;
  if (!bitmap) {
    // A bitmap from memory has scale 1.
    loaded.reset(LoadApiBitmapFromData(name, data, size, 1));
    bitmap = loaded.get();
  }
  return FinishBitmapLoad(*this, bitmap, std::move(loaded), name, frames, framesHorizontal, targetScale);
}

// Draws the bitmap into an offscreen layer with the screen scale set to the target and the draw
// scale to the bitmap's own; a width of 100 at draw scale 2 gives a layer 50 units wide.
BitmapHandle IGfx::RescaleBitmap(const BitmapHandle& bitmap, const char* name, int targetScale)
{
  if (!bitmap.bitmap) return {};
  const float screenScale = screenScale_;
  const float drawScale = drawScale_;
  const float bitmapDrawScale = bitmap.bitmap->DrawScale();
  // Both fields steer the offscreen layer and drawing below and are put back before returning.
  screenScale_ = static_cast<float>(targetScale);
  drawScale_ = bitmapDrawScale;

  const IRect bounds(0.0f, 0.0f, bitmap.width / bitmapDrawScale, bitmap.height / bitmapDrawScale);
  BeginOffscreenLayer(nullptr, bounds, true);
  DrawBitmapRegion(bitmap, bounds, 0, 0, nullptr);
  const std::unique_ptr<OffscreenLayer> layer = EndOffscreenLayer();
  BitmapHandle result;
  if (layer && layer->bitmap) {
    // release takes the bitmap out of the layer, so destroying the layer leaves it alive for the
    // cache.
    result = BitmapHandle(layer->bitmap.release(), name, bitmap.frameCount, bitmap.framesHorizontal);
    if (result.bitmap) CacheBitmap(result, name);
  }

  screenScale_ = screenScale;
  drawScale_ = drawScale;
  return result;
}

void IGfx::CacheBitmap(const BitmapHandle& bitmap, const char* name)
{
  if (!bitmap.bitmap) return;
  ScopedLock lock(BitmapCache().lock);
  // Should the list not grow, the bitmap stays alive uncached: handles to it stay valid.
  BitmapCache().Add(bitmap.bitmap, name, bitmap.bitmap->Scale());
}

void IGfx::UncacheBitmap(const BitmapHandle& bitmap)
{
  ScopedLock lock(BitmapCache().lock);
  // Found by pointer, so the name plays no part.
  BitmapCache().Remove(bitmap.bitmap);
}

bool IGfx::LoadFont(const char* fontId, const char* name)
{
  return RegisterFont(*this, fontId, std::unique_ptr<PlatformFont>(LoadFontFromFile(fontId, name)));
}

bool IGfx::LoadFontFromData(const char* fontId, const void* data, int size)
{
  return RegisterFont(*this, fontId, std::unique_ptr<PlatformFont>(LoadFontFromMemory(fontId, data, size)));
}

SvgHandle IGfx::LoadSvg(const char* name, const char* units, float dpi)
{
  ScopedLock lock(SvgCache().lock);
  // The same name and scale-1 key as LoadSvgFromData, so a cached image skips reading the
  // resource.
  if (const SvgHolder* holder = SvgCache().Find(name, 1.0)) return {holder->image};
  const HeapBuffer bytes = LocateImageResource(name, "svg");
  // An empty buffer means nothing was found or read.
  if (bytes.Size() == 0) return {};
  return LoadSvgFromData(name, bytes.Data(), bytes.Size(), units, dpi);
}

SvgHandle IGfx::LoadSvgFromData(const char* name, const void* data, int size, const char* units, float dpi)
{
  // A string copied with no length would read on to the first NUL.
  if (!data || size <= 0) return {};
  ScopedLock lock(SvgCache().lock);
  // SVG images are kept at scale 1; the drawing scales them.
  if (const SvgHolder* holder = SvgCache().Find(name, 1.0)) return {holder->image};

  // The parser writes into the text it reads.
  HeapString text(static_cast<const char*>(data), size);
  if (text.Length() == 0) return {};
  // The image is parsed from the copy owned by text.
  NSVGimage* image = nsvgParse(const_cast<char*>(text.Get()), units, dpi);
  if (!image) return {};
  // Text that is no SVG at all parses into an image with no size.
  if (!(image->width > 0.0f) || !(image->height > 0.0f)) {
    nsvgDelete(image);
    return {};
  }
  // When either the holder or its cache entry cannot be made, the image is freed and an empty
  // handle returned.
  auto* holder = new (std::nothrow) SvgHolder(image);
  if (!holder) {
    nsvgDelete(image);
    return {};
  }
  if (!SvgCache().Add(holder, name, 1.0)) {
    delete holder;
    return {};
  }
  // The handle refers to the image now held by the cache.
  return {image};
}

HeapBuffer IGfx::LocateImageResource(const char* name, const char* type)
{
  HeapBuffer bytes(4096);
  HeapString path;
  const HMODULE module = ModuleOf(*this);
  const int location = FindResourceOrFile(name, type, path, module);
  // Location 1 is read as a file from path, location 2 through LoadModuleResource; any other
  // leaves the buffer as constructed.
  if (location == 1) {
    ReadWholeFile(path.Get(), bytes);
  } else if (location == 2) {
    int size = 0;
    // A missing resource leaves the size alone: go by the pointer.
    const void* data = LoadModuleResource(path.Get(), type, &size, module);
    // Copied only when the buffer reached exactly the resource's size.
    if (data && size > 0 && bytes.Resize(size) && bytes.Size() == size) std::memcpy(bytes.Data(), data, size);
  }
  return bytes;
}

}  // namespace ikit::igfx

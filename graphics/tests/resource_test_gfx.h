// A recording graphics object whose backend makes stand-ins instead of decoding:
// png is the one supported extension; a bitmap from a file or resource at scale s
// is 16 x 8 logical pixels (16s x 8s device pixels), one from memory of 8 bytes or
// more is 16 x 8 at scale 1; layers get bitmaps of their pixel size; fonts load
// from any name and from memory of 8 bytes or more. Stand-ins count themselves
// while alive. Each test thread uses its own object.
#pragma once

#include "graphics/tests/recording_gfx.h"

namespace ikit::igfx::testing {

class ResourceTestGfx : public RecordingGfx {
public:
  explicit ResourceTestGfx(IGfxEditorBridge* delegate, float drawScale = 1.0f);

  // What the renderer answers when a font is handed to it.
  bool acceptFonts = true;

  bool IsBitmapExtSupported(const char* extension) override;
  APIBitmap* LoadApiBitmap(const char* path, int scale, int location, const char* extension) override;
  APIBitmap* LoadApiBitmapFromData(const char* name, const void* data, int size, int scale) override;
  APIBitmap* CreateFramebufferBitmap(int width, int height, float scale, float drawScale, bool cacheable) override;
  bool LoadApiFont(const char* fontId, const PlatformFont& font) override;
  PlatformFont* LoadFontFromFile(const char* fontId, const char* name) override;
  PlatformFont* LoadFontFromMemory(const char* fontId, const void* data, int size) override;
};

int LiveStandInBitmaps();
int LiveStandInFonts();

}  // namespace ikit::igfx::testing

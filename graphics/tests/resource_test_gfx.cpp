/*
 * Implements a backend that makes counted objects in place of real resources. Each override first
 * lets RecordingGfx log the call, then returns a StandInBitmap, a StandInFont or null, without
 * reading any data. Two atomic counters go up in those constructors and down in their destructors,
 * so a test can see whether every object made was destroyed.
 */
#include "graphics/tests/resource_test_gfx.h"

#include <atomic>
#include <cstring>

namespace ikit::igfx::testing {

namespace {
std::atomic<int> gLiveBitmaps{0};
std::atomic<int> gLiveFonts{0};

class StandInBitmap : public APIBitmap {
public:
  StandInBitmap(int width, int height, float scale, float drawScale) : APIBitmap(1, width, height, scale, drawScale)
  {
    ++gLiveBitmaps;
  }
  ~StandInBitmap() override { --gLiveBitmaps; }
};

class StandInFont : public PlatformFont {
public:
  StandInFont() : PlatformFont(false) { ++gLiveFonts; }
  ~StandInFont() override { --gLiveFonts; }
};

constexpr int kSmallestData = 8;
}  // namespace

// A count still above zero once the test's objects are gone means a bitmap or font was never
// deleted.
int LiveStandInBitmaps() { return gLiveBitmaps; }
int LiveStandInFonts() { return gLiveFonts; }

ResourceTestGfx::ResourceTestGfx(IGfxEditorBridge* delegate, float drawScale)
  : RecordingGfx(delegate, 1100, 760, 30, drawScale)
{
}

bool ResourceTestGfx::IsBitmapExtSupported(const char* extension)
{
  RecordingGfx::IsBitmapExtSupported(extension);
  // The base call only logs. The answer is a case-insensitive match, so both "PNG" and "png" pass.
  return _stricmp(extension, "png") == 0;
}

APIBitmap* ResourceTestGfx::LoadApiBitmap(const char* path, int scale, int location, const char* extension)
{
  RecordingGfx::LoadApiBitmap(path, scale, location, extension);
  // Scale 2 gives 32 x 16 device pixels at scale 2, which is 16 x 8 logical pixels.
  return new StandInBitmap(16 * scale, 8 * scale, static_cast<float>(scale), 1.0f);
}

APIBitmap* ResourceTestGfx::LoadApiBitmapFromData(const char* name, const void* data, int size, int scale)
{
  RecordingGfx::LoadApiBitmapFromData(name, data, size, scale);
  // Null data or fewer than 8 bytes gives null: size 7 fails and size 8 succeeds.
  return data && size >= kSmallestData ? new StandInBitmap(16, 8, 1.0f, 1.0f) : nullptr;
}

APIBitmap* ResourceTestGfx::CreateFramebufferBitmap(int width, int height, float scale, float drawScale,
                                                    bool cacheable)
{
  RecordingGfx::CreateFramebufferBitmap(width, height, scale, drawScale, cacheable);
  return new StandInBitmap(width, height, scale, drawScale);
}

bool ResourceTestGfx::LoadApiFont(const char* fontId, const PlatformFont& font)
{
  RecordingGfx::LoadApiFont(fontId, font);
  return acceptFonts;
}

PlatformFont* ResourceTestGfx::LoadFontFromFile(const char* fontId, const char* name)
{
  RecordingGfx::LoadFontFromFile(fontId, name);
  // Any name gives a font, even one that names no file.
  return new StandInFont;
}

PlatformFont* ResourceTestGfx::LoadFontFromMemory(const char* fontId, const void* data, int size)
{
  RecordingGfx::LoadFontFromMemory(fontId, data, size);
  return data && size >= kSmallestData ? new StandInFont : nullptr;
}

}  // namespace ikit::igfx::testing

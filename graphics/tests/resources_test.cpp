/*
 * Tests for the bitmap and SVG caches that all graphics objects share, driven through
 * ResourceTestGfx objects that report to one RecordingDelegate. They cover loading by name and
 * from data, finding and rescaling scale variants, failing loads, font loading, and reading raw
 * resource bytes. The checks look at the returned handles, at the backend calls each object
 * records (read with CallsStartingWith), at the cache counts and at the live-object counters.
 * TempFile puts real files on disk for the cases that need a file path rather than a built-in
 * resource.
 */
#include <gtest/gtest.h>

#include <nanosvg.h>
#include <process.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "graphics/resource_caches.h"
#include "graphics/tests/recording_delegate.h"
#include "graphics/tests/resource_test_gfx.h"

namespace ikit::igfx::testing {
namespace {

using Lines = std::vector<std::string>;

// A valid 40 by 20 image with one rectangle. Data loads pass it with sizeof kLogoSvg - 1 so the
// terminating zero is not counted, and the built-in LOGO.SVG resource holds exactly these bytes.
constexpr char kLogoSvg[] =
  "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'><rect width='40' height='20' fill='#2a6f97'/></svg>";

// Both caches are shared by every graphics object, so counting their items takes the cache's lock
// like any other access.
int CachedBitmaps()
{
  ScopedLock lock(BitmapCache().lock);
  return BitmapCache().items.Count();
}

int CachedSvgs()
{
  ScopedLock lock(SvgCache().lock);
  return SvgCache().items.Count();
}

// A file in a folder of its own under the temporary folder, removed afterwards.
// The folder is per process: both flavours' test programs run side by side in
// one wine session and would otherwise share (and lock) the same files.
struct TempFile {
  // The ofstream is a temporary, so it is closed and flushed at the end of the statement, before
  // any test reads the file.
  TempFile(const char* name, const std::string& bytes)
    : folder(std::filesystem::temp_directory_path() / ("quillorn-resource-test-" + std::to_string(_getpid()))),
      path(folder / name)
  {
    std::filesystem::create_directories(folder);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // The error_code overloads keep the destructor from throwing when the file is already gone or
  // the folder cannot be removed.
  ~TempFile()
  {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    std::filesystem::remove(folder, ignored);  // only once it is empty
  }
  // The full path is passed to the loaders as the resource name, so cache entries for these files
  // are keyed by that path.
  std::string Name() const { return path.string(); }

  std::filesystem::path folder;
  std::filesystem::path path;
};

// The delegate is declared before gfx, so it is destroyed after it and outlives the pointer that
// gfx holds to it.
struct ResourceFixture {
  RecordingDelegate delegate;
  std::unique_ptr<ResourceTestGfx> gfx = std::make_unique<ResourceTestGfx>(&delegate);
};

// Once a name is parsed, any graphics object gets the same image back. Even data passed under a
// cached name is not parsed: the 16 bytes given here are no SVG at all.
TEST(Resources, AnSvgIsParsedOnceForEveryGraphicsObject)
{
  ResourceFixture f;
  ResourceTestGfx second(&f.delegate);
  const SvgHandle first = f.gfx->LoadSvg("logo.svg", "px", 72.0f);
  ASSERT_NE(first.image, nullptr);
  EXPECT_EQ(first.image->width, 40.0f);
  EXPECT_EQ(f.gfx->LoadSvg("logo.svg", "px", 72.0f).image, first.image);
  EXPECT_EQ(second.LoadSvg("logo.svg", "px", 72.0f).image, first.image);
  EXPECT_EQ(second.LoadSvgFromData("logo.svg", "not parsed again", 16, "px", 72.0f).image, first.image);
  EXPECT_EQ(CachedSvgs(), 1);
  EXPECT_EQ(f.gfx->LoadSvg("absent.svg", "px", 72.0f).image, nullptr);
}

// Dropping the first object leaves both entries cached because the second object is still alive.
// Only when the last one goes are both caches emptied and LiveStandInBitmaps back at zero.
TEST(Resources, CachesLiveAsLongAsAnyGraphicsObject)
{
  RecordingDelegate delegate;
  auto first = std::make_unique<ResourceTestGfx>(&delegate);
  auto second = std::make_unique<ResourceTestGfx>(&delegate);
  ASSERT_NE(first->LoadSvg("logo.svg", "px", 72.0f).image, nullptr);
  ASSERT_NE(first->LoadBitmap("knob.png", 1, false, 2).bitmap, nullptr);
  first.reset();
  EXPECT_EQ(CachedSvgs(), 1);
  EXPECT_EQ(CachedBitmaps(), 1);
  second.reset();
  EXPECT_EQ(CachedSvgs(), 0);
  EXPECT_EQ(CachedBitmaps(), 0);
  EXPECT_EQ(LiveStandInBitmaps(), 0);
}

// Text that is not an SVG, null data, zero bytes and a negative size each give no image. None of
// them leaves an entry under "notes.svg", so the later load of real data under that name succeeds.
TEST(Resources, DataThatIsNoSvgGivesNoImageAndCachesNothing)
{
  struct Case {
    const char* what;
    const char* data;
    int size;
  };
  const Case cases[] = {
    {"plain text", "plain words, no markup", 22},
    {"no data", nullptr, 10},
    {"no bytes", kLogoSvg, 0},
    {"a negative size", kLogoSvg, -1},
  };
  ResourceFixture f;
  for (const Case& c : cases) {
    EXPECT_EQ(f.gfx->LoadSvgFromData("notes.svg", c.data, c.size, "px", 72.0f).image, nullptr) << c.what;
    EXPECT_EQ(CachedSvgs(), 0) << c.what;
  }
  // The name is still free for real data.
  EXPECT_NE(f.gfx->LoadSvgFromData("notes.svg", kLogoSvg, sizeof kLogoSvg - 1, "px", 72.0f).image, nullptr);
}

TEST(Resources, AScaleVariantAloneServesATargetItIsNotFor)
{
  ResourceFixture f;
  HeapString path;
  int source = -1;
  EXPECT_EQ(f.gfx->FindScaledImageResource("knob.png", "png", path, 1, source), 2);
  EXPECT_EQ(source, 2);
  EXPECT_STRCASEEQ(path.Get(), "knob@2x.png");

  f.gfx->Clear();
  const BitmapHandle knob = f.gfx->LoadBitmap("knob.png", 3, true, 1);
  ASSERT_NE(knob.bitmap, nullptr);
  EXPECT_EQ(knob.bitmap->Scale(), 1.0f);
  EXPECT_EQ(knob.width, 16);
  EXPECT_EQ(knob.height, 8);
  EXPECT_EQ(knob.frameCount, 3);
  EXPECT_TRUE(knob.framesHorizontal);
  EXPECT_STREQ(knob.name.Get(), "knob.png");
  EXPECT_EQ(f.gfx->CallsStartingWith("LoadApiBitmap").size(), 1u);
  EXPECT_EQ(f.gfx->CallsStartingWith("CreateFramebufferBitmap"), Lines{"CreateFramebufferBitmap(16,8,1,1,1)"});
}

// At draw scale 1.25 with screen scale 1, asking for target scale 2 loads the file once at scale 1
// and draws it into a 32 by 16 bitmap. That bitmap is cached under the name and 2.0. The handle
// still reports width 16, and only one new live bitmap remains because the scale-1 load is
// released. A second load is served from the cache with no backend calls.
TEST(Resources, ABitmapFileIsRescaledOnceForAnotherScale)
{
  ResourceFixture f;
  f.gfx = std::make_unique<ResourceTestGfx>(&f.delegate, 1.25f);
  const TempFile dial("dial.png", "stand-in bitmap, scale 1");
  const int liveBefore = LiveStandInBitmaps();
  f.gfx->Clear();

  const BitmapHandle first = f.gfx->LoadBitmap(dial.Name().c_str(), 1, false, 2);
  ASSERT_NE(first.bitmap, nullptr);
  EXPECT_EQ(f.gfx->CallsStartingWith("LoadApiBitmap"), Lines{"LoadApiBitmap(\"" + dial.Name() + "\",1,1)"});
  EXPECT_EQ(f.gfx->CallsStartingWith("CreateFramebufferBitmap"), Lines{"CreateFramebufferBitmap(32,16,2,1,1)"});
  {
    ScopedLock lock(BitmapCache().lock);
    EXPECT_EQ(BitmapCache().Find(dial.Name().c_str(), 2.0), first.bitmap);
  }
  EXPECT_EQ(first.width, 16);
  EXPECT_EQ(LiveStandInBitmaps(), liveBefore + 1);  // the loaded scale-1 bitmap is gone
  EXPECT_EQ(f.gfx->GetScreenScale(), 1.0f);
  EXPECT_EQ(f.gfx->DrawScale(), 1.25f);

  f.gfx->Clear();
  EXPECT_EQ(f.gfx->LoadBitmap(dial.Name().c_str(), 1, false, 2).bitmap, first.bitmap);
  EXPECT_TRUE(f.gfx->CallsStartingWith("LoadApiBitmap").empty());
  EXPECT_TRUE(f.gfx->CallsStartingWith("CreateFramebufferBitmap").empty());
}

// The handles are built while the array is initialised, so all four loads run before any check.
// Each failure gives a null bitmap, zero width and an empty name, nothing is cached, and an
// unsupported extension never reaches the backend load.
TEST(Resources, BitmapsThatCannotBeHadGiveEmptyHandlesAndCacheNothing)
{
  ResourceFixture f;
  struct Case {
    const char* what;
    BitmapHandle handle;
  };
  const Case cases[] = {
    {"unsupported extension", f.gfx->LoadBitmap("knob.gif", 1, false, 1)},
    {"found nowhere", f.gfx->LoadBitmap("absent.png", 1, false, 1)},
    {"data the backend cannot load", f.gfx->LoadBitmapFromData("memory.png", "", 0, 1, false, 1)},
    {"unsupported data", f.gfx->LoadBitmapFromData("memory.gif", "stand-in bytes", 14, 1, false, 1)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.handle.bitmap, nullptr) << c.what;
    EXPECT_EQ(c.handle.width, 0) << c.what;
    EXPECT_STREQ(c.handle.name.Get(), "") << c.what;
  }
  EXPECT_EQ(CachedBitmaps(), 0);
  EXPECT_TRUE(f.gfx->CallsStartingWith("LoadApiBitmap(\"knob.gif").empty());
}

// Each case gets a fresh fixture so its CacheWindowsFont count is its own. A font counts as
// loaded, and is cached, only when the renderer accepts it and the platform could load it. Memory
// with size 0 fails even though the renderer would accept it.
TEST(Resources, FontsReachTheFontCacheOnlyWhenTheRendererTakesThem)
{
  struct Case {
    const char* what;
    bool fromMemory;
    int size;
    bool rendererTakes;
    bool loaded;
    size_t cachedCalls;
  };
  const Case cases[] = {
    {"file taken", false, 0, true, true, 1},
    {"file refused by the renderer", false, 0, false, false, 0},
    {"memory taken", true, 8, true, true, 1},
    {"memory the platform cannot load", true, 0, true, false, 0},
  };
  for (const Case& c : cases) {
    ResourceFixture f;
    f.gfx->acceptFonts = c.rendererTakes;
    const bool loaded = c.fromMemory ? f.gfx->LoadFontFromData("Roboto-Regular", "font bytes", c.size)
                                     : f.gfx->LoadFont("Roboto-Regular", "Roboto-Regular.ttf");
    EXPECT_EQ(loaded, c.loaded) << c.what;
    EXPECT_EQ(f.gfx->CallsStartingWith("CacheWindowsFont").size(), c.cachedCalls) << c.what;
    EXPECT_EQ(LiveStandInFonts(), 0) << c.what;  // the platform font goes when loading ends
  }
}

// The explicit length keeps the embedded zero byte in the expected string, so a copy cut short at
// that byte would fail. The resource lookup by "LOGO.SVG" finds the logo regardless of case, and
// an unknown name gives an empty buffer.
TEST(Resources, LocatedBytesAreExactlyTheFileOrResource)
{
  ResourceFixture f;
  const std::string binary("\x89PNG\0\r\n\x1a\xff", 9);
  const TempFile file("bytes.png", binary);
  const HeapBuffer fromFile = f.gfx->LocateImageResource(file.Name().c_str(), "png");
  EXPECT_EQ(std::string(static_cast<const char*>(fromFile.Data()), fromFile.Size()), binary);

  const HeapBuffer fromResource = f.gfx->LocateImageResource("LOGO.SVG", "svg");
  EXPECT_EQ(std::string(static_cast<const char*>(fromResource.Data()), fromResource.Size()), kLogoSvg);

  EXPECT_EQ(f.gfx->LocateImageResource("absent.png", "png").Size(), 0);
}

}  // namespace
}  // namespace ikit::igfx::testing

// The window layer's fonts under wine: Roboto from the module's resources,
// from a file and from memory, the caches it fills and empties, and families
// that do not exist.
#include <gtest/gtest.h>

#include <string>

#include "graphics/platform/platform_font_caches.h"
#include "graphics/platform/platform_font_loaders.h"
#include "graphics/platform/tests/editor_test_host.h"
#include "graphics/platform/tests/sfnt_fixture.h"

namespace ikit::igfx::testing {
namespace {

// Reads the cache's item count while holding that cache's own lock.
int Count(auto& cache)
{
  ScopedLock lock(cache.lock);
  return cache.items.Count();
}

const void* RobotoResource(int& size)
{
  // A null module means the test executable itself. The size is 0 when no such resource exists.
  HRSRC found = FindResourceW(nullptr, L"ROBOTO-REGULAR", L"TTF");
  size = found ? static_cast<int>(SizeofResource(nullptr, found)) : 0;
  return found ? LockResource(LoadResource(nullptr, found)) : nullptr;
}

TEST(PlatformFonts, RobotoTwiceIsReadOnceAndAddedOnce)
{
  TestHost host;
  TestWin* g = host.Open();
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(g->LoadFont("Roboto-Regular", "Roboto-Regular"));
  const FontDataRecord* record = FontDataCache().Find("Roboto-Regular", 1.0);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->faceIndex, 0);
  int size = 0;
  ASSERT_NE(RobotoResource(size), nullptr);
  // The record holds exactly as many bytes as the resource.
  EXPECT_EQ(record->bytes.Size(), size) << "the whole file read back";

  ASSERT_TRUE(g->LoadFont("Roboto-Regular", "Roboto-Regular"));
  // The second load finds the cached record by name, so the same pointer comes back and no cache
  // grows.
  EXPECT_EQ(FontDataCache().Find("Roboto-Regular", 1.0), record) << "the bytes are not read again";
  EXPECT_EQ(Count(FontDataCache()), 1);
  EXPECT_EQ(Count(InstalledFontCache()), 1) << "one memory font";
  EXPECT_EQ(Count(WindowsFontCache()), 1);

  // A second editor registers the same font in its own renderer from the cached bytes.
  TestHost other;
  TestWin* second = other.Open();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->LoadFont("Roboto-Regular", "Roboto-Regular"));
  EXPECT_EQ(FontDataCache().Find("Roboto-Regular", 1.0), record);
  other.Close();
  // The first editor still has the font, so closing the second editor leaves the one memory font
  // in place.
  EXPECT_EQ(Count(InstalledFontCache()), 1) << "one editor is still open";

  host.Close();
  // Closing the last editor empties all three caches.
  EXPECT_EQ(Count(InstalledFontCache()), 0);
  EXPECT_EQ(Count(WindowsFontCache()), 0);
  EXPECT_EQ(Count(FontDataCache()), 0);
}

TEST(PlatformFonts, FromAFile)
{
  RecordingDelegate delegate;
  TestWin g(&delegate, 1100, 760, 30, 1.0f);
  // Under wine, drive Z: is the host file system's root, so the test font's path is reached
  // through it.
  const std::string path = std::string("Z:") + QUILLORN_TEST_FONT;
  std::unique_ptr<WinFont> font = LoadFontFromFile("file-font", path.c_str(), nullptr);
  ASSERT_NE(font, nullptr);
  const std::unique_ptr<PlatformFontData> data = font->GetFontData();
  EXPECT_EQ(data->record.faceIndex, 0);
  EXPECT_STREQ(data->description.family.Get(), "Roboto");
  // A file that does not exist gives no font.
  EXPECT_EQ(LoadFontFromFile("missing", "Z:\\no\\such\\font.ttf", nullptr), nullptr);
}

TEST(PlatformFonts, AFaceMustMatchTheStyleAskedFor)
{
  RecordingDelegate delegate;
  TestWin g(&delegate, 1100, 760, 30, 1.0f);
  int size = 0;
  const void* bytes = RobotoResource(size);
  ASSERT_NE(LoadFontFromMemory("roboto", bytes, size), nullptr);
  const struct {
    const char* style;
    int weight;
    int face;
  } cases[] = {{"", 400, 0}, {"Regular", 400, 0}, {"Oblique", 400, -1}};
  for (const auto& c : cases) {
    HFONT handle = CreateInstalledFont("Roboto", c.weight, false, false, 0, false);
    ASSERT_NE(handle, nullptr) << c.style;
    const WinFont font(handle, true, c.style);
    EXPECT_EQ(font.GetFontData()->record.faceIndex, c.face) << c.style;
  }
}

TEST(PlatformFonts, BytesThatAreNoFontAndMissingFamilies)
{
  RecordingDelegate delegate;
  TestWin g(&delegate, 1100, 760, 30, 1.0f);
  const std::vector<uint8_t> junk(4096, 0x5A);
  EXPECT_EQ(LoadFontFromMemory("junk", junk.data(), static_cast<int>(junk.size())), nullptr);
  EXPECT_EQ(LoadFontFromMemory("none", nullptr, 0), nullptr);
  // Failed loads leave nothing in the installed font cache.
  EXPECT_EQ(Count(InstalledFontCache()), 0) << "nothing stays added";
  // Windows would substitute a face for these: no font.
  EXPECT_EQ(LoadInstalledFont("x", "No Such Family Anywhere", 0), nullptr);
  // The system's face names hold at most 31 characters plus a terminator. A longer family name
  // also gives no font.
  EXPECT_EQ(LoadInstalledFont("x", "A family name far longer than thirty-one characters", 0), nullptr);
  EXPECT_EQ(CreateInstalledFont("No Such Family Anywhere", 400, false, false, 0, false), nullptr);
}

}  // namespace
}  // namespace ikit::igfx::testing

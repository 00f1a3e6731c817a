// Bitmaps: which extensions load, loading by name at another scale, missing and
// corrupt files, and drawing a region of a bitmap.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "graphics/drawing/tests/pixels.h"
#include "graphics/drawing/tests/vector_test_gfx.h"

namespace ikit::igfx::testing {
namespace {

// The jpg and xjpgz cases show the name matching anywhere in the extension. The two long cases
// bracket a length limit: 31 characters pass, and 32 characters are refused even though they end
// in png.
TEST(BitmapExtensions, PngAndJpegAnywhereInTheExtensionInAnyCase)
{
  const struct {
    std::string extension;
    bool supported;
  } cases[] = {
      {"png", true},
      {"PNG", true},
      {"xjpgz", true},
      {"JPEG", true},
      {"gif", false},
      {"svg", false},
      {"", false},
      {std::string(28, 'x') + "png", true},   // 31 characters
      {std::string(29, 'x') + "png", false},  // 32 characters
  };
  // The extension check needs no frame, so Ready is not asserted here.
  VectorTestGfx g(10, 10, 1.0f);
  for (const auto& c : cases) EXPECT_EQ(g.IsBitmapExtSupported(c.extension.c_str()), c.supported) << c.extension;
}

// Files in the temporary folder, removed at the end of the test. Test thread.
class BitmapFiles : public ::testing::Test {
protected:
  std::string PathOf(const char* name)
  {
    char folder[MAX_PATH];
    // GetTempPathA returns the folder with a trailing separator, so the prefix and the name can be
    // appended directly.
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + "quillorn_drawing_" + name;
  }

  // An 8 x 8 image in quadrants: red top left, green top right, blue bottom left, white bottom right.
  static std::string QuadrantsPng()
  {
    std::vector<uint8_t> rgba(8 * 8 * 4);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool right = x >= 4, bottom = y >= 4;
        uint8_t* p = &rgba[(y * 8 + x) * 4];
        // Red where both flags match: the top left (neither flag) and the bottom right (both,
        // which with green and blue makes white).
        p[0] = right == bottom ? 255 : 0;
        p[1] = right ? 255 : 0;
        p[2] = bottom ? 255 : 0;
        p[3] = 255;
      }
    }
    std::string png;
    // The writer hands the encoded bytes to the lambda in pieces, and the lambda appends them to
    // png. Rows are 8 * 4 bytes apart.
    stbi_write_png_to_func([](void* out, void* data, int size) { static_cast<std::string*>(out)->append(
                                                                     static_cast<const char*>(data), size); },
                           &png, 8, 8, 4, rgba.data(), 8 * 4);
    return png;
  }

  std::string WriteQuadrants(const char* name) { return WriteBytes(name, QuadrantsPng()); }

  std::string WriteBytes(const char* name, const std::string& bytes)
  {
    // The path is recorded before writing, so TearDown removes it even if the write fails partway.
    const std::string path = Keep(PathOf(name));
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
      std::fwrite(bytes.data(), 1, bytes.size(), file);
      std::fclose(file);
    }
    return path;
  }

  void TearDown() override
  {
    for (const std::string& path : written_) std::remove(path.c_str());
  }

private:
  // Returns a reference into written_ that stays valid only until the next emplace_back;
  // WriteBytes copies it straight away.
  const std::string& Keep(std::string path) { return written_.emplace_back(std::move(path)); }
  std::vector<std::string> written_;
};

TEST_F(BitmapFiles, AnImageFoundOnlyAtScaleOneServesScaleTwoAtItsPixelSizeAndOnce)
{
  VectorTestGfx g(40, 40, 1.0f);
  ASSERT_TRUE(g.Ready());
  const std::string path = WriteQuadrants("once.png");
  const BitmapHandle first = g.LoadBitmap(path.c_str(), 1, false, 2);
  ASSERT_FALSE(first.IsEmpty());
  EXPECT_EQ(first.width, 8);
  EXPECT_EQ(first.height, 8);
  EXPECT_NE(first.bitmap->ImageId(), 0);
  // A second load at the same scale must return the same bitmap object, not a new decode.
  EXPECT_EQ(g.LoadBitmap(path.c_str(), 1, false, 2).bitmap, first.bitmap);
}

TEST_F(BitmapFiles, ABitmapFromMemoryServesAnotherScaleOnceFromTheObjectsOwnCache)
{
  // Screen scale 1.5 asks for scale 2; the bitmap made at scale 1 is kept,
  // neither handed over nor destroyed, until the view goes.
  VectorTestGfx g(20, 20, 1.0f, 1.5f);
  ASSERT_TRUE(g.Ready());
  const std::string png = QuadrantsPng();
  const BitmapHandle first = g.LoadBitmapFromData("memory.png", png.data(), static_cast<int>(png.size()), 1, false, 0);
  ASSERT_FALSE(first.IsEmpty());
  EXPECT_EQ(first.width, 8);
  EXPECT_EQ(g.LoadBitmapFromData("memory.png", png.data(), static_cast<int>(png.size()), 1, false, 0).bitmap,
            first.bitmap);
  g.DrawFrame([&](IGfx& d) { d.DrawBitmapRegion(first, IRect(0.0f, 0.0f, 8.0f, 8.0f), 0, 0, nullptr); });
  const Pixels pixels = ReadWindow(g);
  // Each quadrant is 4 units wide, which is 6 pixels at scale 1.5, so (9, 2) and (2, 9) fall in
  // the green and blue quadrants.
  EXPECT_EQ(pixels.At(2, 2)[0], 255);   // red, top left
  EXPECT_EQ(pixels.At(9, 2)[1], 255);   // green, top right
  EXPECT_EQ(pixels.At(2, 9)[2], 255);   // blue, bottom left
  // 8 units at scale 1.5 cover 12 pixels, so the last inked column is 11.
  EXPECT_EQ(pixels.InkBox(1).right, 11);
}

TEST_F(BitmapFiles, AMissingFileGivesAnEmptyHandle)
{
  VectorTestGfx g(40, 40, 1.0f);
  ASSERT_TRUE(g.Ready());
  const BitmapHandle handle = g.LoadBitmap(PathOf("missing.png").c_str(), 1, false, 1);
  EXPECT_TRUE(handle.IsEmpty());
  EXPECT_EQ(handle.width, 0);
  EXPECT_STREQ(handle.name.Get(), "");
}

TEST_F(BitmapFiles, ACorruptImageDrawsNothing)
{
  VectorTestGfx g(40, 40, 1.0f);
  ASSERT_TRUE(g.Ready());
  // Eight header bytes followed by text that is no image: the file exists but does not decode.
  const std::string path = WriteBytes("corrupt.png", std::string("\x89PNG\r\n\x1a\n", 8) + "not an image at all");
  const BitmapHandle handle = g.LoadBitmap(path.c_str(), 1, false, 1);
  g.DrawFrame([&](IGfx& d) {
    d.DrawBitmapRegion(handle, IRect(0.0f, 0.0f, 40.0f, 40.0f), 0, 0, nullptr);
    d.DrawFittedBitmap(handle, IRect(0.0f, 0.0f, 40.0f, 40.0f));
  });
  EXPECT_EQ(ReadWindow(g).InkBox(1).left, -1);
}

TEST_F(BitmapFiles, ARegionFromSourceFourZeroShowsOnlyTheTopRightQuadrant)
{
  VectorTestGfx g(30, 30, 1.0f);
  ASSERT_TRUE(g.Ready());
  const BitmapHandle handle = g.LoadBitmap(WriteQuadrants("quadrants.png").c_str(), 1, false, 1);
  ASSERT_FALSE(handle.IsEmpty());
  // Source (4, 0) puts image column 4 at x 10, so the 4 x 4 destination shows only the green
  // quadrant.
  g.DrawFrame([&](IGfx& d) { d.DrawBitmapRegion(handle, IRect(10.0f, 10.0f, 14.0f, 14.0f), 4, 0, nullptr); });
  const Pixels pixels = ReadWindow(g);
  for (int y = 10; y < 14; ++y) {
    for (int x = 10; x < 14; ++x) {
      const uint8_t* p = pixels.At(x, y);
      EXPECT_TRUE(p[0] == 0 && p[1] == 255 && p[2] == 0 && p[3] == 255) << x << ", " << y;
    }
  }
  // The box edges are inclusive: the destination from 10 to 14 inks rows and columns 10 to 13 and
  // nothing else.
  const Pixels::Box box = pixels.InkBox(1);
  EXPECT_EQ(box.left, 10);
  EXPECT_EQ(box.top, 10);
  EXPECT_EQ(box.right, 13);
  EXPECT_EQ(box.bottom, 13);
}

}  // namespace
}  // namespace ikit::igfx::testing

/*
 * Tests the glyph atlas on its own: registering fonts, refusing bad sizes and bad font data,
 * caching glyphs by key, rasterising them into the pixel buffer, and reporting what needs
 * uploading. Each test builds an AtlasWithFont and reads the atlas's fields directly. Glyph lets
 * the tests give sizes in pixels and converts them to the int16 keys that FontAtlasGetGlyph takes.
 * Dirty rectangles are read through FontAtlasFlush, which reports a pending rectangle once and
 * then nothing until new pixels are written.
 */
#include "graphics/vector/font_atlas.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/vector/font_atlas_internal.h"
#include "graphics/vector/tests/font_atlas_test_font.h"

namespace ikit::igfx {
namespace {

using test::AtlasWithFont;
using test::TestFontBytes;

// Counts non-zero bytes over the whole buffer, width times height entries, so it catches a stray
// write anywhere in the atlas.
int CountCovered(const FontAtlas* atlas)
{
  int covered = 0;
  for (int i = 0; i < atlas->width * atlas->height; i++) covered += atlas->pixels[i] != 0;
  return covered;
}

// The top-left 2 x 2 block must be 255. Because CountCovered must then find exactly 4, no other
// pixel may hold coverage.
void ExpectOnlyWhiteBlock(const FontAtlas* atlas)
{
  for (int y = 0; y < 2; y++)
    for (int x = 0; x < 2; x++) EXPECT_EQ(atlas->pixels[x + y * atlas->width], 255) << x << ", " << y;
  EXPECT_EQ(CountCovered(atlas), 4);
}

// Expects exactly one pending rectangle as x0, y0, x1, y1 with the far edges exclusive, so the
// white block reads 0, 0, 2, 2. The second flush must return 0, which shows that a flush clears
// what it reported.
void ExpectDirty(FontAtlas* atlas, int x0, int y0, int x1, int y1)
{
  int dirty[4] = {};
  ASSERT_EQ(FontAtlasFlush(atlas, dirty), 1);
  EXPECT_EQ(dirty[0], x0);
  EXPECT_EQ(dirty[1], y0);
  EXPECT_EQ(dirty[2], x1);
  EXPECT_EQ(dirty[3], y1);
  EXPECT_EQ(FontAtlasFlush(atlas, dirty), 0);
}

// Size is keyed in tenths of a pixel and blur in whole pixels, and FontAtlasClampToInt16 truncates
// both. So 14.05 becomes 140 like 14.0, 14.1 becomes 141, and a blur of 0.5 becomes 0.
FontAtlasGlyph* Glyph(const AtlasWithFont& atlas, uint32_t codepoint, float size, float blur, int option)
{
  return FontAtlasGetGlyph(atlas.get(), atlas->fonts[atlas.fontIndex()], codepoint,
                           FontAtlasClampToInt16(size * 10.0f), FontAtlasClampToInt16(blur), option);
}

TEST(FontAtlasTest, StartsWithTheWhiteBlockAndResetsToIt)
{
  AtlasWithFont atlas;
  ASSERT_EQ(atlas.fontIndex(), 0);
  EXPECT_EQ(atlas->width, 512);
  EXPECT_EQ(atlas->height, 512);
  ExpectOnlyWhiteBlock(atlas.get());
  ExpectDirty(atlas.get(), 0, 0, 2, 2);

  ASSERT_NE(Glyph(atlas, 'A', 20, 0, kFontAtlasBitmapRequired), nullptr);
  // A successful reset returns 1 and drops every cached glyph, so the 'A' drawn above leaves both
  // the glyph count and the pixels.
  ASSERT_EQ(FontAtlasResetAtlas(atlas.get(), 1024, 512), 1);
  EXPECT_EQ(atlas->width, 1024);
  EXPECT_FLOAT_EQ(atlas->itw, 1.0f / 1024);
  EXPECT_FLOAT_EQ(atlas->ith, 1.0f / 512);
  EXPECT_EQ(atlas->fonts[0]->nglyphs, 0);
  ExpectOnlyWhiteBlock(atlas.get());
  // The glyph drawn before the reset is no longer pending.
  ExpectDirty(atlas.get(), 0, 0, 2, 2);
}

TEST(FontAtlasTest, RefusesSizesItCannotHold)
{
  AtlasWithFont atlas;
  ASSERT_NE(Glyph(atlas, 'A', 20, 0, kFontAtlasBitmapRequired), nullptr);
  const unsigned char* pixels = atlas->pixels;
  const int covered = CountCovered(atlas.get());
  // Zero, negative and over-int16 sides (32768 is one past the largest) are all refused: creation
  // returns nullptr and reset returns 0.
  const int sizes[][2] = {{0, 512}, {512, 0}, {-4, 512}, {512, -4}, {32768, 512}, {512, 100000}};
  for (const auto& size : sizes) {
    EXPECT_EQ(FontAtlasCreate(size[0], size[1], kFontAtlasZeroTopLeft), nullptr) << size[0] << " x " << size[1];
    EXPECT_EQ(FontAtlasResetAtlas(atlas.get(), size[0], size[1]), 0) << size[0] << " x " << size[1];
  }
  // Nothing changed: same pixels, cached glyph, pending upload.
  EXPECT_EQ(atlas->pixels, pixels);
  EXPECT_EQ(atlas->width, 512);
  EXPECT_EQ(atlas->height, 512);
  EXPECT_EQ(atlas->packer.width, 512);
  EXPECT_EQ(CountCovered(atlas.get()), covered);
  EXPECT_EQ(atlas->fonts[0]->nglyphs, 1);
  // A null rectangle only asks whether something is pending. The result 1 shows that the 'A' still
  // awaits upload after the refused resets.
  EXPECT_EQ(FontAtlasFlush(atlas.get(), nullptr), 1);
}

TEST(FontAtlasTest, RegistersFontsWithMetricsAndFindsThemByExactName)
{
  AtlasWithFont atlas;
  const std::vector<unsigned char>& bytes = TestFontBytes();
  const std::string longName(100, 'x');
  // The fixture's copy already holds index 0, so the first add here returns 1 and each later add
  // returns the next index.
  EXPECT_EQ(FontAtlasAddFont(atlas.get(), "Roboto-Regular", bytes.data(), int(bytes.size()), 0, 0), 1);
  EXPECT_EQ(FontAtlasAddFont(atlas.get(), longName.c_str(), bytes.data(), int(bytes.size()), 0, 0), 2);
  // More fonts than the initial room.
  for (int i = 3; i < 10; i++)
    EXPECT_EQ(FontAtlasAddFont(atlas.get(), "More", bytes.data(), int(bytes.size()), 0, 0), i);

  EXPECT_EQ(FontAtlasFindFont(atlas.get(), "Roboto-Regular"), 0);  // the first of two
  // Matching is exact, so a different case or a bare prefix finds nothing.
  EXPECT_EQ(FontAtlasFindFont(atlas.get(), "roboto-regular"), -1);
  EXPECT_EQ(FontAtlasFindFont(atlas.get(), "Roboto"), -1);
  // Stored names keep only their first 63 characters. The 63-character prefix therefore finds the
  // long font, and the full 100-character name does not.
  EXPECT_EQ(FontAtlasFindFont(atlas.get(), longName.substr(0, 63).c_str()), 2);
  EXPECT_EQ(FontAtlasFindFont(atlas.get(), longName.c_str()), -1);

  // Roboto: ascent 1900, descent -500, no line gap.
  const FontAtlasFont* font = atlas->fonts[0];
  // Metrics are divided by ascent minus descent, 1900 - (-500) = 2400. With no line gap the line
  // height comes out as exactly 1.
  EXPECT_FLOAT_EQ(font->ascender, 1900.0f / 2400.0f);
  EXPECT_FLOAT_EQ(font->descender, -500.0f / 2400.0f);
  EXPECT_FLOAT_EQ(font->lineh, 1.0f);
}

// Writes one big-endian 32-bit field into a copy of the font. In the OpenType table directory the
// header takes 12 bytes and each table record 16, with the offset at byte 8 of a record and the
// length at byte 12.
std::vector<unsigned char> WithTable(std::vector<unsigned char> bytes, int table, int field, uint32_t value)
{
  unsigned char* p = bytes.data() + 12 + 16 * table + field;
  p[0] = static_cast<unsigned char>(value >> 24);
  p[1] = static_cast<unsigned char>(value >> 16);
  p[2] = static_cast<unsigned char>(value >> 8);
  p[3] = static_cast<unsigned char>(value);
  return bytes;
}

// Ascent and descent 0: every size would divide by zero.
std::vector<unsigned char> ZeroHeight(std::vector<unsigned char> bytes)
{
  const size_t hhea = 276;  // where Roboto-Regular keeps it
  // In hhea the 16-bit ascender and descender follow the 4-byte version, so these 4 bytes clear
  // both.
  std::memset(bytes.data() + hhea + 4, 0, 4);
  return bytes;
}

TEST(FontAtlasTest, RefusesBadFontDataAndKeepsTheRegistry)
{
  const std::vector<unsigned char>& good = TestFontBytes();
  const int size = static_cast<int>(good.size());
  const std::vector<unsigned char> garbage(4000, 0x5a);
  const std::vector<unsigned char> collection = {'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 9, 0, 0, 0, 12};
  struct BadFont {
    const char* what;
    std::vector<unsigned char> bytes;
    int size;
    int face;
  };
  const BadFont cases[] = {
      {"no bytes", {}, 0, 0},
      {"three bytes", {0, 1, 0}, 3, 0},
      {"not a font", garbage, int(garbage.size()), 0},
      {"directory cut", good, 100, 0},
      {"last table cut", good, size - 1, 0},
      {"table offset past the end", WithTable(good, 3, 8, 0x7fffff00u), size, 0},
      {"table length past the end", WithTable(good, 5, 12, 0xffffffffu), size, 0},
      {"second face of a single font", good, size, 1},
      {"negative face", good, size, -1},
      {"collection offsets cut", collection, int(collection.size()), 3},
      {"no height", ZeroHeight(good), size, 0},
  };
  AtlasWithFont atlas;
  for (const BadFont& c : cases) {
    // Each case runs twice. With owns 0 the test frees its own buffer; with owns 1 it hands the
    // buffer over and never frees it, even though the add is refused.
    for (int owns : {0, 1}) {
      unsigned char* data = nullptr;
      if (!c.bytes.empty()) {
        data = static_cast<unsigned char*>(std::malloc(c.bytes.size()));
        std::memcpy(data, c.bytes.data(), c.bytes.size());
      }
      EXPECT_EQ(FontAtlasAddFont(atlas.get(), "Bad", data, c.size, c.face, owns), -1) << c.what;
      if (!owns) std::free(data);
    }
  }
  EXPECT_EQ(FontAtlasAddFont(atlas.get(), nullptr, good.data(), size, 0, 0), -1);
  // No refusal may leave a font behind: the registry still holds only the fixture's font, and that
  // font still draws.
  EXPECT_EQ(atlas->nfonts, 1);
  EXPECT_EQ(FontAtlasFindFont(atlas.get(), "Bad"), -1);
  EXPECT_NE(Glyph(atlas, 'A', 20, 0, kFontAtlasBitmapRequired), nullptr);
}

TEST(FontAtlasTest, CachesGlyphsByCodepointTenthPixelSizeAndBlur)
{
  AtlasWithFont atlas;
  const FontAtlasFont* font = atlas->fonts[0];
  FontAtlasGlyph* first = Glyph(atlas, 'A', 14.0f, 0, kFontAtlasBitmapRequired);
  ASSERT_NE(first, nullptr);
  // The index into the font's glyph array identifies a cache entry, so the keys below are compared
  // by index.
  const long a = first - font->glyphs;
  struct Key {
    uint32_t codepoint;
    float size, blur;
    bool same;
  };
  const Key keys[] = {
      {'A', 14.05f, 0, true},   // less than a tenth of a pixel apart
      {'A', 14.1f, 0, false},
      {'B', 14.0f, 0, false},
      {'A', 14.0f, 2, false},
      {'A', 14.0f, 0.5f, true}, // blur counts in whole pixels
      {'A', 14.0f, -3, true},   // and is never negative
  };
  for (const Key& k : keys) {
    FontAtlasGlyph* g = Glyph(atlas, k.codepoint, k.size, k.blur, kFontAtlasBitmapRequired);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g - font->glyphs == a, k.same) << k.codepoint << " " << k.size << " " << k.blur;
  }
  // Blur beyond 20 is 20.
  EXPECT_EQ(Glyph(atlas, 'A', 14, 30, kFontAtlasBitmapRequired), Glyph(atlas, 'A', 14, 20, kFontAtlasBitmapRequired));
  // Below 0.2 pixels there is no glyph.
  EXPECT_EQ(Glyph(atlas, 'A', 0.19f, 0, kFontAtlasBitmapRequired), nullptr);

  // A glyph measured without a bitmap gets one in place when it is drawn.
  FontAtlasGlyph* measured = Glyph(atlas, 'Q', 30, 0, kFontAtlasBitmapOptional);
  ASSERT_NE(measured, nullptr);
  // An x0 and y0 of -1 mark a glyph that has metrics but no place in the atlas yet.
  EXPECT_EQ(measured->x0, -1);
  EXPECT_EQ(measured->y0, -1);
  // Drawing fills in the existing entry instead of adding one. The count stays the same, and both
  // kinds of request return the same pointer afterwards.
  const int count = font->nglyphs;
  FontAtlasGlyph* drawn = Glyph(atlas, 'Q', 30, 0, kFontAtlasBitmapRequired);
  EXPECT_EQ(drawn, measured);
  EXPECT_GE(drawn->x0, 0);
  EXPECT_EQ(font->nglyphs, count);
  EXPECT_EQ(Glyph(atlas, 'Q', 30, 0, kFontAtlasBitmapOptional), drawn);
}

// Adds 700 distinct code points at one size without bitmaps, then looks them up again. Each lookup
// must return the entry for its own code point, and the count must stay 700, so nothing was lost
// or duplicated as the cache grew.
TEST(FontAtlasTest, FindsEveryGlyphAgainAfterTheCacheGrows)
{
  AtlasWithFont atlas;
  for (uint32_t cp = 0x20; cp < 0x20 + 700; cp++)
    ASSERT_NE(Glyph(atlas, cp, 10, 0, kFontAtlasBitmapOptional), nullptr);
  const FontAtlasFont* font = atlas->fonts[0];
  ASSERT_EQ(font->nglyphs, 700);
  for (uint32_t cp = 0x20; cp < 0x20 + 700; cp++) {
    const FontAtlasGlyph* g = Glyph(atlas, cp, 10, 0, kFontAtlasBitmapOptional);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->codepoint, cp);
  }
  EXPECT_EQ(font->nglyphs, 700);
}

// Coverage inside a glyph's rectangle, and whether its outermost ring is empty.
struct GlyphPixels {
  int covered = 0;
  int full = 0;
  bool emptyFrame = true;
};

// Scans only the glyph's rectangle, with x1 and y1 exclusive. It counts any coverage and full
// coverage, and checks whether the one-pixel border ring is empty.
GlyphPixels Inspect(const FontAtlas* atlas, const FontAtlasGlyph* g)
{
  GlyphPixels p;
  for (int y = g->y0; y < g->y1; y++)
    for (int x = g->x0; x < g->x1; x++) {
      const unsigned char v = atlas->pixels[x + y * atlas->width];
      p.covered += v != 0;
      p.full += v == 255;
      const bool frame = x == g->x0 || y == g->y0 || x == g->x1 - 1 || y == g->y1 - 1;
      if (frame && v != 0) p.emptyFrame = false;
    }
  return p;
}

TEST(FontAtlasTest, RasterisesIntoFramedRectanglesAndBlurSpreadsCoverage)
{
  AtlasWithFont atlas;
  // Clears the white block's pending upload, so the next ExpectDirty sees exactly the glyph's
  // rectangle.
  FontAtlasFlush(atlas.get(), nullptr);
  const FontAtlasGlyph* sharp = Glyph(atlas, 'O', 40, 0, kFontAtlasBitmapRequired);
  ASSERT_NE(sharp, nullptr);
  const GlyphPixels s = Inspect(atlas.get(), sharp);
  EXPECT_TRUE(s.emptyFrame);
  EXPECT_GT(s.full, 0);
  ExpectDirty(atlas.get(), sharp->x0, sharp->y0, sharp->x1, sharp->y1);

  const FontAtlasGlyph* blurred = Glyph(atlas, 'O', 40, 4, kFontAtlasBitmapRequired);
  ASSERT_NE(blurred, nullptr);
  // Four more pixels of padding on every side, which the blur fills.
  EXPECT_EQ(blurred->x1 - blurred->x0, sharp->x1 - sharp->x0 + 8);
  // The offset moves left by the same 4 pixels, so the wider rectangle stays centred on the sharp
  // glyph.
  EXPECT_EQ(blurred->xoff, sharp->xoff - 4);
  const GlyphPixels b = Inspect(atlas.get(), blurred);
  EXPECT_TRUE(b.emptyFrame);
  EXPECT_GT(b.covered, s.covered);
  EXPECT_LT(b.full, s.full);
}

TEST(FontAtlasTest, LargeGlyphsRasteriseWithinTheScratch)
{
  AtlasWithFont atlas;
  for (uint32_t cp : {0x40u, 0x57u, 0xe9u}) {  // @, W, e acute
    const FontAtlasGlyph* g = Glyph(atlas, cp, 200, 0, kFontAtlasBitmapRequired);
    ASSERT_NE(g, nullptr) << cp;
    const GlyphPixels p = Inspect(atlas.get(), g);
    EXPECT_GT(p.full, 1000) << cp;
    // nscratch must not exceed kFontAtlasScratchSize, even at 200 pixels.
    EXPECT_LE(atlas->nscratch, kFontAtlasScratchSize);
  }
  // Far larger glyphs either draw or stay blank; they never overrun anything.
  ASSERT_EQ(FontAtlasResetAtlas(atlas.get(), 2048, 2048), 1);
  for (float size : {900.0f, 1600.0f})
    EXPECT_NE(Glyph(atlas, '@', size, 0, kFontAtlasBitmapRequired), nullptr) << size;
}

TEST(FontAtlasTest, GlyphsThatDoNotFitGiveNoGlyphUntilTheAtlasGrows)
{
  AtlasWithFont atlas;
  // A 900-pixel 'W' cannot fit in 512 x 512, so asking for its bitmap gives nullptr.
  EXPECT_EQ(Glyph(atlas, 'W', 900, 0, kFontAtlasBitmapRequired), nullptr);
  // Measuring needs no room.
  EXPECT_NE(Glyph(atlas, 'W', 900, 0, kFontAtlasBitmapOptional), nullptr);
  // After the atlas grows, the same request succeeds, so the earlier refusal was not cached.
  ASSERT_EQ(FontAtlasResetAtlas(atlas.get(), 2048, 2048), 1);
  EXPECT_NE(Glyph(atlas, 'W', 900, 0, kFontAtlasBitmapRequired), nullptr);
}

TEST(FontAtlasTest, SizesReachTheSixteenBitFieldsClamped)
{
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float value;
    int16_t field;
  } cases[] = {{140.7f, 140}, {-3.9f, -3}, {1e9f, 32767}, {-1e9f, -32768}, {inf, 0}, {-inf, 0}, {std::nanf(""), 0}};
  for (const auto& c : cases) EXPECT_EQ(FontAtlasClampToInt16(c.value), c.field) << c.value;

  AtlasWithFont atlas;
  // A huge but finite size still measures through the clamped key. Infinite, NaN and negative
  // sizes measure as 0.
  atlas.state().size = 1e9f;
  EXPECT_NE(FontAtlasTextBounds(atlas.get(), 0, 0, "A", nullptr, nullptr), 0.0f);
  for (float bad : {inf, std::nanf(""), -5.0f}) {
    atlas.state().size = bad;
    EXPECT_EQ(FontAtlasTextBounds(atlas.get(), 0, 0, "A", nullptr, nullptr), 0.0f) << bad;
  }
}

}  // namespace
}  // namespace ikit::igfx

/*
 * Tests text layout on top of the glyph atlas: advances and kerning, quad placement, alignment,
 * bounds and where decoding stops. Iterate drives FontAtlasTextIterInit and FontAtlasTextIterNext
 * the way a renderer would. Tests set size, spacing, align or font on the fixture's first text
 * state. FontAtlasTextBounds and the iterator both read that state, so their results are checked
 * against each other.
 */
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/vector/font_atlas.h"
#include "graphics/vector/tests/font_atlas_test_font.h"

namespace ikit::igfx {
namespace {

using test::AtlasWithFont;

struct Walk {
  std::vector<FontAtlasQuad> quads;
  int missing = 0;  // code points that got no glyph
  float endx = 0;
  float y = 0;      // baseline the iterator used
};

Walk Iterate(FontAtlas* atlas, float x, float y, const char* str, const char* end = nullptr,
             int option = kFontAtlasBitmapRequired)
{
  Walk walk;
  FontAtlasTextIter iter;
  if (!FontAtlasTextIterInit(atlas, &iter, x, y, str, end, option)) return walk;
  walk.y = iter.y;
  FontAtlasQuad q;
  while (FontAtlasTextIterNext(atlas, &iter, &q)) {
    // After a step, prevGlyphIndex is -1 when the code point got no glyph. The loop goes on, so
    // such steps are counted instead of kept as quads.
    if (iter.prevGlyphIndex == -1) walk.missing++;
    else walk.quads.push_back(q);
  }
  walk.endx = iter.nextx;
  return walk;
}

struct Width {
  const char* text;
  float size;
  float spacing;
  float advance;
};

TEST(FontAtlasTextTest, AdvancesMatchTheFontsMetricsAndKerning)
{
  // Advances come out in whole pixels here and are compared exactly. Spacing is added between
  // glyphs only: 'Hello' is 28 + 4 x 2 = 36. Kerning shows in 'AV', which is 65 although 'A' and
  // 'V' alone are 33 each.
  const Width cases[] = {
      {"Hello", 14, 0, 28},
      {"QUILLORN", 14, 0, 55},
      {"Rate 1.00 Hz", 14, 0, 68},
      {"0123456789", 14, 0, 70},
      {"\xC3\xA9\xE2\x82\xAC", 14, 0, 13},  // two-byte and three-byte code points
      {"Hello", 14, 2, 36},                   // spacing between the four pairs
      {"A", 60, 0, 33},
      {"V", 60, 0, 33},
      {"AV", 60, 0, 65},
      {"LT", 60, 0, 53},
      {"To", 60, 0, 59},
  };
  AtlasWithFont atlas;
  for (const Width& c : cases) {
    atlas.state().size = c.size;
    atlas.state().spacing = c.spacing;
    EXPECT_EQ(FontAtlasTextBounds(atlas.get(), 10, 20, c.text, nullptr, nullptr), c.advance) << c.text;
    EXPECT_EQ(Iterate(atlas.get(), 10, 20, c.text).endx, 10 + c.advance) << c.text;
  }
}

TEST(FontAtlasTextTest, QuadsShowTheGlyphsCoverageAtThePen)
{
  AtlasWithFont atlas;
  atlas.state().size = 30;
  const Walk walk = Iterate(atlas.get(), 20, 50, "Hg");
  ASSERT_EQ(walk.quads.size(), 2u);
  for (const FontAtlasQuad& q : walk.quads) {
    // One screen pixel per atlas pixel.
    EXPECT_FLOAT_EQ(q.x1 - q.x0, (q.s1 - q.s0) * atlas->width);
    EXPECT_FLOAT_EQ(q.y1 - q.y0, (q.t1 - q.t0) * atlas->height);
    // The texture rectangle holds coverage.
    int covered = 0;
    for (int y = int(q.t0 * atlas->height); y < int(q.t1 * atlas->height); y++)
      for (int x = int(q.s0 * atlas->width); x < int(q.s1 * atlas->width); x++)
        covered += atlas->pixels[x + y * atlas->width] != 0;
    EXPECT_GT(covered, 20);
  }
  // H sits on the baseline; g descends below it.
  EXPECT_LT(walk.quads[0].y1, 52);
  EXPECT_GT(walk.quads[1].y1, 52);
  EXPECT_GE(walk.quads[0].x0, 20);
}

TEST(FontAtlasTextTest, MovingThePenMovesEveryQuadByTheSameWholePixels)
{
  AtlasWithFont atlas;
  atlas.state().size = 17;
  const Walk home = Iterate(atlas.get(), 100.25f, 100.25f, "jAy");
  ASSERT_EQ(home.quads.size(), 3u);
  for (float start : {-100.75f, -10.5f, -0.25f, 0.4f}) {
    const Walk moved = Iterate(atlas.get(), start, start, "jAy");
    ASSERT_EQ(moved.quads.size(), 3u);
    // Quads move by the difference of the floored pens. For example, from 100.25 to -10.5 the
    // shift is floor(-10.5) - 100 = -111, not -110.75.
    const float shift = std::floor(start) - 100.0f;
    for (size_t i = 0; i < 3; i++) {
      EXPECT_EQ(moved.quads[i].x0, home.quads[i].x0 + shift) << start << " glyph " << i;
      EXPECT_EQ(moved.quads[i].y0, home.quads[i].y0 + shift) << start << " glyph " << i;
    }
  }
}

struct Alignment {
  int align;
  float baselineShift;  // size 24: ascender 19, descender -5
  float startShift;     // of the text's start, in units of its advance
};

TEST(FontAtlasTextTest, AlignmentPlacesTheTextAroundThePoint)
{
  // The baseline moves below the point by the ascender for top (+19), by the descender for bottom
  // (-5), and by their mean for middle ((19 - 5) / 2 = 7). Top beats bottom, baseline beats
  // bottom, and no vertical flag means baseline. Right starts the text one advance to the left,
  // centre half an advance.
  const Alignment cases[] = {
      {kVgAlignLeft | kVgAlignBaseline, 0, 0},
      {kVgAlignLeft | kVgAlignTop, 19, 0},
      {kVgAlignLeft | kVgAlignMiddle, 7, 0},
      {kVgAlignLeft | kVgAlignBottom, -5, 0},
      {kVgAlignLeft | kVgAlignTop | kVgAlignBottom, 19, 0},
      {kVgAlignLeft | kVgAlignBaseline | kVgAlignBottom, 0, 0},
      {kVgAlignLeft, 0, 0},
      {kVgAlignRight | kVgAlignBaseline, 0, -1},
      {kVgAlignCenter | kVgAlignBaseline, 0, -0.5f},
      {kVgAlignCenter | kVgAlignTop, 19, -0.5f},
  };
  AtlasWithFont atlas;
  atlas.state().size = 24;
  const char* text = "Phaser";
  // The advance measured at the origin is the unit for the horizontal shifts, and alignment must
  // not change the advance returned.
  const float advance = FontAtlasTextBounds(atlas.get(), 0, 0, text, nullptr, nullptr);
  float plain[4];
  FontAtlasTextBounds(atlas.get(), 200, 100, text, nullptr, plain);
  ASSERT_GT(advance, 50);
  for (const Alignment& c : cases) {
    atlas.state().align = c.align;
    const Walk walk = Iterate(atlas.get(), 200, 100, text);
    EXPECT_EQ(walk.y, 100 + c.baselineShift) << c.align;
    EXPECT_EQ(walk.endx, 200 + advance + c.startShift * advance) << c.align;

    float bounds[4];
    EXPECT_EQ(FontAtlasTextBounds(atlas.get(), 200, 100, text, nullptr, bounds), advance) << c.align;
    EXPECT_EQ(bounds[0], plain[0] + c.startShift * advance) << c.align;
    EXPECT_EQ(bounds[2], plain[2] + c.startShift * advance) << c.align;
    EXPECT_EQ(bounds[1], plain[1] + c.baselineShift) << c.align;
    EXPECT_EQ(bounds[3], plain[3] + c.baselineShift) << c.align;
  }
}

// The bounds must equal the box of all quads together with the pen's start point, so measurement
// and iteration agree exactly.
TEST(FontAtlasTextTest, BoundsHoldEveryQuad)
{
  AtlasWithFont atlas;
  atlas.state().size = 19;
  const char* text = "Quillorn, jag!";
  float bounds[4];
  FontAtlasTextBounds(atlas.get(), 30, 40, text, nullptr, bounds);
  const Walk walk = Iterate(atlas.get(), 30, 40, text);
  ASSERT_EQ(walk.quads.size(), std::strlen(text));
  float box[4] = {30, 40, 30, 40};
  for (const FontAtlasQuad& q : walk.quads) {
    box[0] = std::fmin(box[0], q.x0);
    box[1] = std::fmin(box[1], q.y0);
    box[2] = std::fmax(box[2], q.x1);
    box[3] = std::fmax(box[3], q.y1);
  }
  for (int i = 0; i < 4; i++) EXPECT_EQ(bounds[i], box[i]) << i;
}

// Line bounds run from the ascender line down one line height. At baseline that is 100 - 19 = 81
// to 105, at middle 81 + 7 = 88 to 112, and at bottom 81 - 5 = 76 to 100.
TEST(FontAtlasTextTest, LineBoundsFollowAscenderAndLineHeight)
{
  const struct {
    int align;
    float miny, maxy;
  } cases[] = {
      {kVgAlignLeft | kVgAlignBaseline, 81, 105},
      {kVgAlignLeft | kVgAlignTop, 100, 124},
      {kVgAlignLeft | kVgAlignMiddle, 88, 112},
      {kVgAlignLeft | kVgAlignBottom, 76, 100},
  };
  AtlasWithFont atlas;
  atlas.state().size = 24;
  for (const auto& c : cases) {
    atlas.state().align = c.align;
    float miny = 0, maxy = 0;
    FontAtlasLineBounds(atlas.get(), 100, &miny, &maxy);
    EXPECT_FLOAT_EQ(miny, c.miny) << c.align;
    EXPECT_FLOAT_EQ(maxy, c.maxy) << c.align;
  }
}

TEST(FontAtlasTextTest, WithoutAFontNothingIsMeasuredOrWritten)
{
  AtlasWithFont atlas;
  // Only font 0 exists. Measuring returns 0 and leaves every output untouched, and the iterator
  // refuses to start.
  for (int font : {-1, 1, 7}) {
    atlas.state().font = font;
    float bounds[4] = {-1, -1, -1, -1};
    float miny = -1, maxy = -1;
    EXPECT_EQ(FontAtlasTextBounds(atlas.get(), 5, 5, "Hello", nullptr, bounds), 0.0f);
    FontAtlasLineBounds(atlas.get(), 5, &miny, &maxy);
    for (float b : bounds) EXPECT_EQ(b, -1.0f);
    EXPECT_EQ(miny, -1.0f);
    EXPECT_EQ(maxy, -1.0f);
    FontAtlasTextIter iter;
    EXPECT_EQ(FontAtlasTextIterInit(atlas.get(), &iter, 0, 0, "Hello", nullptr, kFontAtlasBitmapRequired), 0);
  }
}

TEST(FontAtlasTextTest, TextEndsAtItsEndACutSequenceOrARefusedByte)
{
  const struct {
    const char* text;
    int length;  // -1: up to the terminator
    size_t glyphs;
    const char* sameAs;
  } cases[] = {
      {"ABCD", 2, 2, "AB"},
      {"AB\xE2\x82", -1, 2, "AB"},
      {"AB\xFF" "CD", -1, 2, "AB"},
      {"AB\xED\xA0\x80" "CD", -1, 2, "AB"},
      {"\xC0\xAF" "AB", -1, 0, ""},
      {"", -1, 0, ""},
  };
  AtlasWithFont atlas;
  atlas.state().size = 20;
  // Text stops at the given end or at the first byte sequence the decoder refuses. Nothing after
  // that point is drawn or measured, and missing stays 0.
  for (const auto& c : cases) {
    const char* end = c.length < 0 ? nullptr : c.text + c.length;
    const Walk walk = Iterate(atlas.get(), 0, 0, c.text, end);
    EXPECT_EQ(walk.quads.size(), c.glyphs) << c.text;
    EXPECT_EQ(walk.missing, 0) << c.text;
    EXPECT_EQ(FontAtlasTextBounds(atlas.get(), 0, 0, c.text, end, nullptr),
              FontAtlasTextBounds(atlas.get(), 0, 0, c.sameAs, nullptr, nullptr)) << c.text;
  }
}

TEST(FontAtlasTextTest, AGlyphWithoutRoomIsReportedAndMeasuringGoesOn)
{
  AtlasWithFont atlas;
  // At 900 pixels a 'W' has no room in 512 x 512. Drawing reports it missing, while measuring
  // still gets its metrics.
  atlas.state().size = 900;
  const Walk drawn = Iterate(atlas.get(), 0, 0, "W");
  EXPECT_EQ(drawn.missing, 1);
  EXPECT_TRUE(drawn.quads.empty());
  const Walk measured = Iterate(atlas.get(), 0, 0, "W", nullptr, kFontAtlasBitmapOptional);
  EXPECT_EQ(measured.missing, 0);
  EXPECT_GT(FontAtlasTextBounds(atlas.get(), 0, 0, "W", nullptr, nullptr), 600);
}

}  // namespace
}  // namespace ikit::igfx

// Text drawing and measuring on the context, seen through the recording back
// end: font images, atlas growth, device pixel ratios, bad input.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "graphics/vector/tests/vg_text_fixture.h"

namespace ikit::igfx {
namespace {

class VgTextTest : public VgTextFixture {
protected:
  // Counts the recorded draws of the triangles kind; the tests read zero as no text having reached
  // the back end.
  int TriangleDraws() const
  {
    int count = 0;
    // The comparison yields true or false, which adds 1 or 0 to the count.
    for (const RecordedDraw& draw : backend.draws) count += draw.kind == RecordedDraw::kTriangles;
    return count;
  }
};

TEST_F(VgTextTest, AtlasOverflowMovesToALargerImageAndTheFrameKeepsOnlyIt)
{
  // Slot 0 holds the 512 by 512 alpha image that VgCreate made with the atlas.
  const int firstImage = ctx->fontImages[0];
  VgFontSize(ctx, 120);
  VgText(ctx, 0, 150, test::kManyGlyphs, nullptr);

  // At size 120 the glyphs overflow the first image partway through the string, so the text is
  // split into two draws: the glyphs that fit, from the first image, then the rest, from a new
  // image.
  ASSERT_EQ(backend.draws.size(), 2u);
  EXPECT_EQ(backend.draws[0].paint.image, firstImage);
  const int secondImage = backend.draws[1].paint.image;
  EXPECT_NE(secondImage, firstImage);
  int width = 0, height = 0;
  ASSERT_TRUE(ctx->backend.textureSize(ctx->backend.userPtr, secondImage, &width, &height));
  // The new image is twice as wide as the 512 by 512 first one and just as high.
  EXPECT_EQ(width, 1024);
  EXPECT_EQ(height, 512);
  // Six vertices for each byte of the string, summed over both draws, show that no glyph is lost
  // or drawn twice at the split.
  EXPECT_EQ(backend.draws[0].verts.size() + backend.draws[1].verts.size(),
            std::string(test::kManyGlyphs).size() * 6);

  // Ending the frame keeps only the larger image: it moves to slot 0, every other slot is emptied,
  // the index goes back to 0, and only the first image is deleted.
  VgEndFrame(ctx);
  EXPECT_EQ(ctx->fontImages[0], secondImage);
  for (int i = 1; i < kVgFontImages; ++i) EXPECT_EQ(ctx->fontImages[i], 0) << i;
  EXPECT_EQ(ctx->fontImageIdx, 0);
  EXPECT_EQ(backend.deletedTextures, std::vector<int>{firstImage});
}

struct NoGrowthCase {
  const char* name;
  float size;
  // Only false on the large size would overflow the atlas, as the test above shows.
  bool breakLines;  // else drawn
};

TEST_F(VgTextTest, TinyTextAndLineBreakingNeverGrowTheAtlas)
{
  const NoGrowthCase cases[] = {
    {"tiny text", 0.1f, false},
    {"tiny text broken into rows", 0.1f, true},
    {"large text broken into rows", 120.0f, true},
  };
  for (const NoGrowthCase& c : cases) {
    SCOPED_TRACE(c.name);
    VgFontSize(ctx, c.size);
    VgTextRow rows[4];
    // Three passes, so growth that only starts once earlier passes have filled the atlas would
    // still show.
    for (int i = 0; i < 3; ++i) {
      if (c.breakLines)
        VgTextBreakLines(ctx, test::kManyGlyphs, nullptr, 500, rows, 4);
      else
        VgText(ctx, 0, 50, test::kManyGlyphs, nullptr);
    }
    EXPECT_EQ(ctx->fontImageIdx, 0);
    // Still only the one texture VgCreate made, so no larger image was ever created.
    EXPECT_EQ(backend.textures.size(), 1u);
    EXPECT_EQ(TriangleDraws(), 0);
  }
}

// Whenever nothing can be laid out, drawing returns the pen x unchanged, measuring gives zero and
// a box collapsed onto the pen, breaking gives no rows, and nothing is drawn.
TEST_F(VgTextTest, NothingToDrawReturnsThePenAndMeasuresZero)
{
  struct Case {
    const char* name;
    const char* text;
    const char* end;  // null: up to the terminator
    float transformScale;
    bool withFont;
  };
  const char* const abc = "abc";
  const Case cases[] = {
    {"null string", nullptr, nullptr, 1.0f, true},
    {"end before the start", abc + 2, abc + 1, 1.0f, true},
    {"no font", abc, nullptr, 1.0f, false},
    {"scale rounding to 0", abc, nullptr, 0.001f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VgSave(ctx);
    // A scale of 0.001 makes the effective font size round to 0.
    VgTransform(ctx, c.transformScale, 0, 0, c.transformScale, 0, 0);
    // -1 selects no font.
    VgFontFaceId(ctx, c.withFont ? font : -1);
    // The 7s show that the bounds are written even when nothing is measured.
    float bounds[4] = {7, 7, 7, 7};
    VgTextRow rows[2];
    EXPECT_EQ(VgText(ctx, 12, 30, c.text, c.end), 12.0f);
    EXPECT_EQ(VgTextBounds(ctx, 12, 30, c.text, c.end, bounds), 0.0f);
    EXPECT_EQ(std::vector<float>(bounds, bounds + 4), (std::vector<float>{12, 30, 12, 30}));
    EXPECT_EQ(VgTextBreakLines(ctx, c.text, c.end, 100, rows, 2), 0);
    EXPECT_TRUE(backend.draws.empty());
    // Restoring undoes the transform and the font choice, so each case starts from the fixture's
    // state.
    VgRestore(ctx);
  }
  // Without a usable font or scale there is no line height either.
  for (float scale : {1.0f, 0.001f}) {
    VgSave(ctx);
    VgTransform(ctx, scale, 0, 0, scale, 0, 0);
    // Scale 1 runs without a font; scale 0.001 keeps the font but with an unusable size.
    VgFontFaceId(ctx, scale == 1.0f ? -1 : font);
    float lineHeight = 7;
    VgTextMetrics(ctx, &lineHeight);
    // Still the sentinel, so the output was left untouched.
    EXPECT_EQ(lineHeight, 7.0f) << scale;
    VgRestore(ctx);
  }
}

// Every measure is written and finite, whatever the numbers: none of them may
// reach an integer conversion it overflows (UBSan watches the native build).
TEST_F(VgTextTest, ZeroNonFiniteAndHugeNumbersMeasureSafely)
{
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    float fontSize;
    float transformScale;
    float penX;
    // Only the 1e30 cases are expected to measure, since they stay finite.
    bool measured;  // else zero advance and an empty box at the pen
  };
  const Case cases[] = {
    {"size 0", 0, 1, 12, false},
    {"size NaN", nan, 1, 12, false},
    {"size infinite", inf, 1, 12, false},
    {"size 1e30", 1e30f, 1, 12, true},
    {"scale 0", 14, 0, 12, false},
    {"scale NaN", 14, nan, 12, false},
    {"scale infinite", 14, inf, 12, false},  // inf x 0 puts NaN in the transform
    {"scale 1e30", 14, 1e30f, 12, true},
    {"pen NaN", 14, 1, nan, false},
    {"pen infinite", 14, 1, inf, false},
  };
  // NaN never equals itself, so a NaN pen must match NaN edges explicitly.
  const auto same = [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VgSave(ctx);
    VgTransform(ctx, c.transformScale, 0, 0, c.transformScale, 0, 0);
    VgFontSize(ctx, c.fontSize);
    float bounds[4] = {-7, -7, -7, -7};
    const float advance = VgTextBounds(ctx, c.penX, 30, "abc", nullptr, bounds);
    // The advance must be finite in every case, even for NaN or infinite inputs.
    ASSERT_TRUE(std::isfinite(advance));
    if (c.measured) {
      EXPECT_GT(advance, 0.0f);
      for (float edge : bounds) EXPECT_TRUE(std::isfinite(edge)) << edge;
      EXPECT_LT(bounds[0], bounds[2]);
    } else {
      EXPECT_EQ(advance, 0.0f);
      // The box collapses onto the pen, so for the pen cases its edges are that NaN or infinite
      // value.
      EXPECT_TRUE(same(bounds[0], c.penX) && same(bounds[2], c.penX)) << bounds[0] << " " << bounds[2];
      EXPECT_EQ(bounds[1], 30.0f);
      EXPECT_EQ(bounds[3], 30.0f);
    }

    const float after = VgText(ctx, c.penX, 30, "abc", nullptr);
    if (c.measured) {
      EXPECT_TRUE(std::isfinite(after)) << after;
    } else {
      EXPECT_TRUE(same(after, c.penX)) << after;
      // Nothing reached the back end for this case.
      EXPECT_EQ(TriangleDraws(), 0);
    }
    float lineHeight = 0;
    VgTextMetrics(ctx, &lineHeight);
    EXPECT_TRUE(std::isfinite(lineHeight));
    VgTextRow rows[2];
    const int n = VgTextBreakLines(ctx, "abc def", nullptr, 50, rows, 2);
    // Only the row count's range is checked: the point is that breaking finishes without
    // overflowing.
    EXPECT_TRUE(n >= 0 && n <= 2) << n;
    VgRestore(ctx);
    // Clearing the draws lets TriangleDraws count only the next case's draws.
    backend.draws.clear();
  }
  // A pen far out still measures without overflowing anything.
  float bounds[4];
  // A pen at 1e30 lies far outside the int range, so no coordinate may be converted to an integer
  // unchecked.
  EXPECT_TRUE(std::isfinite(VgTextBounds(ctx, 1e30f, 1e30f, "abc", nullptr, bounds)));
  for (float edge : bounds) EXPECT_TRUE(std::isfinite(edge)) << edge;
}

TEST_F(VgTextTest, WidthsAtRatioOneAndAHalfStayInFrameUnits)
{
  const char* text = "Quillorn phaser 0.75";
  VgFontSize(ctx, 14);
  float boundsAt1[4];
  const float widthAt1 = VgTextBounds(ctx, 10, 40, text, nullptr, boundsAt1);
  float lineAt1 = 0;
  VgTextMetrics(ctx, &lineAt1);

  // VgBeginFrame resets the state, so the font and size are chosen again below.
  VgBeginFrame(ctx, 200, 100, 1.5f);
  VgFontFaceId(ctx, font);
  VgFontSize(ctx, 14);
  float bounds[4];
  const float width = VgTextBounds(ctx, 10, 40, text, nullptr, bounds);
  float line = 0;
  VgTextMetrics(ctx, &line);
  // Glyph advances are rounded to whole atlas pixels at either ratio.
  EXPECT_NEAR(width, widthAt1, 3.0f);
  EXPECT_NEAR(line, lineAt1, 0.5f);
  EXPECT_NEAR(bounds[1], boundsAt1[1], 0.5f);
  EXPECT_NEAR(bounds[3], boundsAt1[3], 0.5f);

  const float end = VgText(ctx, 10, 40, text, nullptr);
  // VgText returns the pen after the text, so it should match the measured advance.
  EXPECT_NEAR(end, 10 + width, 0.01f);
  ASSERT_EQ(backend.draws.size(), 1u);
  float maxX = 0;
  // The rightmost vertex lands near the box's right edge, which shows that vertices come out in
  // frame units rather than device pixels.
  for (const VgVertex& v : backend.draws[0].verts) maxX = v.x > maxX ? v.x : maxX;
  EXPECT_NEAR(maxX, bounds[2], 1.0f);
}

}  // namespace
}  // namespace ikit::igfx

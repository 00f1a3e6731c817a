// Text drawn through the OpenGL 2 back end, compared with stb_truetype's own
// rendering of the glyph, also across an atlas that overflows within a frame.
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "graphics/vector/tests/font_atlas_test_font.h"
#include "graphics/vector/tests/gl/gl_test_frame.h"
#include "graphics/vector/tests/gl/stb_reference.h"
#include "graphics/vector/vg_text.h"

namespace ikit::igfx::testing {
namespace {

class GL2TextTest : public GLFrameTest {
protected:
  void SetUp() override
  {
    GLFrameTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_FALSE(bytes.empty());
    font = VgCreateFontMem(ctx, "Roboto", bytes.data(), static_cast<int>(bytes.size()), 0, 0);
    ASSERT_GE(font, 0);
  }

  const std::vector<unsigned char>& bytes = test::TestFontBytes();
  int font = -1;
};

// A reference glyph with its bitmap's top-left corner in the frame.
struct Placed {
  const ReferenceGlyph& glyph;
  int left, top;
};

// Pixels whose alpha is more than 1 away from the placed glyphs (0 elsewhere);
// the first few are reported.
int MismatchesWithReference(const FramePixels& frame, std::initializer_list<Placed> placed)
{
  int mismatches = 0;
  for (int y = 0; y < kFrameSize; ++y) {
    for (int x = 0; x < kFrameSize; ++x) {
      int expected = 0;
      for (const Placed& p : placed) {
        const int gx = x - p.left;
        const int gy = y - p.top;
        if (gx >= 0 && gy >= 0 && gx < p.glyph.width && gy < p.glyph.height)
          expected = p.glyph.pixels[gy * p.glyph.width + gx];
      }
      if (std::abs(frame.Alpha(x, y) - expected) > 1 && mismatches++ < 5)
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << frame.Alpha(x, y) << ", stb gives " << expected;
    }
  }
  return mismatches;
}

struct GlyphCase {
  float scale;       // of the transform
  float penX, penY;  // integers in frame units
};

TEST_F(GL2TextTest, GlyphAtAnIntegerPenIsStbTruetypesBitmap)
{
  // Under scale 2 the 14 px glyph is rasterised at 28 px, not magnified.
  const GlyphCase cases[] = {{1.0f, 20, 40}, {2.0f, 10, 24}};
  for (const GlyphCase& c : cases) {
    SCOPED_TRACE(c.scale);
    NextFrame();
    VgTransform(ctx, c.scale, 0, 0, c.scale, 0, 0);
    VgFontFaceId(ctx, font);
    VgFontSize(ctx, 14);
    VgFillColor(ctx, {1, 1, 1, 1});
    VgText(ctx, c.penX, c.penY, "R", nullptr);
    const FramePixels frame = EndFrame();

    const ReferenceGlyph glyph = RasteriseReference(bytes, 'R', 14 * c.scale);
    ASSERT_GT(glyph.width, 0);
    const int left = static_cast<int>(c.penX * c.scale) + glyph.x0;
    const int top = static_cast<int>(c.penY * c.scale) + glyph.y0;
    EXPECT_EQ(MismatchesWithReference(frame, {{glyph, left, top}}), 0);
  }
}

TEST_F(GL2TextTest, TextKeepsItsPixelsAcrossAnAtlasOverflowAndIntoTheNextFrame)
{
  // Large glyphs that overflow the 512 x 512 atlas part way: their first, "A",
  // shows at the right of the frame and comes from the first font image; the
  // rest run off the frame. An "R" drawn after them comes from the next image.
  constexpr float kLargeSize = 120.0f;
  const auto drawFrame = [&] {
    NextFrame();
    VgFontFaceId(ctx, font);
    VgFillColor(ctx, {1, 1, 1, 1});
    VgFontSize(ctx, kLargeSize);
    VgText(ctx, 30, 40, test::kManyGlyphs, nullptr);
    VgFontSize(ctx, 14);
    VgText(ctx, 4, 58, "R", nullptr);
    return EndFrame();
  };
  const auto imageSize = [&](int image) {
    int width = 0, height = 0;
    ctx->backend.textureSize(ctx->backend.userPtr, image, &width, &height);
    return std::pair{width, height};
  };

  const int firstImage = ctx->fontImages[0];
  const FramePixels first = drawFrame();
  const ReferenceGlyph a = RasteriseReference(bytes, 'A', kLargeSize);
  const ReferenceGlyph r = RasteriseReference(bytes, 'R', 14);
  ASSERT_GT(a.width, 0);
  ASSERT_GT(r.width, 0);
  EXPECT_EQ(MismatchesWithReference(first, {{a, 30 + a.x0, 40 + a.y0}, {r, 4 + r.x0, 58 + r.y0}}), 0);

  // The frame's end keeps only the larger image, as the current one at index 0.
  const int largest = ctx->fontImages[0];
  EXPECT_NE(largest, firstImage);
  EXPECT_EQ(imageSize(largest), (std::pair{1024, 512}));
  EXPECT_EQ(ctx->fontImageIdx, 0);
  for (int i = 1; i < kVgFontImages; ++i) EXPECT_EQ(ctx->fontImages[i], 0) << i;

  const FramePixels second = drawFrame();
  EXPECT_EQ(second.rgba, first.rgba);
  EXPECT_EQ(ctx->fontImages[0], largest) << "the same text fits the kept image";
  EXPECT_EQ(ctx->fontImageIdx, 0);
}

}  // namespace
}  // namespace ikit::igfx::testing

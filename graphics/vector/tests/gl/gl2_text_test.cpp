// Text drawn through the OpenGL 2 back end, compared with stb_truetype's own
// rendering of the glyph.
#include <cstdlib>

#include "graphics/vector/tests/font_atlas_test_font.h"
#include "graphics/vector/tests/gl/gl_test_frame.h"
#include "graphics/vector/tests/gl/stb_reference.h"
#include "graphics/vector/vg_text.h"

namespace ikit::igfx::testing {
namespace {

using GL2TextTest = GLFrameTest;

struct GlyphCase {
  float scale;       // of the transform
  float penX, penY;  // integers in frame units
};

TEST_F(GL2TextTest, GlyphAtAnIntegerPenIsStbTruetypesBitmap)
{
  const std::vector<unsigned char>& bytes = test::TestFontBytes();
  ASSERT_FALSE(bytes.empty());
  const int font = VgCreateFontMem(ctx, "Roboto", bytes.data(), static_cast<int>(bytes.size()), 0, 0);
  ASSERT_GE(font, 0);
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
    int mismatches = 0;
    for (int y = 0; y < kFrameSize; ++y) {
      for (int x = 0; x < kFrameSize; ++x) {
        const int gx = x - left;
        const int gy = y - top;
        const bool inside = gx >= 0 && gy >= 0 && gx < glyph.width && gy < glyph.height;
        const int expected = inside ? glyph.pixels[gy * glyph.width + gx] : 0;
        if (std::abs(frame.Alpha(x, y) - expected) > 1 && mismatches++ < 5)
          ADD_FAILURE() << "pixel " << x << "," << y << " is " << frame.Alpha(x, y) << ", stb gives " << expected;
      }
    }
    EXPECT_EQ(mismatches, 0);
  }
}

}  // namespace
}  // namespace ikit::igfx::testing

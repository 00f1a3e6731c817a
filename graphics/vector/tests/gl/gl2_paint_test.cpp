// Paints, scissoring, images and blending on the OpenGL 2 back end, read back
// from a 64 x 64 framebuffer.
#include "graphics/vector/tests/gl/gl_test_frame.h"

#include <cstring>

namespace ikit::igfx::testing {
namespace {

using GL2PaintTest = GLFrameTest;

constexpr VgColor kBlack = {0, 0, 0, 1};
constexpr VgColor kWhite = {1, 1, 1, 1};

// Queues one rectangle over the whole frame with the given paint, so each pixel shows the paint
// sampled at its centre; nothing is drawn until the frame ends.
void FillFrame(VgContext* ctx, const VgPaint& paint)
{
  VgBeginPath(ctx);
  VgRect(ctx, 0, 0, kFrameSize, kFrameSize);
  VgFillPaint(ctx, paint);
  VgFill(ctx);
}

struct GradientPixel {
  int x, y;
  int red;  // within 1
};

struct GradientCase {
  const char* name;
  VgPaint paint;
  GradientPixel pixels[3];
};

TEST_F(GL2PaintTest, GradientsAtChosenPixels)
{
  // Linear pixel 31 has its centre at 31.5, so 255 * 31.5 / 64 = 125.5, about 126. Radial pixel
  // (47, 31) lies 15.51 from the centre, so t = 0.775 and 255 * 0.225 = 57. Box pixel 19 lies 3.5
  // inside the edge, so t = 0.5 / 8 and 255 * 0.9375 = 239.
  const GradientCase cases[] = {
    // Across the frame: red = 255 * (x + 0.5) / 64.
    {"linear", VgLinearGradient(0, 0, 64, 0, kBlack, kWhite), {{0, 5, 2}, {31, 40, 126}, {63, 60, 253}}},
    // t = distance / 20 from the centre (32, 32) to the pixel centre.
    {"radial", VgRadialGradient(32, 32, 0, 20, kWhite, kBlack), {{31, 31, 246}, {47, 31, 57}, {60, 31, 0}}},
    // Box of 32 x 32 with radius 0, feather 8: inner until 4 inside its edge.
    {"box", VgBoxGradient(16, 16, 32, 32, 0, 8, kWhite, kBlack), {{32, 32, 255}, {19, 32, 239}, {5, 32, 0}}},
  };
  for (const GradientCase& c : cases) {
    SCOPED_TRACE(c.name);
    // NextFrame clears colour and stencil, so each case reads back only its own fill.
    NextFrame();
    FillFrame(ctx, c.paint);
    const FramePixels frame = EndFrame();
    for (const GradientPixel& p : c.pixels) {
      EXPECT_NEAR(frame.At(p.x, p.y)[0], p.red, 1) << p.x << "," << p.y;
      EXPECT_EQ(frame.Alpha(p.x, p.y), 255);
    }
  }
}

struct ScissorCase {
  const char* name;
  float xform[6];
  float rect[4];
  int left, top, right, bottom;  // covered pixels, inclusive
};

TEST_F(GL2PaintTest, ScissorFollowsTheTransform)
{
  // Under translate (10, 5), rectangle x 2, y 3, width 20, height 10 covers columns 12 to 31 and
  // rows 8 to 17. Under scale 2 with offset 10, the box from 0 to 10 covers 10 to 29.
  const ScissorCase cases[] = {
    {"translate", {1, 0, 0, 1, 10, 5}, {2, 3, 20, 10}, 12, 8, 31, 17},
    {"translate and scale", {2, 0, 0, 2, 10, 10}, {0, 0, 10, 10}, 10, 10, 29, 29},
  };
  for (const ScissorCase& c : cases) {
    SCOPED_TRACE(c.name);
    NextFrame();
    VgTransform(ctx, c.xform[0], c.xform[1], c.xform[2], c.xform[3], c.xform[4], c.xform[5]);
    VgScissor(ctx, c.rect[0], c.rect[1], c.rect[2], c.rect[3]);
    // Resetting before the fill leaves the full-frame rectangle untransformed, so only the scissor
    // carries the transform.
    VgResetTransform(ctx);
    VgBeginPath(ctx);
    VgRect(ctx, 0, 0, kFrameSize, kFrameSize);
    VgFillColor(ctx, kWhite);
    VgFill(ctx);
    const FramePixels frame = EndFrame();
    const int covered = (c.right - c.left + 1) * (c.bottom - c.top + 1);
    EXPECT_EQ(frame.CountAlpha(255), covered);
    // Every pixel outside the box must be exactly 0, so the mapped edges fall on whole pixels with
    // no partial coverage.
    EXPECT_EQ(frame.CountAlpha(0), kFrameSize * kFrameSize - covered);
    EXPECT_EQ(frame.Alpha(c.left, c.top), 255);
    EXPECT_EQ(frame.Alpha(c.right, c.bottom), 255);
    EXPECT_EQ(frame.Alpha(c.left - 1, c.top), 0);
    EXPECT_EQ(frame.Alpha(c.right, c.bottom + 1), 0);
  }
}

// Red, green / blue, white.
constexpr uint8_t kQuadrants[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};

void ExpectQuadrants(const FramePixels& frame, int cell)
{
  for (int q = 0; q < 4; ++q) {
    // Quadrant q is texel q of the 2 x 2 image, in row order. With cell 32, q = 3 samples (48,
    // 48), the centre of the bottom-right cell.
    const int x = (q % 2) * cell + cell / 2;
    const int y = (q / 2) * cell + cell / 2;
    // Exact bytes are expected because nearest sampling of opaque texels leaves nothing to round.
    EXPECT_EQ(std::memcmp(frame.At(x, y), &kQuadrants[q * 4], 4), 0)
        << "quadrant " << q << " shows " << int(frame.At(x, y)[0]) << "," << int(frame.At(x, y)[1])
        << "," << int(frame.At(x, y)[2]) << "," << int(frame.At(x, y)[3]);
  }
}

TEST_F(GL2PaintTest, NearestImageFillsItsQuadrants)
{
  const int image = VgCreateImageRGBA(ctx, 2, 2, kVgImageNearest, kQuadrants);
  ASSERT_NE(image, 0);
  FillFrame(ctx, VgImagePattern(0, 0, kFrameSize, kFrameSize, 0, image, 1));
  ExpectQuadrants(EndFrame(), kFrameSize / 2);
}

TEST_F(GL2PaintTest, FramebufferImageDrawsUpright)
{
  const int image = VgCreateImageRGBA(ctx, 2, 2, kVgImageNearest, kQuadrants);
  FillFrame(ctx, VgImagePattern(0, 0, kFrameSize, kFrameSize, 0, image, 1));
  // Renders the quadrants into target without reading them back, so target's image can serve as
  // the source below.
  VgEndFrame(ctx);

  // BeginTarget binds a new framebuffer and begins a frame, so the next fill draws target's image
  // into copy. A flipped layer would swap the top and bottom quadrants.
  LayerFramebuffer* copy = BeginTarget();
  ASSERT_NE(copy, nullptr);
  FillFrame(ctx, VgImagePattern(0, 0, kFrameSize, kFrameSize, 0, target->image, 1));
  const FramePixels frame = EndFrame();
  ExpectQuadrants(frame, kFrameSize / 2);
  BindLayerFramebuffer(target);
  DeleteLayerFramebuffer(copy);
}

struct AlphaCase {
  const char* name;
  int flags;
  uint8_t pixel[4];
  uint8_t drawn[4];
};

TEST_F(GL2PaintTest, ImagesArePremultipliedUnlessMarked)
{
  // Straight red 255 at alpha 128 reads back as 255 * 128 / 255 = 128 once premultiplied. The
  // flagged image already holds 128 and must not be scaled again to 64.
  const AlphaCase cases[] = {
    {"straight", 0, {255, 0, 0, 128}, {128, 0, 0, 128}},
    {"premultiplied", kVgImagePremultiplied, {128, 0, 0, 128}, {128, 0, 0, 128}},
  };
  for (const AlphaCase& c : cases) {
    SCOPED_TRACE(c.name);
    NextFrame();
    const int image = VgCreateImageRGBA(ctx, 1, 1, c.flags, c.pixel);
    FillFrame(ctx, VgImagePattern(0, 0, kFrameSize, kFrameSize, 0, image, 1));
    const FramePixels frame = EndFrame();
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(frame.At(20, 20)[i], c.drawn[i], 1) << i;
    VgDeleteImage(ctx, image);
  }
}

struct RepeatCase {
  int flags;
  int x, y;     // a pixel in the second 8 x 8 tile, or beyond the pattern
  int quadrant;
};

TEST_F(GL2PaintTest, RepeatTilesThePatternElseEdgesStretch)
{
  // The 8 x 8 pattern gives each texel a 4 x 4 block. With repeat, x 9 wraps to 1 and shows red,
  // and (13, 13) wraps to (5, 5) and shows white. When clamped, x 9 lies past the right column and
  // shows green.
  const RepeatCase cases[] = {
    {kVgImageRepeatX | kVgImageRepeatY, 9, 1, 0},   // the second tile starts red again
    {kVgImageRepeatX | kVgImageRepeatY, 13, 13, 3},
    {0, 9, 1, 1},                                   // clamped: the right column (green)
    {0, 40, 40, 3},
  };
  for (const RepeatCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.flags << " at " << c.x << "," << c.y);
    NextFrame();
    const int image = VgCreateImageRGBA(ctx, 2, 2, kVgImageNearest | c.flags, kQuadrants);
    FillFrame(ctx, VgImagePattern(0, 0, 8, 8, 0, image, 1));
    const FramePixels frame = EndFrame();
    EXPECT_EQ(std::memcmp(frame.At(c.x, c.y), &kQuadrants[c.quadrant * 4], 4), 0);
    VgDeleteImage(ctx, image);
  }
}

struct BlendCase {
  const char* name;
  int source, destination;
  int alpha;  // two draws of alpha 0.25 over each other
};

TEST_F(GL2PaintTest, BlendFactorsAndTheInvalidCodeFallback)
{
  // Two draws at alpha 0.25: one, one gives 0.5, or 128. Source over gives 0.25 + 0.25 * 0.75 =
  // 0.4375, or 112.
  const BlendCase cases[] = {
    {"one, one adds", kVgOne, kVgOne, 128},
    {"source over", kVgOne, kVgOneMinusSrcAlpha, 112},
    {"invalid codes fall back to source over", 3, 5, 112},
  };
  for (const BlendCase& c : cases) {
    SCOPED_TRACE(c.name);
    NextFrame();
    VgCompositeBlendFunc(ctx, c.source, c.destination);
    VgFillColor(ctx, {1, 0, 0, 0.25f});
    for (int i = 0; i < 2; ++i) {
      VgBeginPath(ctx);
      VgRect(ctx, 0, 0, kFrameSize, kFrameSize);
      VgFill(ctx);
    }
    const FramePixels frame = EndFrame();
    EXPECT_NEAR(frame.Alpha(32, 32), c.alpha, 1);
    // The fill's red is 1, so the premultiplied red byte equals the alpha byte.
    EXPECT_NEAR(frame.At(32, 32)[0], c.alpha, 1);
  }
}

}  // namespace
}  // namespace ikit::igfx::testing

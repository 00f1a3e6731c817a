// Fills on the OpenGL 2 back end, read back from a 64 x 64 framebuffer.
#include "graphics/vector/tests/gl/gl_test_frame.h"

namespace ikit::igfx::testing {
namespace {

using GL2FillTest = GLFrameTest;

constexpr VgColor kWhite = {1.0f, 1.0f, 1.0f, 1.0f};

// Each call starts a new path, so earlier rectangles are not filled again.
void FillRect(VgContext* ctx, float x, float y, float w, float h)
{
  VgBeginPath(ctx);
  VgRect(ctx, x, y, w, h);
  VgFillColor(ctx, kWhite);
  VgFill(ctx);
}

TEST_F(GL2FillTest, PixelAlignedRectCoversExactlyItsPixels)
{
  FillRect(ctx, 10, 10, 20, 20);
  const FramePixels frame = EndFrame();
  // Edges on pixel boundaries give 20 x 20 = 400 fully covered pixels and no partial ones.
  EXPECT_EQ(frame.CountAlpha(255), 400);
  EXPECT_EQ(frame.CountAlpha(0), kFrameSize * kFrameSize - 400);
  EXPECT_EQ(frame.Alpha(10, 10), 255);
  EXPECT_EQ(frame.Alpha(29, 29), 255);
  EXPECT_EQ(frame.Alpha(9, 10), 0);
  EXPECT_EQ(frame.Alpha(30, 29), 0);
}

TEST_F(GL2FillTest, HalfPixelEdgeIsHalfCovered)
{
  FillRect(ctx, 10.5f, 10, 20, 20);
  const FramePixels frame = EndFrame();
  for (int y : {10, 20, 29}) {
    // The rectangle spans x 10.5 to 30.5, so columns 10 and 30 are each half covered, within 1 of
    // 128.
    EXPECT_NEAR(frame.Alpha(10, y), 128, 1) << y;
    EXPECT_EQ(frame.Alpha(11, y), 255) << y;
    EXPECT_NEAR(frame.Alpha(30, y), 128, 1) << y;
    EXPECT_EQ(frame.Alpha(31, y), 0) << y;
  }
}

TEST_F(GL2FillTest, HoleStaysEmptyAndStencilEndsAtZero)
{
  VgBeginPath(ctx);
  VgRect(ctx, 8, 8, 48, 48);
  VgRect(ctx, 20, 20, 24, 24);
  VgPathWinding(ctx, kVgHole);
  VgFillColor(ctx, kWhite);
  VgFill(ctx);
  const FramePixels frame = EndFrame();
  EXPECT_EQ(frame.Alpha(8, 8), 255);
  EXPECT_EQ(frame.Alpha(19, 32), 255);
  EXPECT_EQ(frame.Alpha(20, 20), 0);
  EXPECT_EQ(frame.Alpha(43, 43), 0);
  EXPECT_EQ(frame.Alpha(44, 44), 255);
  // Ring area: 48 x 48 - 24 x 24 = 1728 pixels.
  EXPECT_EQ(frame.CountAlpha(255), 48 * 48 - 24 * 24);
  EXPECT_EQ(frame.CountAlpha(0), kFrameSize * kFrameSize - (48 * 48 - 24 * 24));
  // Filling must restore every stencil value to 0 for the next path.
  for (int i = 0; i < kFrameSize * kFrameSize; ++i)
    ASSERT_EQ(frame.stencil[i], 0) << "stencil left at pixel " << i;
}

TEST_F(GL2FillTest, OverlappingSubpathsColourTheirOverlapOnce)
{
  VgBeginPath(ctx);
  VgRect(ctx, 10, 10, 30, 30);
  VgRect(ctx, 20, 20, 30, 30);
  VgFillColor(ctx, {1.0f, 1.0f, 1.0f, 0.5f});
  VgFill(ctx);
  const FramePixels frame = EndFrame();
  EXPECT_NEAR(frame.Alpha(15, 15), 128, 1);  // first only
  // The overlap gets the same alpha as the parts covered once, so it is painted once, not blended
  // twice.
  EXPECT_NEAR(frame.Alpha(30, 30), 128, 1);  // both
  EXPECT_NEAR(frame.Alpha(45, 45), 128, 1);  // second only
  EXPECT_EQ(frame.Alpha(45, 15), 0);
  for (int i = 0; i < kFrameSize * kFrameSize; ++i)
    ASSERT_EQ(frame.stencil[i], 0) << "stencil left at pixel " << i;
}

TEST_F(GL2FillTest, ConvexPathNeverTouchesStencil)
{
  // A stencil value that only a stencil pass could change.
  gGL.ClearStencil(5);
  gGL.Clear(GL_STENCIL_BUFFER_BIT);
  VgBeginPath(ctx);
  VgArc(ctx, 32, 32, 20, 0, 6.2831853f, kVgClockwise);
  VgClosePath(ctx);
  VgFillColor(ctx, kWhite);
  VgFill(ctx);
  const FramePixels frame = EndFrame();
  EXPECT_EQ(frame.Alpha(32, 32), 255);
  EXPECT_EQ(frame.Alpha(2, 2), 0);
  // The stencil keeps its cleared value of 5 everywhere.
  for (int i = 0; i < kFrameSize * kFrameSize; ++i)
    ASSERT_EQ(frame.stencil[i], 5) << "stencil changed at pixel " << i;
}

}  // namespace
}  // namespace ikit::igfx::testing

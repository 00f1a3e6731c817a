// Strokes on the OpenGL 2 back end, read back from a 64 x 64 framebuffer.
#include "graphics/vector/tests/gl/gl_test_frame.h"

namespace ikit::igfx::testing {
namespace {

using GL2StrokeTest = GLFrameTest;

constexpr int kPartial = -1;  // neither empty nor full

struct LineCase {
  const char* name;
  float y;      // a horizontal line from x 10 to 50
  float width;
  int firstRow, lastRow;  // rows the stroke covers
  int alpha;              // on those rows, inside the line
};

TEST_F(GL2StrokeTest, HorizontalLinesCoverTheirRows)
{
  const LineCase cases[] = {
    {"width 1 on a pixel row", 20.5f, 1.0f, 20, 20, 255},
    {"width 4", 20.0f, 4.0f, 18, 21, 255},
    {"width 0.5 fades to a quarter", 20.5f, 0.5f, 20, 20, 64},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    NextFrame();
    VgBeginPath(ctx);
    VgMoveTo(ctx, 10, c.y);
    VgLineTo(ctx, 50, c.y);
    VgStrokeColor(ctx, {1, 1, 1, 1});
    VgStrokeWidth(ctx, c.width);
    VgStroke(ctx);
    const FramePixels frame = EndFrame();
    for (int x : {10, 30, 49}) {
      for (int y = c.firstRow; y <= c.lastRow; ++y) EXPECT_NEAR(frame.Alpha(x, y), c.alpha, 1) << x << "," << y;
      EXPECT_EQ(frame.Alpha(x, c.firstRow - 1), 0) << x;
      EXPECT_EQ(frame.Alpha(x, c.lastRow + 1), 0) << x;
    }
    EXPECT_EQ(frame.Alpha(9, c.firstRow), 0);   // butt ends at the end points
    EXPECT_EQ(frame.Alpha(50, c.firstRow), 0);
  }
}

struct CapCase {
  int cap;
  int beyondEnd;  // alpha half a pixel past the end on the centre line
  int corner;     // alpha at the cap's outer corner
};

TEST_F(GL2StrokeTest, CapsShapeTheLineEnd)
{
  const CapCase cases[] = {
    {kVgButt, 0, 0},
    {kVgSquare, 255, 255},
    {kVgRound, 255, kPartial},
  };
  for (const CapCase& c : cases) {
    SCOPED_TRACE(c.cap);
    NextFrame();
    VgBeginPath(ctx);
    VgMoveTo(ctx, 20, 32);
    VgLineTo(ctx, 40, 32);
    VgStrokeColor(ctx, {1, 1, 1, 1});
    VgStrokeWidth(ctx, 4);
    VgLineCap(ctx, c.cap);
    VgStroke(ctx);
    const FramePixels frame = EndFrame();
    EXPECT_EQ(frame.Alpha(39, 31), 255);
    EXPECT_EQ(frame.Alpha(40, 32), c.beyondEnd);
    // Pixel centre (41.5, 30.5): inside the square cap, 2.1 from the round cap's centre.
    if (c.corner == kPartial) {
      EXPECT_GT(frame.Alpha(41, 30), 0);
      EXPECT_LT(frame.Alpha(41, 30), 255);
    } else {
      EXPECT_EQ(frame.Alpha(41, 30), c.corner);
    }
    EXPECT_EQ(frame.Alpha(43, 32), 0);
  }
}

TEST_F(GL2StrokeTest, RectStrokeIsAOnePixelRing)
{
  VgBeginPath(ctx);
  VgRect(ctx, 10.5f, 10.5f, 20, 20);
  VgStrokeColor(ctx, {1, 1, 1, 1});
  VgStroke(ctx);
  const FramePixels frame = EndFrame();
  for (int i = 10; i <= 30; ++i) {
    EXPECT_EQ(frame.Alpha(i, 10), 255) << i;
    EXPECT_EQ(frame.Alpha(i, 30), 255) << i;
    EXPECT_EQ(frame.Alpha(10, i), 255) << i;
    EXPECT_EQ(frame.Alpha(30, i), 255) << i;
  }
  EXPECT_EQ(frame.CountAlpha(255), 80);
  EXPECT_EQ(frame.CountAlpha(0), kFrameSize * kFrameSize - 80);
}

}  // namespace
}  // namespace ikit::igfx::testing

/*
 * Runs the graphics object's drawing operations on a recording fixture and compares the exact
 * primitive calls each one emits, with one fresh fixture per table case. Each case also checks
 * that the transform stack ends at depth 0. Further tables cover grids whose bounds or steps never
 * end or never move, and rotated-text placement by alignment, which must record no call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <nanosvg.h>

#include "graphics/resource_handles.h"
#include "graphics/tests/drawing_recorder.h"

namespace ikit::igfx::testing {
namespace {

using Lines = std::vector<std::string>;

const IColour kInk(255, 10, 20, 30);
const std::string kStroke = "PathStroke(1,255,10,20,30)";
const std::string kFill = "PathFill(255,10,20,30) rule 0";
const std::string kIdentity = "SetTransformMatrix(1,0,0,1,0,0)";

struct CallCase {
    const char* what;
    std::function<void(IGfx&)> draw;
    Lines expected;
};

TEST(DrawingCalls, OperationsBuildTheirPathsOnThePrimitives)
{
    // Static, so the capture-free lambdas in the table can reach them.
    static const float xs[] = {1, 9, 5}, ys[] = {1, 1, 8};
    static const float data[] = {0.0f, 1.0f, 0.5f}, dataX[] = {0.25f, 0.5f, 1.0f};
    static const IColour fillInk(128, 1, 2, 3);
    // Width 0 and height 10: no area, so the SVG calls given it must do nothing.
    static NSVGimage flatImage{0.0f, 10.0f, nullptr};
    static APIBitmap pixels(1, 40, 20, 2.0f, 1.0f);  // 20 x 10 logical
    // The pie slice starts at its centre, so closing the path draws both radii. The ellipse scales
    // a unit circle by its radii (10, 5) about its centre (10, 5), and it strokes only after the
    // identity is back. A negative corner radius becomes a zero-radius arc at its corner, (40, 0)
    // for the top-right.
    const CallCase cases[] = {
        {"pie slice", [](IGfx& g) { g.FillArc(kInk, 50, 40, 30, 90, 180); },
          {"PathClear()", "MoveTo(50,40)", "PathArc(50,40,30,90,180,0)", "PathClose()", kFill}},
        {"ellipse: unit circle under a temporary transform, stroked under the restored one",
          [](IGfx& g) { g.DrawEllipse(kInk, IRect(0, 0, 20, 10)); },
          {"PathClear()", "SetTransformMatrix(1,0,0,1,10,5)", "SetTransformMatrix(1,0,0,1,10,5)",
            "SetTransformMatrix(10,0,0,5,10,5)", "MoveTo(0,-1)", "PathArc(0,0,1,0,360,0)", "PathClose()", kIdentity,
            kStroke}},
        {"flat ellipse path adds nothing and leaves the stack as it was",
          [](IGfx& g) {
              // A zero or negative radius adds nothing, and a restore with nothing saved records
              // nothing.
              g.PathEllipse(5, 5, 0, 3);
              g.PathEllipse(5, 5, 3, -1);
              g.RestoreTransform();
          },
          {}},
        {"restore on an empty stack", [](IGfx& g) { g.RestoreTransform(); }, {}},
        {"save then restore tells the backend only on restore",
          [](IGfx& g) {
              // Save records nothing; the scale records its product with the translation,
              // (2,0,0,2,3,4), and restore re-sends the saved matrix.
              g.PathTransformTranslate(3, 4);
              g.SaveTransform();
              g.PathTransformScale(2, 2);
              g.RestoreTransform();
          },
          {"SetTransformMatrix(1,0,0,1,3,4)", "SetTransformMatrix(2,0,0,2,3,4)", "SetTransformMatrix(1,0,0,1,3,4)"}},
        {"grid lines strictly inside, none across for a zero step",
          [](IGfx& g) { g.DrawGrid(kInk, IRect(0, 0, 100, 100), 25, 0); },
          {"PathClear()", "MoveTo(25,0)", "LineTo(25,100)", "MoveTo(50,0)", "LineTo(50,100)", "MoveTo(75,0)",
            "LineTo(75,100)", kStroke}},
        {"a grid without lines still strokes",
          [](IGfx& g) { g.DrawGrid(kInk, IRect(0, 0, 100, 100), 100, 1); }, {"PathClear()", kStroke}},
        {"data with a fill colour fills with preserve, then strokes",
          [](IGfx& g) { g.DrawData(kInk, IRect(0, 0, 100, 50), data, 3, nullptr, nullptr, 1, &fillInk); },
          {"PathClear()", "MoveTo(0,50)", "LineTo(50,0)", "LineTo(100,25)", "PathFill(128,1,2,3) rule 0 preserve",
            kStroke}},
        {"data with x values starts at its first x",
          [](IGfx& g) { g.DrawData(kInk, IRect(10, 0, 110, 50), data, 3, dataX); },
          {"PathClear()", "MoveTo(35,50)", "LineTo(60,0)", "LineTo(110,25)", kStroke}},
        {"a single data point strokes its move", [](IGfx& g) { g.DrawData(kInk, IRect(0, 0, 100, 50), data, 1); },
          {"PathClear()", "MoveTo(0,50)", kStroke}},
        {"no data draws nothing at all",
          [](IGfx& g) {
              // Values map to bottom - value * height, with x spread evenly or at left + x *
              // width. So 0, 1, 0.5 over 100 x 50 give (0,50), (50,0), (100,25), and x values
              // 0.25, 0.5, 1 from left 10 give 35, 60, 110. A zero count or null data records not
              // even PathClear.
              g.DrawData(kInk, IRect(0, 0, 100, 50), data, 0);
              g.DrawData(kInk, IRect(0, 0, 100, 50), nullptr, 3);
          },
          {}},
        {"a negative radius among positive ones is a sharp corner",
          [](IGfx& g) { g.DrawRoundRectCorners(kInk, IRect(0, 0, 40, 20), 5, -3, 5, 5); },
          {"PathClear()", "MoveTo(0,5)", "PathArc(5,5,5,270,360,0)", "PathArc(40,0,0,0,90,0)",
            "PathArc(35,15,5,90,180,0)", "PathArc(5,15,5,180,270,0)", "PathClose()", kStroke}},
        {"no positive radius is a plain rect",
          [](IGfx& g) { g.FillRoundRect(kInk, IRect(0, 0, 40, 20), -2); },
          {"PathClear()", "MoveTo(0,0)", "LineTo(40,0)", "LineTo(40,20)", "LineTo(0,20)", "PathClose()", kFill}},
        {"polygon", [](IGfx& g) { g.DrawConvexPolygon(kInk, xs, ys, 3); },
          {"PathClear()", "MoveTo(1,1)", "LineTo(9,1)", "LineTo(5,8)", "PathClose()", kStroke}},
        {"polygons without points draw nothing",
          [](IGfx& g) {
              // A count of zero or less records nothing, not even PathClear.
              g.DrawConvexPolygon(kInk, xs, ys, 0);
              g.FillConvexPolygon(kInk, xs, ys, -1);
              g.PathConvexPolygon(xs, ys, 0);
          },
          {}},
        {"a point is a one-unit rect", [](IGfx& g) { g.DrawPoint(kInk, 3, 4); },
          {"PathClear()", "MoveTo(3,4)", "LineTo(4,4)", "LineTo(4,5)", "LineTo(3,5)", "PathClose()", kFill}},
        {"empty text measures nothing and reaches no backend",
          [](IGfx& g) {
              // MeasureText on empty or null text returns 0 and leaves bounds as they were.
              IRect bounds(1, 2, 3, 4);
              EXPECT_EQ(g.MeasureText(ITextStyle(), "", bounds), 0.0f);
              EXPECT_EQ(g.MeasureText(ITextStyle(), nullptr, bounds), 0.0f);
              EXPECT_EQ(bounds, IRect(1, 2, 3, 4));
              g.DrawText(ITextStyle(), "", bounds);
          },
          {}},
        {"missing or sizeless images draw nothing",
          [](IGfx& g) {
              // Empty handles and sizeless images record nothing. A fitted bitmap is scaled by
              // bounds over logical size, 40 x 30 over 20 x 10 giving (2, 3), about the bounds'
              // top-left (10, 10).
              const SvgHandle none, flat{&flatImage};
              g.DrawSvg(none, IRect(0, 0, 10, 10));
              g.DrawSvg(flat, IRect(0, 0, 10, 10));
              g.DrawRotatedSvg(none, 5, 5, 10, 10, 30);
              g.DrawRotatedSvg(flat, 5, 5, 10, 10, 30);
              g.DrawSvgShapes(flat, nullptr, nullptr, nullptr);
              g.DrawFittedBitmap(BitmapHandle(), IRect(0, 0, 10, 10));
              g.DrawRotatedBitmap(BitmapHandle(), 5, 5, 30);
          },
          {}},
        {"a fitted bitmap is stretched to the bounds",
          [](IGfx& g) { g.DrawFittedBitmap(BitmapHandle(&pixels, "p", 1, false), IRect(10, 10, 50, 40)); },
          {"SetTransformMatrix(1,0,0,1,10,10)", "SetTransformMatrix(2,0,0,3,10,10)",
            "DrawBitmapRegion(0,0,20,10,0,0)", kIdentity}},
    };
    for (const CallCase& c : cases) {
        DrawingFixture f;
        c.draw(f.gfx);
        EXPECT_EQ(f.gfx.calls, c.expected) << c.what;
        // Every case, even one that drew nothing, leaves the transform stack empty.
        EXPECT_EQ(f.gfx.TransformDepth(), 0) << c.what;
    }
}

// Grid lines fall strictly inside the bounds: step 25 over 0..100 gives 25, 50 and 75, a step
// equal to the span gives none, and the path is stroked either way.
struct GridCase {
    const char* what;
    IRect bounds;
    float stepX, stepY;
    // Expected number of MoveTo calls, and equally of LineTo calls, over both directions.
    size_t lines;
};

TEST(DrawingCalls, GridsThatCannotEndOrWouldNeverEndStopAndStillStroke)
{
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // Floats near 1e8 are 8 apart, so adding 2 leaves x where it was and no line is drawn. The
    // expectations cap each direction at 4096 lines, hence 2 * 4096 for the huge span and 4096 for
    // the open right edge. Infinite bounds and non-finite steps draw none.
    const GridCase cases[] = {
        {"a step too small to move a float at these coordinates", IRect(1e8f, 1e8f, 2e8f, 2e8f), 2, 2, 0},
        // Steps round up to 2 below 2^25, and above it 1.5 no longer moves x.
        {"a step that stops moving a float part way", IRect(33554000.0f, 0, 3.4e7f, 100), 1.5f, 0, 216},
        {"a huge span of small steps", IRect(0, 0, 1e9f, 1e9f), 2, 2, 2 * 4096},
        {"bounds open to infinity", IRect(0, 0, kInf, 100), 10, 0, 4096},
        {"infinite bounds", IRect(-kInf, -kInf, kInf, kInf), 10, 10, 0},
        {"NaN steps", IRect(0, 0, 100, 100), kNaN, kNaN, 0},
        {"infinite steps", IRect(0, 0, 100, 100), kInf, kInf, 0},
    };
    for (const GridCase& c : cases) {
        DrawingFixture f;
        f.gfx.DrawGrid(kInk, c.bounds, c.stepX, c.stepY);
        EXPECT_EQ(f.gfx.CallsStartingWith("MoveTo").size(), c.lines) << c.what;
        EXPECT_EQ(f.gfx.CallsStartingWith("LineTo").size(), c.lines) << c.what;
        ASSERT_FALSE(f.gfx.calls.empty()) << c.what;
        // Even with no lines, the stroke is the last call.
        EXPECT_EQ(f.gfx.calls.back(), kStroke) << c.what;
    }
}

struct RotatedTextCase {
    float angle;
    int32_t horizontal, vertical;
    IRect rect;
    double dx, dy;
};

TEST(DrawingCalls, RotatedTextBoxIsPlacedByTheAlignment)
{
    const IRect bounds(100, 100, 200, 200);
    // At 90 degrees the 40 x 10 box becomes (-10, 0, 0, 40), and the offsets align it within
    // bounds 100..200. Left/top moves it by (110, 100) to x 100, y 100; centre/middle by (155,
    // 130) to centre (150, 150); right/bottom by (200, 160) to right 200, bottom 200.
    const RotatedTextCase cases[] = {
        {90, kAlignLeft, kVAlignTop, {-10, 0, 0, 40}, 110, 100},
        {90, kAlignCentre, kVAlignMiddle, {-10, 0, 0, 40}, 155, 130},
        {90, kAlignRight, kVAlignBottom, {-10, 0, 0, 40}, 200, 160},
        {0, kAlignLeft, kVAlignTop, {0, 0, 40, 10}, 0, 0},  // unrotated: untouched
    };
    for (const RotatedTextCase& c : cases) {
        DrawingFixture f;
        ITextStyle style;
        style.angle = c.angle;
        style.horizontalAlign = c.horizontal;
        style.verticalAlign = c.vertical;
        IRect rect(0, 0, 40, 10);
        double dx = 0, dy = 0;
        f.gfx.GetRotatedTextOffset(style, bounds, rect, dx, dy);
        EXPECT_NEAR(rect.left, c.rect.left, 1e-4) << c.horizontal;
        EXPECT_NEAR(rect.top, c.rect.top, 1e-4) << c.horizontal;
        EXPECT_NEAR(rect.right, c.rect.right, 1e-4) << c.horizontal;
        EXPECT_NEAR(rect.bottom, c.rect.bottom, 1e-4) << c.horizontal;
        EXPECT_NEAR(dx, c.dx, 1e-4) << c.horizontal;
        EXPECT_NEAR(dy, c.dy, 1e-4) << c.horizontal;

        IRect placed(0, 0, 40, 10);
        // The apply form yields the same box already moved by (dx, dy).
        f.gfx.ApplyRotatedTextOffset(style, bounds, placed);
        EXPECT_NEAR(placed.left, c.rect.left + c.dx, 1e-4) << c.horizontal;
        EXPECT_NEAR(placed.bottom, c.rect.bottom + c.dy, 1e-4) << c.horizontal;
        EXPECT_TRUE(f.gfx.calls.empty());
    }
}

}  // namespace
}  // namespace ikit::igfx::testing

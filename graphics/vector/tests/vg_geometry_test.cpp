// Flattening and fill/stroke geometry as the back end receives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "graphics/vector/tests/vg_test_context.h"
#include "graphics/vector/vg_tessellate.h"

namespace ikit::igfx {
namespace {

using GeometryTest = VgContextTest;

// Stops at a size mismatch before any indexing, then compares all four fields of each vertex
// within a few float ULPs and tags each failure with its vertex index.
void ExpectVertices(const std::vector<VgVertex>& got, const std::vector<VgVertex>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); i++) {
        EXPECT_FLOAT_EQ(got[i].x, want[i].x) << "vertex " << i;
        EXPECT_FLOAT_EQ(got[i].y, want[i].y) << "vertex " << i;
        EXPECT_FLOAT_EQ(got[i].u, want[i].u) << "vertex " << i;
        EXPECT_FLOAT_EQ(got[i].v, want[i].v) << "vertex " << i;
    }
}

TEST_F(GeometryTest, ConvexRectFillIsAnInsetFanWithAnOuterHalfFringe)
{
    // Rectangle at (10,10) spanning 20 each way, so its corners sit at 10 and 30.
    VgRect(ctx, 10, 10, 20, 20);
    VgFill(ctx);

    ASSERT_EQ(backend.draws.size(), 1u);
    const RecordedDraw& draw = backend.draws[0];
    EXPECT_EQ(draw.kind, RecordedDraw::kFill);
    // The fan below is inset by half of this fringe: 10 + 0.5 = 10.5.
    EXPECT_FLOAT_EQ(draw.fringe, 1.0f);
    // Bounds run min x, min y, max x, max y and hold the rectangle itself, 10 to 30, without the
    // fringe.
    EXPECT_FLOAT_EQ(draw.bounds[0], 10.0f);
    EXPECT_FLOAT_EQ(draw.bounds[1], 10.0f);
    EXPECT_FLOAT_EQ(draw.bounds[2], 30.0f);
    EXPECT_FLOAT_EQ(draw.bounds[3], 30.0f);
    ASSERT_EQ(draw.paths.size(), 1u);
    // A single convex path gets the half fringe; the next test shows two paths getting the full
    // one.
    EXPECT_EQ(draw.paths[0].path.convex, 1);
    // The fan's corners run (10,10), (10,30), (30,30), (30,10), each moved half a unit inward.
    // Their u of 0.5 equals the strip's inner u, so fill and fringe meet at the same value.
    ExpectVertices(draw.paths[0].fill,
                   {{10.5f, 10.5f, 0.5f, 1}, {10.5f, 29.5f, 0.5f, 1}, {29.5f, 29.5f, 0.5f, 1}, {29.5f, 10.5f, 0.5f, 1}});
    // The strip's inner edge lies on the fan; its outer edge half a pixel outside the rectangle.
    ExpectVertices(draw.paths[0].stroke, {{10.5f, 10.5f, 0.5f, 1},
                                          {9.5f, 9.5f, 1, 1},
                                          {10.5f, 29.5f, 0.5f, 1},
                                          {9.5f, 30.5f, 1, 1},
                                          {29.5f, 29.5f, 0.5f, 1},
                                          {30.5f, 30.5f, 1, 1},
                                          {29.5f, 10.5f, 0.5f, 1},
                                          {30.5f, 9.5f, 1, 1},
                                          {10.5f, 10.5f, 0.5f, 1},
                                          {9.5f, 9.5f, 1, 1}});
}

// With two rectangles in one fill, each strip spans the full fringe across its edge.
TEST_F(GeometryTest, ConcaveOrSeveralPathsGetTheFullFringe)
{
    VgRect(ctx, 10, 10, 20, 20);
    VgRect(ctx, 50, 10, 20, 20);
    VgFill(ctx);

    ASSERT_EQ(backend.draws.size(), 1u);
    for (const RecordedPath& path : backend.draws[0].paths) {
        // Ten vertices per path: an inner and an outer vertex at each of four corners, plus the
        // first pair repeated to close the loop.
        ASSERT_EQ(path.stroke.size(), 10u);
        // Inner edge 1.5 px inside (u 0), outer edge half a pixel outside (u 1).
        EXPECT_FLOAT_EQ(path.stroke[0].u, 0.0f);
        EXPECT_FLOAT_EQ(path.stroke[1].u, 1.0f);
        // At the first corner the inner vertex sits at 11.5 and the outer at 9.5, two units apart;
        // for the second rectangle it is 51.5 and 49.5.
        EXPECT_FLOAT_EQ(path.stroke[1].x - path.stroke[0].x, -2.0f);
    }
}

// Butt ends give two vertex pairs per end: one with v 0 half a unit beyond the end point and one
// with v 1 half a unit inside it, while u runs 0 to 1 across the line.
TEST_F(GeometryTest, WidthOneButtLineIsEightVertices)
{
    // At y 20.5 with width 1, half the width plus half the fringe puts the strip edges at 20.5 ±
    // 1, so at 19.5 and 21.5.
    VgMoveTo(ctx, 10, 20.5f);
    VgLineTo(ctx, 50, 20.5f);
    VgStroke(ctx);

    ASSERT_EQ(backend.draws.size(), 1u);
    // A width of 1 reaches the back end unchanged.
    EXPECT_FLOAT_EQ(backend.draws[0].strokeWidth, 1.0f);
    ASSERT_EQ(backend.draws[0].paths.size(), 1u);
    // Covers rows 20..21 exactly; the ends fade out over a pixel centred on each end point.
    ExpectVertices(backend.draws[0].paths[0].stroke, {{9.5f, 19.5f, 0, 0},
                                                      {9.5f, 21.5f, 1, 0},
                                                      {10.5f, 19.5f, 0, 1},
                                                      {10.5f, 21.5f, 1, 1},
                                                      {49.5f, 19.5f, 0, 1},
                                                      {49.5f, 21.5f, 1, 1},
                                                      {50.5f, 19.5f, 0, 0},
                                                      {50.5f, 21.5f, 1, 0}});
}

// One winding case: the direction the input square is drawn in, the winding set on the path, and
// whether flattening is expected to reverse its points.
struct Orientation {
    const char* name;
    bool clockwiseOnScreen;
    int winding;
    bool reversed;
};

class OrientationTest : public VgContextTest, public ::testing::WithParamInterface<Orientation> {};

TEST_P(OrientationTest, SolidsRunCounterClockwiseAndHolesClockwise)
{
    const Orientation& c = GetParam();
    // (10,10) down, right, up is counter-clockwise on a y-down screen.
    std::vector<std::pair<float, float>> input = {{10, 10}, {10, 30}, {30, 30}, {30, 10}};
    // Swapping the second and fourth points gives (10,10), (30,10), (30,30), (10,30): right, down,
    // left, which is clockwise on a y-down screen.
    if (c.clockwiseOnScreen)
        std::swap(input[1], input[3]);
    VgMoveTo(ctx, input[0].first, input[0].second);
    for (size_t i = 1; i < input.size(); i++)
        VgLineTo(ctx, input[i].first, input[i].second);
    // A closed path keeps no repeated end point, hence four flattened points.
    VgClosePath(ctx);
    VgPathWinding(ctx, c.winding);
    // Only flattens and draws nothing, so the point order can be read straight from the cache.
    VgFlattenPaths(ctx);

    const std::vector<VgPoint> pts = PathPoints(0);
    ASSERT_EQ(pts.size(), 4u);
    for (size_t i = 0; i < 4; i++) {
        // The whole list is reversed: flattened point i is input point 3 - i, so the first input
        // point becomes the last.
        const auto& want = c.reversed ? input[3 - i] : input[i];
        EXPECT_EQ(pts[i].x, want.first) << i;
        EXPECT_EQ(pts[i].y, want.second) << i;
    }
}

// Solids are kept when counter-clockwise and reversed when clockwise, and holes the other way
// round. Each case's name becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(Windings, OrientationTest,
                         ::testing::Values(Orientation{"SolidCounterClockwise", false, kVgSolid, false},
                                           Orientation{"SolidClockwise", true, kVgSolid, true},
                                           Orientation{"HoleCounterClockwise", false, kVgHole, true},
                                           Orientation{"HoleClockwise", true, kVgHole, false}),
                         [](const auto& info) { return info.param.name; });

// A two-point path encloses no area, and the test expects its order kept even when it is marked as
// a hole.
TEST_F(GeometryTest, TwoPointPathIsNeverReversed)
{
    VgMoveTo(ctx, 30, 10);
    VgLineTo(ctx, 10, 10);
    VgPathWinding(ctx, kVgHole);
    VgFlattenPaths(ctx);
    const std::vector<VgPoint> pts = PathPoints(0);
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_EQ(pts[0].x, 30.0f);
    EXPECT_EQ(pts[1].x, 10.0f);
}

struct Merge {
    float ratio;
    float offset;
    bool merged;
};

class MergeTest : public VgContextTest, public ::testing::WithParamInterface<Merge> {};

TEST_P(MergeTest, PointsWithinTheDistanceToleranceMergeKeepingBothFlags)
{
    const Merge& c = GetParam();
    // The ratio set here is what scales the tolerance.
    VgBeginFrame(ctx, 200, 100, c.ratio);
    VgMoveTo(ctx, 0, 0);
    VgLineTo(ctx, 10, 0);
    VgFlattenPaths(ctx);
    // Appends straight to the flattened path, so the merge check runs against its cached end point
    // (10,0).
    VgAddPoint(ctx, 10 + c.offset, 0, kVgPtBevel);

    const std::vector<VgPoint> pts = PathPoints(0);
    ASSERT_EQ(pts.size(), c.merged ? 2u : 3u);
    EXPECT_EQ(pts[1].x, 10.0f);
    if (c.merged) {
        // The existing point is kept and the new flags are ORed in: its corner flag plus the added
        // bevel.
        EXPECT_EQ(pts[1].flags, kVgPtCorner | kVgPtBevel);
    }
}

// The tolerance is a hundredth of a device pixel.
INSTANTIATE_TEST_SUITE_P(Tolerances, MergeTest,
                         ::testing::Values(Merge{1, 0.004f, true}, Merge{1, 0.02f, false}, Merge{2, 0.004f, true},
                                           Merge{2, 0.007f, false}, Merge{4, 0.002f, true},
                                           Merge{4, 0.003f, false}));

// The first path ends 0.005 from its start and the second ends 0.02 from its start. Only the first
// merges its last point into the first, so it is closed with 3 points, while the second stays open
// with 4.
TEST_F(GeometryTest, LastPointOnTheFirstClosesThePath)
{
    VgMoveTo(ctx, 0, 0);
    VgLineTo(ctx, 10, 0);
    VgLineTo(ctx, 10, 10);
    VgLineTo(ctx, 0.004f, 0.003f);
    VgMoveTo(ctx, 50, 0);
    VgLineTo(ctx, 60, 0);
    VgLineTo(ctx, 60, 10);
    VgLineTo(ctx, 50.02f, 0);
    VgStroke(ctx);

    ASSERT_EQ(ctx->cache.npaths, 2);
    EXPECT_EQ(ctx->cache.paths[0].closed, 1);
    EXPECT_EQ(ctx->cache.paths[0].count, 3);
    EXPECT_EQ(ctx->cache.paths[1].closed, 0);
    EXPECT_EQ(ctx->cache.paths[1].count, 4);
    // A closed stroke is a loop without caps: no vertex fades out along the stroke.
    ASSERT_EQ(backend.draws.size(), 1u);
    // Every vertex of the closed loop has v 1; the open path starts with v 0 from its butt end
    // fade.
    for (const VgVertex& v : backend.draws[0].paths[0].stroke)
        EXPECT_EQ(v.v, 1.0f);
    EXPECT_EQ(backend.draws[0].paths[1].stroke.front().v, 0.0f);
}

// A two-segment stroke whose middle point is the corner under test, with its style and the join
// flags expected at that corner.
struct Corner {
    const char* name;
    float x0, y0, x1, y1, x2, y2; // the corner is at (x1, y1)
    float width;
    int join;
    float miterLimit;
    bool bevel;
    bool innerBevel;
};

class CornerTest : public VgContextTest, public ::testing::WithParamInterface<Corner> {};

TEST_P(CornerTest, BevelAndInnerBevelFlags)
{
    const Corner& c = GetParam();
    VgMoveTo(ctx, c.x0, c.y0);
    VgLineTo(ctx, c.x1, c.y1);
    VgLineTo(ctx, c.x2, c.y2);
    VgStrokeWidth(ctx, c.width);
    VgLineJoin(ctx, c.join);
    VgMiterLimit(ctx, c.miterLimit);
    VgStroke(ctx);

    // The corner is the second of the three flattened points.
    const VgPoint corner = PathPoints(0)[1];
    EXPECT_EQ((corner.flags & kVgPtBevel) != 0, c.bevel);
    EXPECT_EQ((corner.flags & kVgPtInnerBevel) != 0, c.innerBevel);
}

// The miter cases fit a join that bevels when the extrusion squared times the miter limit squared
// is below 1. A right angle gives 0.5 × 1.2² = 0.72, a bevel, but 0.5 × 10² = 50, a mitre. Round
// and bevel joins set the bevel flag at a right angle too. The inner bevel flag is separate: the
// short-legged case has it without a bevel.
INSTANTIATE_TEST_SUITE_P(
    Joins, CornerTest,
    ::testing::Values(
        // A right angle's extrusion squared is 1/2.
        Corner{"RightAngleMitred", 0, 0, 50, 0, 50, 50, 2, kVgMiter, 10, false, false},
        Corner{"RightAngleOverMiterLimit", 0, 0, 50, 0, 50, 50, 2, kVgMiter, 1.2f, true, false},
        Corner{"RoundJoinAlwaysBevels", 0, 0, 50, 0, 50, 50, 2, kVgRound, 10, true, false},
        Corner{"BevelJoinAlwaysBevels", 0, 0, 50, 0, 50, 50, 2, kVgBevel, 10, true, false},
        // Extrusion squared about 0.0025: times 100 below 1.
        Corner{"SpikeBevels", 0, 0, 100, 0, 0, 10, 1, kVgMiter, 10, true, false},
        // Legs far shorter than the width: the inside corner would cross them.
        Corner{"WideSpikeInnerBevel", 0, 0, 100, 0, 0, 10, 40, kVgMiter, 10, true, true},
        Corner{"ShortLegsInnerBevel", 0, 0, 3, 0, 3, 3, 20, kVgMiter, 10, false, true}),
    [](const auto& info) { return info.param.name; });

struct StrokeStyleCase {
    int cap;
    int join;
};

class StrokeStyleTest : public VgContextTest, public ::testing::WithParamInterface<StrokeStyleCase> {};

// For each cap and join pair, every strip vertex must lie within a fixed reach of some flattened
// point, and all strips together must fit in the cache's vertex count.
TEST_P(StrokeStyleTest, StripsStayNearThePathAndWithinTheirReckonedSize)
{
    const StrokeStyleCase& c = GetParam();
    constexpr float kWidth = 12, kMiterLimit = 4;
    // Open zig-zag with a sharp and a shallow turn, and a closed triangle.
    VgMoveTo(ctx, 10, 10);
    VgLineTo(ctx, 60, 14);
    VgLineTo(ctx, 20, 30);
    VgLineTo(ctx, 80, 90);
    VgMoveTo(ctx, 100, 10);
    VgLineTo(ctx, 150, 60);
    VgLineTo(ctx, 100, 60);
    VgClosePath(ctx);
    VgStrokeWidth(ctx, kWidth);
    VgLineCap(ctx, c.cap);
    VgLineJoin(ctx, c.join);
    VgMiterLimit(ctx, kMiterLimit);
    VgStroke(ctx);

    ASSERT_EQ(backend.draws.size(), 1u);
    // Miter limit times half the width plus one: 4 × (6 + 1) = 28.
    const float reach = kMiterLimit * (kWidth / 2 + 1);
    size_t total = 0;
    for (const RecordedPath& path : backend.draws[0].paths) {
        ASSERT_FALSE(path.stroke.empty());
        total += path.stroke.size();
        for (const VgVertex& v : path.stroke) {
            // Searches every cached point of both paths, not only those of the vertex's own path.
            float nearest = 1e9f;
            for (int i = 0; i < ctx->cache.npoints; i++)
                nearest = std::min(nearest, std::hypot(v.x - ctx->cache.points[i].x, v.y - ctx->cache.points[i].y));
            ASSERT_LE(nearest, reach) << v.x << ", " << v.y;
        }
    }
    // The bound is on the sum over all paths, so a vertex count too small for any cap or join
    // style fails here.
    EXPECT_LE(total, static_cast<size_t>(ctx->cache.nverts));
}

INSTANTIATE_TEST_SUITE_P(CapsAndJoins, StrokeStyleTest,
                         ::testing::Values(StrokeStyleCase{kVgButt, kVgMiter}, StrokeStyleCase{kVgRound, kVgRound},
                                           StrokeStyleCase{kVgSquare, kVgBevel}, StrokeStyleCase{kVgRound, kVgMiter},
                                           StrokeStyleCase{kVgButt, kVgRound}));

// The parameter is the arc's radius.
class QuarterCircleTest : public VgContextTest, public ::testing::WithParamInterface<float> {};

TEST_P(QuarterCircleTest, FlattenedArcStaysWithinAQuarterPixel)
{
    const float r = GetParam();
    // Quarter circle about the origin, from angle 0 to π/2.
    VgArc(ctx, 0, 0, r, 0, std::numbers::pi_v<float> / 2, kVgClockwise);
    VgFlattenPaths(ctx);

    const std::vector<VgPoint> pts = PathPoints(0);
    // At least three points, so the arc must be split rather than drawn as one chord.
    ASSERT_GE(pts.size(), 3u);
    for (size_t i = 0; i < pts.size(); i++) {
        EXPECT_NEAR(std::hypot(pts[i].x, pts[i].y), r, 0.25f) << "point " << i;
        if (i + 1 < pts.size()) {
            // A chord sags furthest at its midpoint, so checking it bounds the flattening error.
            // At r 100 a chord of angle θ sags about 100θ²/8, which stays under 0.25 only for θ
            // below about 0.14, so a quarter circle needs at least 12 chords.
            const float mx = (pts[i].x + pts[i + 1].x) * 0.5f;
            const float my = (pts[i].y + pts[i + 1].y) * 0.5f;
            EXPECT_NEAR(std::hypot(mx, my), r, 0.25f) << "chord " << i;
        }
    }
}

// The same quarter-unit bound holds at each radius, so larger radii need more points.
INSTANTIATE_TEST_SUITE_P(Radii, QuarterCircleTest, ::testing::Values(10.0f, 30.0f, 100.0f, 300.0f));

} // namespace
} // namespace ikit::igfx

// Path commands as they land in the command buffer: arcs, the last command point,
// transforms applied on the way in.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "graphics/vector/tests/vg_test_context.h"
#include "graphics/vector/vg_tessellate.h"

namespace ikit::igfx {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// An arc case: start and end angles, the requested direction, whether a command comes before it,
// and the expected cubic count and actual signed sweep.
struct ArcCase {
    const char* name;
    float a0, a1;
    int direction;
    bool afterOtherCommands;
    int segments;
    float sweep; // signed: positive is clockwise on a y-down screen
};

class ArcTest : public VgContextTest, public ::testing::WithParamInterface<ArcCase> {};

TEST_P(ArcTest, SweepAndDirectionGiveSegmentsAndFirstCommand)
{
    const ArcCase& c = GetParam();
    constexpr float cx = 50, cy = 40, r = 10;
    // With a point already in the buffer, the arc joins it with a line instead of starting with a
    // move.
    if (c.afterOtherCommands)
        VgMoveTo(ctx, 0, 0);
    const int start = ctx->ncommands;
    VgArc(ctx, cx, cy, r, c.a0, c.a1, c.direction);

    // Commands are a flat float array: a command code followed by its coordinates.
    const float* cmd = ctx->commands + start;
    EXPECT_EQ(cmd[0], c.afterOtherCommands ? kVgLineTo : kVgMoveTo);
    EXPECT_NEAR(cmd[1], cx + r * std::cos(c.a0), 1e-4f);
    EXPECT_NEAR(cmd[2], cy + r * std::sin(c.a0), 1e-4f);
    // Three floats for the opening move or line (code, x, y) and seven per cubic (code and three
    // points): a full circle is 3 + 7 × 4 = 31.
    ASSERT_EQ(ctx->ncommands - start, 3 + 7 * c.segments);
    float x0 = cmd[1], y0 = cmd[2];
    for (int i = 0; i < c.segments; i++) {
        const float* b = cmd + 3 + 7 * i;
        ASSERT_EQ(b[0], kVgBezierTo) << i;
        // Segment ends are evenly spaced: segment i ends at a0 + sweep × (i + 1) / segments.
        const float a = c.a0 + c.sweep * static_cast<float>(i + 1) / static_cast<float>(c.segments);
        EXPECT_NEAR(b[5], cx + r * std::cos(a), 1e-3f) << i;
        EXPECT_NEAR(b[6], cy + r * std::sin(a), 1e-3f) << i;
        // The curve bulges onto the circle, not away from it.
        const float mx = (x0 + 3 * b[1] + 3 * b[3] + b[5]) / 8;
        const float my = (y0 + 3 * b[2] + 3 * b[4] + b[6]) / 8;
        EXPECT_NEAR(std::hypot(mx - cx, my - cy), r, 0.01f) << i;
        x0 = b[5];
        y0 = b[6];
    }
}

// The counts fit one cubic per started quarter turn: π/8 and π/2 take 1, π takes 2, 1.5π takes 3
// and 2π takes 4. A sweep past a full turn stops at 2π, and a full circle asked against its
// direction flips sign.
INSTANTIATE_TEST_SUITE_P(
    Sweeps, ArcTest,
    ::testing::Values(ArcCase{"FullCircleClockwise", 0, 2 * kPi, kVgClockwise, false, 4, 2 * kPi},
                      ArcCase{"FullCircleCounterClockwise", 0, -2 * kPi, kVgCounterClockwise, false, 4, -2 * kPi},
                      ArcCase{"MoreThanFullCircle", 0, 3 * kPi, kVgClockwise, false, 4, 2 * kPi},
                      ArcCase{"FullCircleAgainstDirection", 0, 2 * kPi, kVgCounterClockwise, false, 4, -2 * kPi},
                      ArcCase{"EighthCircle", 0, kPi / 8, kVgClockwise, false, 1, kPi / 8},
                      ArcCase{"QuarterCircle", 0, kPi / 2, kVgClockwise, true, 1, kPi / 2},
                      ArcCase{"HalfCircle", 1, 1 + kPi, kVgClockwise, false, 2, kPi},
                      ArcCase{"ThreeQuarters", 0, 1.5f * kPi, kVgClockwise, true, 3, 1.5f * kPi},
                      // Against the direction the sweep goes the long way round.
                      ArcCase{"ClockwiseToSmallerAngle", 0, -kPi / 2, kVgClockwise, false, 3, 1.5f * kPi},
                      ArcCase{"CounterClockwiseToLargerAngle", 0, kPi / 2, kVgCounterClockwise, true, 3,
                              -1.5f * kPi},
                      ArcCase{"CounterClockwiseHalf", kPi, 0, kVgCounterClockwise, false, 2, -kPi}),
    [](const auto& info) { return info.param.name; });

TEST_F(VgContextTest, ZeroSweepArcIsAFinitePoint)
{
    for (int direction : {kVgClockwise, kVgCounterClockwise}) {
        // Empties the buffer, so each direction is read from command 0.
        VgBeginPath(ctx);
        VgArc(ctx, 50, 40, 10, 1, 1, direction);
        // One opening command of 3 floats and one cubic of 7: even a zero sweep emits a segment.
        ASSERT_EQ(ctx->ncommands, 10);
        for (int i = 0; i < ctx->ncommands; i++)
            EXPECT_TRUE(std::isfinite(ctx->commands[i])) << "float " << i;
        // The cubic's first control x and its end y equal the start point's coordinates, so the
        // segment collapses onto that point.
        EXPECT_FLOAT_EQ(ctx->commands[3 + 1], ctx->commands[1]);
        EXPECT_FLOAT_EQ(ctx->commands[3 + 6], ctx->commands[2]);
        VgStroke(ctx);
    }
}

TEST_F(VgContextTest, LastCommandPointIsTheEndOfTheLastMoveLineOrCurve)
{
    // A rectangle at (10,20) of size 30 × 40 ends on its top-right corner (40,20).
    VgRect(ctx, 10, 20, 30, 40);
    EXPECT_EQ(ctx->commandX, 40.0f);
    EXPECT_EQ(ctx->commandY, 20.0f);
    // Closing and setting the winding add no point, so the last point stays where it was.
    VgClosePath(ctx);
    VgPathWinding(ctx, kVgHole);
    EXPECT_EQ(ctx->commandX, 40.0f);
    EXPECT_EQ(ctx->commandY, 20.0f);

    // A quadratic curve continues from there: its cubic controls lie 2/3 of the way to its control.
    VgQuadTo(ctx, 70, 50, 100, 20);
    // The curve's seven floats are the last ones in the buffer.
    const float* bezier = ctx->commands + ctx->ncommands - 7;
    EXPECT_EQ(bezier[0], kVgBezierTo);
    EXPECT_FLOAT_EQ(bezier[1], 60.0f);
    EXPECT_FLOAT_EQ(bezier[2], 40.0f);
    EXPECT_FLOAT_EQ(bezier[3], 80.0f);
    EXPECT_FLOAT_EQ(bezier[4], 40.0f);
    EXPECT_EQ(ctx->commandX, 100.0f);
}

TEST_F(VgContextTest, CommandsAreStoredTransformedButTheLastPointIsNot)
{
    VgTransform(ctx, 1, 0, 0, 1, 10, 0);
    VgTransform(ctx, 2, 0, 0, 2, 0, 0);
    VgMoveTo(ctx, 1, 1);
    // The newer transform applies first: scale, then translate.
    EXPECT_EQ(ctx->commands[1], 12.0f);
    EXPECT_EQ(ctx->commands[2], 2.0f);
    // Scaling gives (2,2) and translating gives (12,2), but the last command point keeps the
    // untransformed (1,1).
    EXPECT_EQ(ctx->commandX, 1.0f);
    EXPECT_EQ(ctx->commandY, 1.0f);
}

TEST_F(VgContextTest, BufferGrowsAndBeginPathEmptiesIt)
{
    // Line commands without a prior move are still recorded; 200 of them at 3 floats each make
    // 600.
    for (int i = 0; i < 200; i++)
        VgLineTo(ctx, static_cast<float>(i), 0);
    ASSERT_EQ(ctx->ncommands, 600);
    // Index 3 × 199 + 1 is the x of the last line command.
    EXPECT_EQ(ctx->commands[3 * 199 + 1], 199.0f);
    VgFill(ctx);
    // Starting a path empties both the command buffer and the flattened cache, even right after a
    // fill.
    VgBeginPath(ctx);
    EXPECT_EQ(ctx->ncommands, 0);
    EXPECT_EQ(ctx->cache.npaths, 0);
    EXPECT_EQ(ctx->cache.npoints, 0);
}

} // namespace
} // namespace ikit::igfx

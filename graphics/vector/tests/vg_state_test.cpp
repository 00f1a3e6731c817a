// State stack, paints, transforms, scissor, and what fills and strokes hand over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

#include "graphics/vector/tests/vg_test_context.h"

namespace ikit::igfx {
namespace {

// Blue's alpha of 0.5 makes any alpha scaling show on the outer colour.
constexpr VgColor kRed = {1, 0, 0, 1};
constexpr VgColor kBlue = {0, 0, 1, 0.5f};

// The paint fields that get compared; colours are checked separately.
struct PaintFields {
    float xform[6];
    float extent[2];
    float radius;
    float feather;
    int image;
};

// Each xform entry is allowed 1e-5 plus a millionth of its size, about 0.1 for entries near 1e5.
void ExpectPaint(const VgPaint& got, const PaintFields& want)
{
    for (int i = 0; i < 6; i++)
        EXPECT_NEAR(got.xform[i], want.xform[i], 1e-5f + std::fabs(want.xform[i]) * 1e-6f) << "xform " << i;
    EXPECT_FLOAT_EQ(got.extent[0], want.extent[0]);
    EXPECT_FLOAT_EQ(got.extent[1], want.extent[1]);
    EXPECT_FLOAT_EQ(got.radius, want.radius);
    EXPECT_FLOAT_EQ(got.feather, want.feather);
    EXPECT_EQ(got.image, want.image);
}

struct PaintCase {
    const char* name;
    // make builds the paint inside the test body rather than at instantiation.
    std::function<VgPaint()> make;
    PaintFields want;
};

// Plain parameterised test, since the paint builders need no context.
class PaintTest : public ::testing::TestWithParam<PaintCase> {};

TEST_P(PaintTest, Fields)
{
    ExpectPaint(GetParam().make(), GetParam().want);
}

constexpr float kPi = std::numbers::pi_v<float>;

// A linear gradient from (0,0) to (3,4) has length 5 and direction (0.6, 0.8), giving the rotation
// 0.8, −0.6, 0.6, 0.8, a feather of 5 and an extent of 1e5 + 2.5, half the length. Radii 10 and 30
// give radius 20 and feather 20, while equal radii give a feather of 1. A 100 × 50 box at (10,20)
// centres on (60,45) with half sizes 50 and 25, and its 0.5 feather is raised to 1. A quarter turn
// gives cos 0 and sin 1.
INSTANTIATE_TEST_SUITE_P(
    Builders, PaintTest,
    ::testing::Values(
        PaintCase{"LinearDown", [] { return VgLinearGradient(0, 0, 0, 10, kRed, kBlue); },
                  {{1, 0, 0, 1, 0, -1e5f}, {1e5f, 1e5f + 5}, 0, 10, 0}},
        PaintCase{"LinearDiagonal", [] { return VgLinearGradient(0, 0, 3, 4, kRed, kBlue); },
                  {{0.8f, -0.6f, 0.6f, 0.8f, -6e4f, -8e4f}, {1e5f, 1e5f + 2.5f}, 0, 5, 0}},
        // No direction: straight down, and the feather never drops below a pixel.
        PaintCase{"LinearDegenerate", [] { return VgLinearGradient(7, 8, 7, 8, kRed, kBlue); },
                  {{1, 0, 0, 1, 7, 8 - 1e5f}, {1e5f, 1e5f}, 0, 1, 0}},
        PaintCase{"Radial", [] { return VgRadialGradient(50, 60, 10, 30, kRed, kBlue); },
                  {{1, 0, 0, 1, 50, 60}, {20, 20}, 20, 20, 0}},
        PaintCase{"RadialEqualRadii", [] { return VgRadialGradient(50, 60, 10, 10, kRed, kBlue); },
                  {{1, 0, 0, 1, 50, 60}, {10, 10}, 10, 1, 0}},
        PaintCase{"Box", [] { return VgBoxGradient(10, 20, 100, 50, 5, 0.5f, kRed, kBlue); },
                  {{1, 0, 0, 1, 60, 45}, {50, 25}, 5, 1, 0}},
        PaintCase{"BoxWideFeather", [] { return VgBoxGradient(0, 0, 10, 10, 2, 8, kRed, kBlue); },
                  {{1, 0, 0, 1, 5, 5}, {5, 5}, 2, 8, 0}},
        PaintCase{"ImageTurned", [] { return VgImagePattern(5, 6, 100, 50, kPi / 2, 7, 0.5f); },
                  {{0, 1, -1, 0, 5, 6}, {100, 50}, 0, 0, 7}},
        PaintCase{"Solid", [] { return VgSolidPaint(kRed); }, {{1, 0, 0, 1, 0, 0}, {0, 0}, 0, 1, 0}}),
    [](const auto& info) { return info.param.name; });

// Gradients store the first colour as inner and the second as outer; an image pattern has both
// colours white with the given alpha.
TEST(PaintColours, GradientsKeepBothColoursAndImagesTakeTheAlpha)
{
    const VgPaint linear = VgLinearGradient(0, 0, 1, 1, kRed, kBlue);
    EXPECT_EQ(linear.innerColor.r, 1.0f);
    EXPECT_EQ(linear.outerColor.b, 1.0f);
    EXPECT_EQ(linear.outerColor.a, 0.5f);
    const VgPaint image = VgImagePattern(0, 0, 1, 1, 0, 3, 0.25f);
    for (const VgColor& c : {image.innerColor, image.outerColor}) {
        EXPECT_EQ(c.r, 1.0f);
        EXPECT_EQ(c.g, 1.0f);
        EXPECT_EQ(c.b, 1.0f);
        EXPECT_EQ(c.a, 0.25f);
    }
}

// Six transform entries and whether they should invert.
struct InverseCase {
    float t[6];
    bool invertible;
};

class InverseTest : public ::testing::TestWithParam<InverseCase> {};

TEST_P(InverseTest, InverseUndoesTheTransformOrIsTheIdentity)
{
    const InverseCase& c = GetParam();
    float inv[6];
    // Returns 1 when it inverts and 0 when it refuses.
    ASSERT_EQ(VgTransformInverse(inv, c.t), c.invertible ? 1 : 0);
    float product[6];
    std::copy(c.t, c.t + 6, product);
    // An invertible transform times its inverse gives the identity; for a refused one, inv itself
    // must be the identity.
    if (c.invertible)
        VgTransformMultiply(product, inv);
    else
        std::copy(inv, inv + 6, product);
    for (int i = 0; i < 6; i++)
        EXPECT_NEAR(product[i], kVgIdentity[i], 1e-4f) << i;
}

// Determinants: 1e-3 squared is 1e-6 and inverts, 5e-4 squared is 2.5e-7 and is refused, and 1 × 4
// − 2 × 2 = 0 is refused.
INSTANTIATE_TEST_SUITE_P(Matrices, InverseTest,
                         ::testing::Values(InverseCase{{2, 0, 0, 3, 10, 20}, true},
                                           InverseCase{{0, 1, -1, 0, 5, -7}, true},
                                           InverseCase{{1, 2, 3, 4, 5, 6}, true},
                                           // Determinant 1e-6 still inverts; double precision keeps it.
                                           InverseCase{{1e-3f, 0, 0, 1e-3f, 1, 1}, true},
                                           InverseCase{{5e-4f, 0, 0, 5e-4f, 1, 1}, false},
                                           InverseCase{{1, 2, 2, 4, 0, 0}, false}));

// t is scaled first and then translated, so the translation (10,20) comes through unscaled.
TEST(Transforms, MultiplyAppliesTheFirstThenTheSecond)
{
    float t[6] = {2, 0, 0, 2, 0, 0}; // scale by 2
    const float s[6] = {1, 0, 0, 1, 10, 20};
    VgTransformMultiply(t, s);
    const float want[6] = {2, 0, 0, 2, 10, 20};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(t[i], want[i]) << i;
}

using StateTest = VgContextTest;

// Under a scale of 2, the rectangle (10,20,−5,30) has its negative width clamped to 0 before the
// centre is taken. The centre (10 + 0, 20 + 15) maps to (20,70), while the extent keeps the local
// half sizes 0 and 15, with the scale carried in xform. This second call replaces the 500 × 500
// scissor instead of intersecting with it.
TEST_F(StateTest, ScissorFollowsTheTransformAndReplacesTheLastOne)
{
    VgScissor(ctx, 0, 0, 500, 500);
    VgTransform(ctx, 2, 0, 0, 2, 0, 0);
    VgScissor(ctx, 10, 20, -5, 30);
    const VgScissorState& s = VgCurrentState(ctx)->scissor;
    const float want[6] = {2, 0, 0, 2, 20, 70};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(s.xform[i], want[i]) << i;
    EXPECT_EQ(s.extent[0], 0.0f);
    EXPECT_EQ(s.extent[1], 15.0f);

    VgRect(ctx, 0, 0, 10, 10);
    VgFill(ctx);
    ASSERT_EQ(backend.draws.size(), 1u);
    // The back end gets the scissor exactly as it was set.
    EXPECT_EQ(backend.draws[0].scissor.extent[1], 15.0f);
}

TEST_F(StateTest, FillPaintTakesTheTransformFillColorDoesNot)
{
    // A paint set after a transform takes that transform: the centre (5,5) plus the translation
    // (10,20) gives (15,25).
    VgTransform(ctx, 1, 0, 0, 1, 10, 20);
    VgFillPaint(ctx, VgRadialGradient(5, 5, 1, 3, kRed, kBlue));
    EXPECT_EQ(VgCurrentState(ctx)->fill.xform[4], 15.0f);
    EXPECT_EQ(VgCurrentState(ctx)->fill.xform[5], 25.0f);
    VgStrokePaint(ctx, VgRadialGradient(5, 5, 1, 3, kRed, kBlue));
    EXPECT_EQ(VgCurrentState(ctx)->stroke.xform[4], 15.0f);

    // Colour setters replace the paint with a plain one whose xform is the identity, whatever the
    // current transform.
    VgFillColor(ctx, kRed);
    VgStrokeColor(ctx, kBlue);
    for (const VgPaint* p : {&VgCurrentState(ctx)->fill, &VgCurrentState(ctx)->stroke})
        ExpectPaint(*p, {{1, 0, 0, 1, 0, 0}, {0, 0}, 0, 1, 0});
    EXPECT_EQ(VgCurrentState(ctx)->stroke.innerColor.a, 0.5f);
}

// One stroke case: the frame's pixel ratio, a uniform scale, the set width and state alpha, and
// the width and paint alpha the back end should get.
struct StrokeCase {
    const char* name;
    float ratio;
    float scale;  // of the transform
    float width;
    float alpha;  // of the state
    float drawnWidth;
    float paintAlpha; // of the stroke colour 0.8
};

class StrokeWidthTest : public VgContextTest, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(StrokeWidthTest, WidthAndAlphaHandedToTheBackEnd)
{
    const StrokeCase& c = GetParam();
    VgBeginFrame(ctx, 200, 100, c.ratio);
    VgTransform(ctx, c.scale, 0, 0, c.scale, 0, 0);
    VgCurrentState(ctx)->alpha = c.alpha;
    VgStrokeColor(ctx, {0.2f, 0.4f, 0.6f, 0.8f});
    VgStrokeWidth(ctx, c.width);
    VgMoveTo(ctx, 1, 1);
    VgLineTo(ctx, 20, 1);
    VgStroke(ctx);

    ASSERT_EQ(backend.draws.size(), 1u);
    const RecordedDraw& draw = backend.draws[0];
    EXPECT_FLOAT_EQ(draw.strokeWidth, c.drawnWidth);
    // The fringe is one device pixel in path units: 1 / ratio.
    EXPECT_FLOAT_EQ(draw.fringe, 1 / c.ratio);
    EXPECT_FLOAT_EQ(draw.paint.innerColor.a, c.paintAlpha);
    EXPECT_FLOAT_EQ(draw.paint.outerColor.a, c.paintAlpha);
    // Only alpha is scaled; the colour channels pass through.
    EXPECT_FLOAT_EQ(draw.paint.innerColor.g, 0.4f);
}

// Width 0.5 at ratio 1 is half a device pixel, so it is drawn 1 wide with alpha 0.8 × 0.5² = 0.2,
// and scale 0.5 on width 1 gives the same. At ratio 2, width 0.5 is a whole device pixel and is
// kept, while 0.25 is drawn 0.5 wide with alpha 0.2. State alpha 0.5 gives 0.4, or 0.1 with the
// thin fade. A width of 300 is capped at 200, and negative or NaN widths come out 1 wide with
// alpha 0.
INSTANTIATE_TEST_SUITE_P(
    Widths, StrokeWidthTest,
    ::testing::Values(StrokeCase{"Plain", 1, 1, 2, 1, 2, 0.8f},
                      // Thinner than a device pixel: a pixel wide, faded by the coverage squared.
                      StrokeCase{"HalfPixel", 1, 1, 0.5f, 1, 1, 0.2f},
                      StrokeCase{"ScaledDown", 1, 0.5f, 1, 1, 1, 0.2f},
                      StrokeCase{"ScaledUp", 1, 3, 2, 1, 6, 0.8f},
                      StrokeCase{"HalfPixelAtRatioTwo", 2, 1, 0.5f, 1, 0.5f, 0.8f},
                      StrokeCase{"QuarterPixelAtRatioTwo", 2, 1, 0.25f, 1, 0.5f, 0.2f},
                      StrokeCase{"StateAlpha", 1, 1, 2, 0.5f, 2, 0.4f},
                      StrokeCase{"StateAlphaAndThin", 1, 1, 0.5f, 0.5f, 1, 0.1f},
                      StrokeCase{"Widest", 1, 1, 300, 1, 200, 0.8f},
                      StrokeCase{"Negative", 1, 1, -3, 1, 1, 0},
                      StrokeCase{"NotANumber", 1, 1, std::numeric_limits<float>::quiet_NaN(), 1, 1, 0}),
    [](const auto& info) { return info.param.name; });

// The 0.5 state alpha scales both colours handed over: red's 1 becomes 0.5 and blue's 0.5 becomes
// 0.25.
TEST_F(StateTest, FillTakesTheStateAlphaAndComposite)
{
    VgCurrentState(ctx)->alpha = 0.5f;
    VgFillPaint(ctx, VgLinearGradient(0, 0, 0, 10, kRed, kBlue));
    // One blend call sets both the RGB and the alpha factors.
    VgCompositeBlendFunc(ctx, kVgOne, kVgZero);
    VgRect(ctx, 0, 0, 10, 10);
    VgFill(ctx);
    ASSERT_EQ(backend.draws.size(), 1u);
    EXPECT_EQ(backend.draws[0].paint.innerColor.a, 0.5f);
    EXPECT_EQ(backend.draws[0].paint.outerColor.a, 0.25f);
    const VgCompositeOperation& op = backend.draws[0].op;
    EXPECT_EQ(op.srcRGB, kVgOne);
    EXPECT_EQ(op.dstRGB, kVgZero);
    EXPECT_EQ(op.srcAlpha, kVgOne);
    EXPECT_EQ(op.dstAlpha, kVgZero);
    // The state keeps its own paint.
    EXPECT_EQ(VgCurrentState(ctx)->fill.innerColor.a, 1.0f);
}

// The values a freshly reset state holds.
void ExpectResetState(const VgState& s)
{
    EXPECT_EQ(s.compositeOperation.srcRGB, kVgOne);
    EXPECT_EQ(s.compositeOperation.dstRGB, kVgOneMinusSrcAlpha);
    EXPECT_EQ(s.compositeOperation.srcAlpha, kVgOne);
    EXPECT_EQ(s.compositeOperation.dstAlpha, kVgOneMinusSrcAlpha);
    EXPECT_EQ(s.fill.innerColor.r, 1.0f);
    EXPECT_EQ(s.fill.innerColor.g, 1.0f);
    EXPECT_EQ(s.fill.outerColor.a, 1.0f);
    EXPECT_EQ(s.stroke.innerColor.r, 0.0f);
    EXPECT_EQ(s.stroke.outerColor.a, 1.0f);
    EXPECT_EQ(s.strokeWidth, 1.0f);
    EXPECT_EQ(s.miterLimit, 10.0f);
    EXPECT_EQ(s.lineJoin, kVgMiter);
    EXPECT_EQ(s.lineCap, kVgButt);
    EXPECT_EQ(s.alpha, 1.0f);
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(s.xform[i], kVgIdentity[i]);
    for (float v : s.scissor.xform)
        EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(s.scissor.extent[0], -1.0f);
    EXPECT_EQ(s.scissor.extent[1], -1.0f);
    EXPECT_EQ(s.fontSize, 16.0f);
    EXPECT_EQ(s.letterSpacing, 0.0f);
    EXPECT_EQ(s.fontBlur, 0.0f);
    EXPECT_EQ(s.textAlign, kVgAlignLeft | kVgAlignBaseline);
    EXPECT_EQ(s.fontId, 0);
}

// Moves every field that ExpectResetState checks away from its default.
void ChangeEverything(VgContext* ctx)
{
    VgCompositeBlendFunc(ctx, kVgZero, kVgOne);
    VgFillColor(ctx, kBlue);
    VgStrokeColor(ctx, kRed);
    VgStrokeWidth(ctx, 3);
    VgMiterLimit(ctx, 4);
    VgLineJoin(ctx, kVgRound);
    VgLineCap(ctx, kVgSquare);
    VgCurrentState(ctx)->alpha = 0.3f;
    VgTransform(ctx, 2, 0, 0, 2, 5, 5);
    VgScissor(ctx, 1, 2, 3, 4);
    VgFontSize(ctx, 30);
    VgFontBlur(ctx, 2);
    VgTextAlign(ctx, kVgAlignCenter | kVgAlignMiddle);
    VgFontFaceId(ctx, -1);
}

TEST_F(StateTest, ResetAndFrameStartGiveTheDefaults)
{
    ChangeEverything(ctx);
    VgReset(ctx);
    ExpectResetState(*VgCurrentState(ctx));

    ChangeEverything(ctx);
    VgSave(ctx);
    VgSave(ctx);
    // Frame start drops the saved states down to one and resets that one, even with saves pending.
    VgBeginFrame(ctx, 200, 100, 1);
    EXPECT_EQ(ctx->nstates, 1);
    ExpectResetState(*VgCurrentState(ctx));
}

TEST_F(StateTest, RestoreGivesBackTheSavedState)
{
    VgStrokeWidth(ctx, 3);
    VgSave(ctx);
    ChangeEverything(ctx);
    // Restore brings back width 3 and the identity transform from before ChangeEverything.
    VgRestore(ctx);
    EXPECT_EQ(VgCurrentState(ctx)->strokeWidth, 3.0f);
    EXPECT_EQ(VgCurrentState(ctx)->xform[0], 1.0f);
    // The bottom state stays.
    VgRestore(ctx);
    EXPECT_EQ(ctx->nstates, 1);
    EXPECT_EQ(VgCurrentState(ctx)->strokeWidth, 3.0f);
}

// Saves past kVgMaxStates push nothing but are counted, so each one is matched by a restore before
// the real states pop.
TEST_F(StateTest, SavesBeyondTheStackAreMatchedByTheirRestores)
{
    constexpr int kDepth = 40;
    for (int level = 1; level <= kDepth; level++) {
        VgSave(ctx);
        // Once the stack is full, each further width lands on the top state, which ends at 40.
        VgStrokeWidth(ctx, static_cast<float>(level));
    }
    EXPECT_EQ(ctx->nstates, kVgMaxStates);
    // Levels past the stack wrote into its top state; the restores that match the
    // refused saves leave it, and the rest pop to exactly where each save was made.
    for (int level = kDepth; level > kVgMaxStates - 1; level--)
        VgRestore(ctx);
    EXPECT_EQ(VgCurrentState(ctx)->strokeWidth, static_cast<float>(kDepth));
    for (int level = kVgMaxStates - 1; level >= 1; level--) {
        // Each restore exposes the state saved one level down, with width level − 1. Level 1
        // exposes the bottom state, still at its default of 1.
        VgRestore(ctx);
        EXPECT_EQ(VgCurrentState(ctx)->strokeWidth, static_cast<float>(std::max(level - 1, 1)))
            << level;
    }
    EXPECT_EQ(ctx->nstates, 1);
}

// Frame start forgets the refused saves left over, so one save and restore afterwards brings back
// the default width 1.
TEST_F(StateTest, FrameStartForgetsRefusedSaves)
{
    for (int i = 0; i < kVgMaxStates + 3; i++)
        VgSave(ctx);
    VgBeginFrame(ctx, 200, 100, 1);
    VgSave(ctx);
    VgStrokeWidth(ctx, 7);
    VgRestore(ctx);
    EXPECT_EQ(VgCurrentState(ctx)->strokeWidth, 1.0f);
}

} // namespace
} // namespace ikit::igfx

// Paints: every blend mode against Porter-Duff compositing of premultiplied
// colour, the return to source over after each, linear and radial gradients,
// patterns that have no stops or no usable transform, and the box shadow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "graphics/drawing/tests/pixels.h"
#include "graphics/drawing/tests/vector_test_gfx.h"

namespace ikit::igfx::testing {
namespace {

constexpr IColour kBlue{255, 0, 0, 255};
constexpr IColour kHalfRed{128, 255, 0, 0};
constexpr IColour kHalfGreen{128, 0, 255, 0};
constexpr IColour kRed{255, 255, 0, 0};

// Colour channels in 0..1 already multiplied by alpha, the form the compositing below and the
// pixel comparison use.
struct Premultiplied {
  double r, g, b, a;
};

Premultiplied Of(const IColour& c)
{
  // kHalfRed (128,255,0,0) gives a = 0.502 and r = 1.0 x 0.502 = 0.502.
  const double a = c.A / 255.0;
  return {c.R / 255.0 * a, c.G / 255.0 * a, c.B / 255.0 * a, a};
}

// Porter-Duff: result = source x Fa + destination x Fb, clamped to 1.
Premultiplied Composite(int mode, const Premultiplied& s, const Premultiplied& d)
{
  double fa = 1.0, fb = 1.0 - s.a;  // source over, also for modes outside 0..9
  switch (mode) {
  case kBlendSrcIn: fa = d.a, fb = 0.0; break;
  case kBlendSrcOut: fa = 1.0 - d.a, fb = 0.0; break;
  case kBlendSrcAtop: fa = d.a, fb = 1.0 - s.a; break;
  case kBlendDstOver: fa = 1.0 - d.a, fb = 1.0; break;
  case kBlendDstIn: fa = 0.0, fb = s.a; break;
  case kBlendDstOut: fa = 0.0, fb = 1.0 - s.a; break;
  case kBlendDstAtop: fa = 1.0 - d.a, fb = s.a; break;
  case kBlendAdd: fa = 1.0, fb = 1.0; break;
  case kBlendXor: fa = 1.0 - d.a, fb = 1.0 - s.a; break;
  default: break;
  }
  // The clamp only matters for add, where the sum can pass 1. Half red added to opaque blue gives
  // a = 0.502 + 1 = 1.502, which is clamped to 1.
  const auto mix = [&](double sc, double dc) { return std::min(1.0, sc * fa + dc * fb); };
  return {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), mix(s.a, d.a)};
}

::testing::AssertionResult Near(const Pixels& pixels, int x, int y, const Premultiplied& want)
{
  const uint8_t* p = pixels.At(x, y);
  // Window bytes are compared with the model scaled to 0..255, allowing 1 for rounding in each
  // channel.
  const double expected[4] = {want.r * 255.0, want.g * 255.0, want.b * 255.0, want.a * 255.0};
  for (int c = 0; c < 4; ++c) {
    if (std::abs(p[c] - expected[c]) > 1.0)
      return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is " << int{p[0]} << "," << int{p[1]}
                                           << "," << int{p[2]} << "," << int{p[3]} << "; want " << expected[0]
                                           << "," << expected[1] << "," << expected[2] << "," << expected[3];
  }
  return ::testing::AssertionSuccess();
}

// Pixels more than 1 away from want(x, y) in any channel; the first few are reported.
template <typename Want>
int Mismatches(const Pixels& pixels, Want want)
{
  int mismatches = 0;
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      const ::testing::AssertionResult match = Near(pixels, x, y, want(x, y));
      // Every mismatch is counted, but at most five failures are added, so a bad frame does not
      // flood the output.
      if (!match && mismatches++ < 5) ADD_FAILURE() << match.message();
    }
  }
  return mismatches;
}

TEST(BlendModes, EachModeCompositesAsPorterDuffAndTheNextFillIsSourceOver)
{
  // One column per mode: half red over opaque blue, over nothing, and after
  // them half green over opaque blue with no blend.
  const int modes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12};
  // Each cell is 10 wide with 8 drawn, leaving a 2-pixel gap between neighbouring modes.
  constexpr float kCell = 10.0f;
  VectorTestGfx g(static_cast<int>(std::size(modes) * kCell), 30, 1.0f);
  ASSERT_TRUE(g.Ready());
  g.DrawFrame([&](IGfx& d) {
    for (size_t i = 0; i < std::size(modes); ++i) {
      const float x = i * kCell;
      const BlendSpec blend{modes[i], 1.0f};
      // Rows 0..8 show the mode over blue and rows 10..18 the mode over nothing. Rows 20..28 use
      // no blend, to catch a mode that stays set.
      d.FillRect(kBlue, IRect(x, 0.0f, x + 8.0f, 8.0f));
      d.FillRect(kBlue, IRect(x, 20.0f, x + 8.0f, 28.0f));
      d.FillRect(kHalfRed, IRect(x, 0.0f, x + 8.0f, 8.0f), &blend);
      d.FillRect(kHalfRed, IRect(x, 10.0f, x + 8.0f, 18.0f), &blend);
      d.FillRect(kHalfGreen, IRect(x, 20.0f, x + 8.0f, 28.0f));
    }
  });
  const Pixels pixels = ReadWindow(g);
  const Premultiplied none{0.0, 0.0, 0.0, 0.0};
  for (size_t i = 0; i < std::size(modes); ++i) {
    // Sampling at x + 4, the middle of the 8-wide fill, keeps away from its edges.
    const int x = static_cast<int>(i * kCell) + 4;
    SCOPED_TRACE(::testing::Message() << "mode " << modes[i]);
    EXPECT_TRUE(Near(pixels, x, 4, Composite(modes[i], Of(kHalfRed), Of(kBlue))));
    EXPECT_TRUE(Near(pixels, x, 14, Composite(modes[i], Of(kHalfRed), none)));
    EXPECT_TRUE(Near(pixels, x, 24, Composite(kBlendSrcOver, Of(kHalfGreen), Of(kBlue))));
  }
}

TEST(Gradients, ALinearGradientIsEvenInEachColumnAndRampsAcross)
{
  VectorTestGfx g(100, 20, 1.0f);
  ASSERT_TRUE(g.Ready());
  const FillPattern ramp =
      FillPattern::MakeLinearGradient(0.0f, 0.0f, 100.0f, 0.0f, {{IColour(255, 0, 0, 0), 0.0f}, {IColour(255, 255, 255, 255), 1.0f}});
  g.DrawFrame([&](IGfx& d) {
    d.PathRect(IRect(0.0f, 0.0f, 100.0f, 20.0f));
    d.PathFill(ramp, FillOptions(), nullptr);
  });
  const Pixels pixels = ReadWindow(g);
  for (int x = 0; x < 100; ++x) {
    // Each column samples the ramp at its pixel centre: column 0 gives 0.5 / 100 x 255 = 1.3 and
    // column 99 gives 253.7. The tolerance of 1.5 covers rounding.
    const double want = (x + 0.5) / 100.0 * 255.0;
    EXPECT_NEAR(pixels.At(x, 10)[0], want, 1.5) << x;
    // ASSERT stops at the first uneven pixel rather than reporting every row.
    for (int y = 0; y < 20; ++y) ASSERT_EQ(pixels.At(x, y)[0], pixels.At(x, 10)[0]) << x << ", " << y;
  }
}

TEST(Gradients, ARadialGradientRunsFromTheFirstStopsRadiusToTheRim)
{
  // Pattern space is drawing space about (50, 50) divided by the rim radius 40,
  // so the first stop's offset 0.25 puts the inner radius at 10.
  constexpr double kCx = 50.0, kCy = 50.0, kRim = 40.0, kInner = 10.0;
  FillPattern pattern(kPatternRadial);
  pattern.AddStop(kRed, 0.25f);
  pattern.AddStop(IColour(255, 0, 255, 0), 0.5f);  // between the ends: not used
  pattern.AddStop(kBlue, 1.0f);
  // Maps (50, 50) to (0, 0) and (90, 50) to (1, 0), so pattern distance 1 is the rim.
  pattern.transform = {1.0 / kRim, 0.0, 0.0, 1.0 / kRim, -kCx / kRim, -kCy / kRim};
  VectorTestGfx g(100, 100, 1.0f);
  ASSERT_TRUE(g.Ready());
  g.DrawFrame([&](IGfx& d) {
    d.PathRect(IRect(0.0f, 0.0f, 100.0f, 100.0f));
    d.PathFill(pattern, FillOptions(), nullptr);
  });
  // Red within the inner radius, blue from the rim on, linear between.
  EXPECT_EQ(Mismatches(ReadWindow(g),
                       [&](int x, int y) {
                         // Distance from the pixel centre. At r = 25, t = (25 - 10) / 30 = 0.5, so
                         // the pixel is half red, half blue.
                         const double r = std::hypot(x + 0.5 - kCx, y + 0.5 - kCy);
                         const double t = std::clamp((r - kInner) / (kRim - kInner), 0.0, 1.0);
                         return Premultiplied{1.0 - t, 0.0, t, 1.0};
                       }),
            0);
}

TEST(Gradients, NoStopsDrawNothingAndAnUnusableTransformPaintsTheLastStop)
{
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  // Builds a red-to-blue pattern of the given kind with the given transform, so each case differs
  // only in the transform.
  const auto twoStops = [](int kind, const TransformMatrix& transform) {
    FillPattern pattern(kind);
    pattern.AddStop(kRed, 0.0f);
    pattern.AddStop(kBlue, 1.0f);
    pattern.transform = transform;
    return pattern;
  };
  const struct {
    const char* what;
    FillPattern pattern;
    bool drawn;
  } cases[] = {
      {"linear without stops", FillPattern(kPatternLinear), false},
      {"radial without stops", FillPattern(kPatternRadial), false},
      {"solid without stops", FillPattern(kPatternSolid), false},
      {"zero-length linear", FillPattern::MakeLinearGradient(5.0f, 5.0f, 5.0f, 5.0f, {{kRed, 0.0f}, {kBlue, 1.0f}}),
       true},
      {"singular linear", twoStops(kPatternLinear, {0.0, 0.0, 0.0, 0.0, 3.0, 4.0}), true},
      {"singular radial", twoStops(kPatternRadial, {1.0, 2.0, 2.0, 4.0, 0.0, 0.0}), true},
      {"non-finite linear", twoStops(kPatternLinear, {kNaN, 0.0, 0.0, 1.0, 0.0, 0.0}), true},
      {"non-finite radial", twoStops(kPatternRadial, {1.0, 0.0, 0.0, 1.0, kNaN, 0.0}), true},
  };
  for (const auto& c : cases) {
    VectorTestGfx g(20, 20, 1.0f);
    ASSERT_TRUE(g.Ready());
    g.DrawFrame([&](IGfx& d) {
      d.PathRect(IRect(0.0f, 0.0f, 20.0f, 20.0f));
      d.PathFill(c.pattern, FillOptions(), nullptr);
      d.PathRect(IRect(0.0f, 0.0f, 20.0f, 20.0f));
      d.PathStroke(c.pattern, 4.0f, StrokeOptions(), nullptr);
    });
    const Pixels pixels = ReadWindow(g);
    if (!c.drawn) {
      // An InkBox left of -1 means no pixel has any ink.
      EXPECT_EQ(pixels.InkBox(1).left, -1) << c.what;
      continue;
    }
    // The centre and two points near the edges must all be the last stop, blue, for both the fill
    // and the 4-wide stroke.
    for (const auto& [x, y] : {std::pair{10, 10}, std::pair{1, 1}, std::pair{18, 3}})
      EXPECT_TRUE(Near(pixels, x, y, Of(kBlue))) << c.what;
  }
}

struct ShadowCase {
  const char* what;
  bool whiteBehind;
  BlendSpec blend;
  // Halving the weight in the second case halves the peak, from 128/255 to 64/255.
  double peak;  // alpha inside the shadow, 0..1
};

TEST(BoxShadow, TheShadowIsTheDroppedBoxWithAFalloffAcrossTheBlurAndIsAlwaysDrawnOver)
{
  const ShadowCase cases[] = {
      {"over nothing", false, {kBlendSrcOver, 1.0f}, 128.0 / 255.0},
      // Xor would erase where the white is opaque; the shadow ignores the mode.
      {"half weight over white with xor", true, {kBlendXor, 0.5f}, 64.0 / 255.0},
  };
  // Inner box 40 x 40 dropped by 4 to centre (44, 44); the falloff runs from 4
  // inside its edge to 4 outside.
  constexpr double kCentre = 44.0, kHalf = 20.0, kBlur = 8.0;
  for (const ShadowCase& c : cases) {
    SCOPED_TRACE(c.what);
    VectorTestGfx g(100, 100, 1.0f);
    ASSERT_TRUE(g.Ready());
    g.DrawFrame([&](IGfx& d) {
      if (c.whiteBehind) d.FillRect(IColour(255, 255, 255, 255), IRect(0.0f, 0.0f, 100.0f, 100.0f));
      d.DrawBoxShadow(IRect(20.0f, 20.0f, 60.0f, 60.0f), IRect(0.0f, 0.0f, 100.0f, 100.0f), 4.0f, 0.0f,
                      static_cast<float>(kBlur), &c.blend);
    });
    EXPECT_EQ(Mismatches(ReadWindow(g),
                         [&](int x, int y) {
                           // Signed distance to the dropped box's edge, negative inside.
                           const double dx = std::abs(x + 0.5 - kCentre) - kHalf;
                           const double dy = std::abs(y + 0.5 - kCentre) - kHalf;
                           // Signed distance to a square box: inside it is the larger of dx and
                           // dy, which is negative; outside it is the Euclidean distance to the
                           // nearest edge or corner.
                           const double distance =
                               std::min(std::max(dx, dy), 0.0) + std::hypot(std::max(dx, 0.0), std::max(dy, 0.0));
                           // Alpha is the full peak at distance -4 or less and 0 at 4 or more,
                           // linear between. On the edge itself, distance 0 gives half the peak.
                           const double a = c.peak * (1.0 - std::clamp((distance + kBlur / 2.0) / kBlur, 0.0, 1.0));
                           const Premultiplied shadow{0.0, 0.0, 0.0, a};
                           // Over white the shadow is composited source over, whatever blend was
                           // passed, because the shadow ignores the mode.
                           return c.whiteBehind ? Composite(kBlendSrcOver, shadow, {1.0, 1.0, 1.0, 1.0}) : shadow;
                         }),
              0);
  }
}

TEST(BoxShadow, AnEmptyOuterRectDrawsNothing)
{
  VectorTestGfx g(40, 40, 1.0f);
  ASSERT_TRUE(g.Ready());
  // IRect() as the outer rect is empty, so the shadow may leave no ink anywhere.
  g.DrawFrame([](IGfx& d) { d.DrawBoxShadow(IRect(10.0f, 10.0f, 30.0f, 30.0f), IRect(), 2.0f, 4.0f, 6.0f); });
  EXPECT_EQ(ReadWindow(g).InkBox(1).left, -1);
}

}  // namespace
}  // namespace ikit::igfx::testing

/*
 * Tests how IParam is defined and how its value is converted. DefineContinuous, DefineToggle,
 * DefineChoice and DefineChoiceFromList set the kind, range, step, default and labels.
 * ClampAndSnap, SetValue, SetFromNormalized and NormalizeValue then read or change the value
 * through the parameter's shape. The cases fix the rules for a backwards range, precision derived
 * from the step, rounding of stepped values, the exponential mapping and refusal of non-finite
 * input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/iparam.h"

namespace ikit {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(IParam, DefinitionRaisesMaxAndDerivesPrecisionFromStep)
{
  IParam param;
  // The range is given backwards (min 2, max 1), so Max is raised to min plus one step, 2.5, and
  // the default 5 is clamped down to it.
  param.DefineContinuous("Gain", 5.0, 2.0, 1.0, 0.5, "dB");
  EXPECT_EQ(param.Kind(), kKindContinuous);
  EXPECT_EQ(param.Max(), 2.5);
  EXPECT_EQ(param.Value(), 2.5);  // the default is clamped into the range
  EXPECT_STREQ(param.ParamName(), "Gain");
  EXPECT_EQ(param.Unit(), 21u);

  const struct {
    double step;
    int precision;
  } steps[] = {{1, 0}, {0.1, 1}, {0.01, 2}, {0.05, 2}, {0.001, 3}, {1e-9, 6}, {0.3, 1}, {0.25, 2}, {5, 0},
               // Steps kept as float land just beside their decimal value.
               {0.01f, 2}, {0.001f, 3}, {0.1f, 1}};
  // Each step gets a fresh IParam so that nothing carries over between definitions.
  for (const auto& s : steps) {
    IParam stepped;
    stepped.DefineContinuous("p", 0, 0, 100, s.step);
    EXPECT_EQ(stepped.Precision(), s.precision) << s.step;
  }
}

TEST(IParam, SnapsHalvesAwayFromZeroThenClamps)
{
  IParam param;
  param.DefineContinuous("p", 0, -10, 10, 1, "", kFlagStepped);
  const struct {
    double in, out;
  } cases[] = {{2.5, 3}, {-2.5, -3}, {2.49, 2}, {-0.5, -1}, {0.4, 0}, {10.5, 10}, {-11, -10}, {1e300, 10}};
  for (const auto& c : cases) EXPECT_EQ(param.ClampAndSnap(c.in), c.out) << c.in;
  EXPECT_TRUE(std::isnan(param.ClampAndSnap(kNaN)));

  IParam halves;
  halves.DefineContinuous("h", 0, -4, 4, 0.5, "", kFlagStepped);
  // With a step of 0.5, 0.75 is 1.5 steps and rounds away from zero to 2 steps, giving ±1.0.
  EXPECT_EQ(halves.ClampAndSnap(0.75), 1.0);
  EXPECT_EQ(halves.ClampAndSnap(-0.75), -1.0);

  IParam smooth;
  smooth.DefineContinuous("s", 0, 0, 1, 0.5);  // not stepped: no snapping
  EXPECT_EQ(smooth.ClampAndSnap(0.3), 0.3);
}

TEST(IParam, ShapesMapBothWays)
{
  IParam linear;
  linear.DefineContinuous("lin", 0, 0, 10, 0.01);
  EXPECT_EQ(linear.GetShape().GetDisplayKind(), 0);
  EXPECT_DOUBLE_EQ(linear.NormalizeValue(2.5), 0.25);
  EXPECT_EQ(linear.NormalizeValue(-3), 0.0);
  EXPECT_EQ(linear.NormalizeValue(30), 1.0);

  IParam exponential;
  {
    IParam::ShapeExp shape;  // the parameter keeps its own copy
    exponential.DefineContinuous("freq", 1000, 20, 20000, 0.01, "Hz", 0, "", shape);
  }
  EXPECT_EQ(exponential.GetShape().GetDisplayKind(), 1);
  // The exponential shape maps 0.5 to the geometric mean of the range, sqrt(20 × 20000). In
  // general it maps n to 20 × 1000^n, since 20000/20 = 1000.
  EXPECT_NEAR(exponential.NormalizeValue(std::sqrt(20.0 * 20000.0)), 0.5, 1e-12);
  for (double n : {0.0, 0.1, 0.5, 0.77, 1.0}) {
    ASSERT_TRUE(exponential.SetFromNormalized(n));
    EXPECT_NEAR(exponential.NormalizedValue(), n, 1e-12) << n;
    const double expected = 20.0 * std::pow(1000.0, n);
    EXPECT_NEAR(exponential.Value(), expected, expected * 1e-12) << n;
  }
  EXPECT_EQ(exponential.NormalizeValue(0.0), 0.0);
  EXPECT_EQ(exponential.GetDefaultValue(), 1000.0);
  // Asked for a normalised default, 1000 becomes log(1000/20)/log(1000) = log 50 / log 1000.
  EXPECT_NEAR(exponential.GetDefaultValue(true), std::log(50.0) / std::log(1000.0), 1e-12);

  IParam fromZero;
  fromZero.DefineContinuous("z", 1, 0, 1, 1e-9, "", 0, "", IParam::ShapeExp());
  fromZero.SetFromNormalized(0.0);
  // With a minimum of 0, the exponential shape starts at 1e-8 instead, so 0.5 maps to sqrt(1e-8 ×
  // 1) = 1e-4.
  EXPECT_NEAR(fromZero.Value(), 1e-8, 1e-20);
  EXPECT_NEAR(fromZero.NormalizeValue(1e-4), 0.5, 1e-12);
}

TEST(IParam, SettersKeepTheValueOnNonFiniteInputAndClampNormalised)
{
  IParam param;
  param.DefineContinuous("p", 4, 0, 10, 0.01);
  // Both setters refuse NaN and both infinities, and the value stays at 4.
  for (double bad : {kNaN, kInf, -kInf}) {
    EXPECT_FALSE(param.SetFromNormalized(bad));
    EXPECT_FALSE(param.SetValue(bad));
    EXPECT_EQ(param.Value(), 4.0);
  }
  // Finite normalised input outside 0..1 is clamped, so 1.5 gives the maximum and -0.5 the
  // minimum.
  EXPECT_TRUE(param.SetFromNormalized(1.5));
  EXPECT_EQ(param.Value(), 10.0);
  EXPECT_TRUE(param.SetFromNormalized(-0.5));
  EXPECT_EQ(param.Value(), 0.0);
  EXPECT_TRUE(param.SetValue(12.0));
  EXPECT_EQ(param.Value(), 10.0);

  IParam exponential;
  exponential.DefineContinuous("f", 100, 20, 20000, 1, "", 0, "", IParam::ShapeExp());
  // Normalised 2 under the exponential shape would give 20 × 1000² = 20,000,000, which is clamped
  // to 20000.
  EXPECT_TRUE(exponential.SetFromNormalized(2.0));  // exp would run far past the range
  EXPECT_EQ(exponential.Value(), 20000.0);
  // NormalizeValue maps NaN to 0 rather than passing it on.
  EXPECT_EQ(exponential.NormalizeValue(kNaN), 0.0);
}

TEST(IParam, ChoicesAndTogglesTakeTheOutermostKind)
{
  IParam toggle;
  toggle.DefineToggle("Bypass", true, "", 0, "Main", "off", "on");
  EXPECT_EQ(toggle.Kind(), kKindToggle);
  EXPECT_EQ(toggle.Value(), 1.0);
  // A toggle is a stepped parameter with Max 1, and its off and on labels become its two value
  // texts.
  EXPECT_EQ(toggle.Max(), 1.0);
  EXPECT_TRUE(toggle.Flags() & kFlagStepped);
  EXPECT_EQ(toggle.ValueTextCount(), 2);
  EXPECT_STREQ(toggle.ParamGroup(), "Main");

  IParam choice;
  choice.DefineChoice("Mode", 1, 3, "", 0, "", "a", "b", "c");
  EXPECT_EQ(choice.Kind(), kKindChoice);
  // Three labels make a choice that runs 0..2. ValueTextFor has no entry for 2.5 and returns "".
  EXPECT_EQ(choice.Max(), 2.0);
  EXPECT_STREQ(choice.ValueTextFor(2), "c");
  EXPECT_STREQ(choice.ValueTextFor(2.5), "");

  IParam bare;
  bare.DefineChoice("Bare", 0, 4);
  EXPECT_EQ(bare.ValueTextCount(), 0);

  const char* const waves[] = {"Sine", "Triangle", "Square"};
  IParam list;
  list.DefineChoiceFromList("Wave", 2, waves);
  EXPECT_EQ(list.Kind(), kKindChoice);
  EXPECT_EQ(list.Value(), 2.0);
  EXPECT_EQ(list.ValueTextCount(), 3);
  EXPECT_STREQ(list.ValueTextAt(1)->text, "Triangle");
  // ValueTextAt returns nullptr past the last entry, here index 3 of 3.
  EXPECT_EQ(list.ValueTextAt(3), nullptr);

  IParam longNames;
  longNames.DefineContinuous("a name that is far longer than thirty-one bytes", 0, 0, 1, 1);
  // Names are cut to 31 bytes.
  EXPECT_STREQ(longNames.ParamName(), "a name that is far longer than ");
}

TEST(IParam, UnitLabelGivesWayToValueTexts)
{
  IParam param;
  param.DefineContinuous("Rate", 0, 0, 10, 0.01, "Hz");
  param.AddValueText(0, "off");
  EXPECT_STREQ(param.UnitLabel(), "");
  // Value texts are matched after truncating toward zero, so 0.7 still selects the text at 0 and
  // hides the unit. 1.5 has no text, so "Hz" returns.
  param.SetValue(0.7);  // truncated toward zero, still the "off" entry
  EXPECT_STREQ(param.UnitLabel(), "");
  param.SetValue(1.5);
  EXPECT_STREQ(param.UnitLabel(), "Hz");
}

}  // namespace
}  // namespace ikit

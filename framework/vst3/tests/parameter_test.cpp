// Parameters, string lists and the container hosts read them from.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "base/parameter_container.h"
#include "base/strings.h"

namespace vst3 {
namespace {

// Renders a normalized value through toString and narrows the UTF-16 result, so tests can compare
// plain strings.
std::string shown(const Parameter& parameter, ParamValue normalized) {
  String128 text;
  parameter.toString(normalized, text);
  char narrow[512];
  fromString128(text, narrow, sizeof narrow);
  return narrow;
}

// Widens the text and parses it. normalized is written only on success, which the bad-input loops
// rely on.
bool typed(const Parameter& parameter, const char* text, ParamValue& normalized) {
  String128 wide;
  toString128(text, wide);
  return parameter.fromString(wide, normalized);
}

// Counts destructions, to see the container's references go.
class CountedParameter : public Parameter {
 public:
  // Every field is zero or empty except the id, so only the id decides whether the container
  // accepts it.
  CountedParameter(ParamID id, int* destroyed)
      : Parameter(makeParameterInfo(id, "p", "", 0, 0, 0, 0)), destroyed_(destroyed) {}
  // Each destruction bumps the caller's counter, so the counter must outlive every parameter built
  // with it.
  ~CountedParameter() override { ++*destroyed_; }

 private:
  int* destroyed_;
};

TEST(Parameter, InfoAndValueStartFromTheRecord) {
  // The default 1.5 lies outside 0..1. It is clamped both in the stored record and in the starting
  // value.
  const Parameter p(makeParameterInfo(7, "Depth", "%", 0, 1.5, 2, ParameterInfo::kCanAutomate));
  const ParameterInfo& info = p.getInfo();
  EXPECT_EQ(info.id, 7u);
  EXPECT_EQ(std::u16string(info.title), u"Depth");
  EXPECT_EQ(std::u16string(info.units), u"%");
  EXPECT_EQ(info.unitId, 2);
  EXPECT_EQ(info.defaultNormalizedValue, 1.0);  // clamped
  EXPECT_EQ(p.getNormalized(), 1.0);
}

TEST(Parameter, SetNormalizedClampsAndRefusesNonFinite) {
  Parameter p(makeParameterInfo(1, "Mix", "", 0, 0.25, 0, 0));
  // Returns true only when the stored value changes. 2.0 clamps to 1.0, a change from 0.25;
  // setting 1.0 again returns false. NaN and infinity are refused and leave the value as it was.
  EXPECT_TRUE(p.setNormalized(2.0));
  EXPECT_EQ(p.getNormalized(), 1.0);
  EXPECT_FALSE(p.setNormalized(1.0));  // no change
  EXPECT_FALSE(p.setNormalized(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(p.setNormalized(std::numeric_limits<double>::infinity()));
  EXPECT_EQ(p.getNormalized(), 1.0);
  EXPECT_TRUE(p.setNormalized(-3.0));
  EXPECT_EQ(p.getNormalized(), 0.0);
}

TEST(Parameter, TextConversionReadsNumbersOnly) {
  Parameter p(makeParameterInfo(1, "Mix", "", 0, 0, 0, 0));
  p.setPrecision(2);
  // With precision 2, the value 0.125 is shown as "0.12".
  EXPECT_EQ(shown(p, 0.125), "0.12");
  ParamValue value = 0.5;
  // Surrounding spaces are accepted. "3" parses but is clamped to 1.0, while empty text, trailing
  // garbage and the words inf and nan are refused.
  EXPECT_TRUE(typed(p, " 0.75 ", value));
  EXPECT_DOUBLE_EQ(value, 0.75);
  EXPECT_TRUE(typed(p, "3", value));
  EXPECT_EQ(value, 1.0);  // clamped into range
  for (const char* bad : {"", "abc", "0.5x", "inf", "nan"}) {
    value = 0.5;
    EXPECT_FALSE(typed(p, bad, value)) << bad;
    EXPECT_EQ(value, 0.5) << bad;
  }
}

TEST(StringListParameter, EntriesAreStepsOfTheNormalisedRange) {
  // Three entries give stepCount 2, so entry k sits at normalized k/2. Appending also adds kIsList
  // to the existing flags.
  StringListParameter p(makeParameterInfo(0x10000, "Bypass", "", 0, 0, 0, ParameterInfo::kCanAutomate));
  ASSERT_TRUE(p.appendString("off"));
  ASSERT_TRUE(p.appendString("on"));
  ASSERT_TRUE(p.appendString("auto"));
  EXPECT_EQ(p.getInfo().stepCount, 2);
  EXPECT_EQ(p.getInfo().flags, ParameterInfo::kCanAutomate | ParameterInfo::kIsList);
  EXPECT_EQ(shown(p, 0.0), "off");
  // The entry index is normalized × stepCount rounded to the nearest step: 0.49×2 = 0.98 → 1
  // ("on"), 0.74×2 = 1.48 → 1, and 0.76×2 = 1.52 → 2.
  EXPECT_EQ(shown(p, 0.49), "on");
  EXPECT_EQ(shown(p, 1.0), "auto");
  EXPECT_EQ(p.toPlain(0.74), 1.0);
  EXPECT_EQ(p.toPlain(0.76), 2.0);
  EXPECT_EQ(p.toNormalized(1.0), 0.5);
  ParamValue value = 0;
  EXPECT_TRUE(typed(p, "auto", value));
  EXPECT_EQ(value, 1.0);
  value = 0.25;
  // Text that matches no entry is refused and leaves value as it was.
  EXPECT_FALSE(typed(p, "maybe", value));
  EXPECT_EQ(value, 0.25);
}

TEST(ClassIdentity, TypeTestsFollowTheBaseChain) {
  StringListParameter p(makeParameterInfo(1, "x", "", 0, 0, 0, 0));
  EXPECT_STREQ(p.className(), "StringListParameter");
  // With false, only the exact class name matches. With true, the base chain is walked up to
  // FObject; a null name never matches.
  EXPECT_TRUE(p.isTypeOf("StringListParameter", false));
  EXPECT_FALSE(p.isTypeOf("Parameter", false));
  EXPECT_TRUE(p.isTypeOf("Parameter", true));
  EXPECT_TRUE(p.isTypeOf("FObject", true));
  EXPECT_FALSE(p.isTypeOf("Unit", true));
  EXPECT_FALSE(p.isTypeOf(nullptr, true));
}

TEST(ParameterContainer, FindsByIdAndIndexAndOwnsItsParameters) {
  int destroyed = 0;
  {
    ParameterContainer container;
    // addParameter returns the stored pointer, or null when it refuses the parameter.
    Parameter* first = container.addParameter(new CountedParameter(0x10000, &destroyed));
    Parameter* second = container.addParameter(new CountedParameter(3, &destroyed));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // A repeated id is refused, and the container destroys the rejected object, which is why
    // destroyed reaches 1.
    EXPECT_EQ(container.addParameter(new CountedParameter(3, &destroyed)), nullptr);  // repeated id
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(container.addParameter(nullptr), nullptr);
    EXPECT_EQ(container.getParameterCount(), 2);
    EXPECT_EQ(container.getParameterByIndex(0), first);
    EXPECT_EQ(container.getParameterByIndex(1), second);
    EXPECT_EQ(container.getParameterByIndex(2), nullptr);
    EXPECT_EQ(container.getParameterByIndex(-1), nullptr);
    EXPECT_EQ(container.getParameter(3), second);
    EXPECT_EQ(container.getParameter(4), nullptr);

    // The extra reference keeps second alive through removeAll. removeAll drops only the
    // container's references, so first dies there (2) and second dies at its own release (3).
    second->addRef();  // someone else still holds it
    container.removeAll();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(container.getParameter(3), nullptr);
    second->release();
    EXPECT_EQ(destroyed, 3);
    // Left in the container so that its destruction at scope end (4) shows the container releases
    // whatever it still holds.
    container.addParameter(new CountedParameter(9, &destroyed));
  }
  EXPECT_EQ(destroyed, 4);
}

}  // namespace
}  // namespace vst3

/*
 * Tests IParam's text conversion, FormatValueText and ParseValueText, under the "C" locale and a
 * comma-decimal one. Each case builds a fresh parameter through its define callback and checks one
 * rule of formatting or parsing: decimals from the step, sign and negation flags, rounding, output
 * length, normalised input, value texts or a custom display function. A final test formats values
 * and parses them back to the same number.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <functional>
#include <string>

#include "framework/iparam.h"

namespace ikit {
namespace {

// Value texts must not follow the C locale: hosts run with comma-decimal locales.
class ParamTextInLocale : public testing::TestWithParam<const char*> {
protected:
  void SetUp() override
  {
    // A locale the system lacks skips the test instead of failing it. One that exists must use a
    // comma as its decimal point, or the run would not show independence from the locale.
    if (!std::setlocale(LC_ALL, GetParam())) GTEST_SKIP() << "locale not available: " << GetParam();
    if (std::strcmp(GetParam(), "C") != 0) {
      ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
  }
  // Restores "C" so that later tests see the default locale.
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

void Continuous(IParam& p, double min, double max, double step, uint32_t flags = 0)
{
  p.DefineContinuous("p", 0, min, max, step, "", flags);
}

// One formatting row: define sets up the parameter, then value is formatted, taken as normalised
// or not, with value texts used or ignored.
struct FormatCase {
  const char* what;
  std::function<void(IParam&)> define;
  double value;
  bool normalized;
  bool useValueTexts;
  const char* expected;
};

TEST_P(ParamTextInLocale, FormatsValues)
{
  // A step of 0.01 gives two decimals, and -0.0 prints without a minus. The signed flag adds a
  // plus only to positive non-zero values, and not at all to whole-number formats. The negate flag
  // flips the shown sign without producing "-0.0". Whole steps round halves away from zero.
  const FormatCase cases[] = {
    {"two decimals", [](IParam& p) { Continuous(p, -10, 10, 0.01); }, 1.5, false, true, "1.50"},
    {"negative zero", [](IParam& p) { Continuous(p, -10, 10, 0.01); }, -0.0, false, true, "0.00"},
    {"rounding", [](IParam& p) { Continuous(p, -10, 10, 0.01); }, 2.675, false, true, "2.67"},  // 2.67499...
    {"signed zero", [](IParam& p) { Continuous(p, -10, 10, 0.01, kFlagSignedDisplay); }, 0.0, false, true, "0.00"},
    {"signed plus", [](IParam& p) { Continuous(p, -10, 10, 0.01, kFlagSignedDisplay); }, 1.5, false, true, "+1.50"},
    {"signed minus", [](IParam& p) { Continuous(p, -10, 10, 0.01, kFlagSignedDisplay); }, -1.5, false, true, "-1.50"},
    {"negated", [](IParam& p) { Continuous(p, -10, 10, 0.1, kFlagNegateDisplay); }, 3.0, false, true, "-3.0"},
    {"negated zero", [](IParam& p) { Continuous(p, -10, 10, 0.1, kFlagNegateDisplay); }, 0.0, false, true, "0.0"},
    {"whole half up", [](IParam& p) { Continuous(p, -10, 10, 1); }, 2.5, false, true, "3"},
    {"whole half down", [](IParam& p) { Continuous(p, -10, 10, 1); }, -2.5, false, true, "-3"},
    {"whole near zero", [](IParam& p) { Continuous(p, -10, 10, 1); }, -0.4, false, true, "0"},
    {"whole, no sign", [](IParam& p) { Continuous(p, -10, 10, 1, kFlagSignedDisplay); }, 4.0, false, true, "4"},
    {"huge cut to 32", [](IParam& p) { Continuous(p, 0, 1e40, 1); }, 1e40, false, true,
     "10000000000000000303786028427003"},
    {"normalised", [](IParam& p) { Continuous(p, 0, 10, 0.01); }, 0.25, true, true, "2.50"},
    {"normalised clamped", [](IParam& p) { Continuous(p, 0, 10, 0.01); }, 1.5, true, true, "10.00"},
    {"toggle text", [](IParam& p) { p.DefineToggle("t", false, "", 0, "", "off", "on"); }, 1.0, false, true, "on"},
    {"toggle number", [](IParam& p) { p.DefineToggle("t", false, "", 0, "", "off", "on"); }, 1.0, false, false, "1"},
    {"toggle no texts", [](IParam& p) { p.DefineToggle("t", false); }, 1.0, false, true, "1"},
    {"empty value text", [](IParam& p) { Continuous(p, 0, 10, 0.5); p.AddValueText(2, ""); }, 2.0, false, true, "2.0"},
    {"display function",
     [](IParam& p) {
       // The display function receives the plain value: 0.5 normalised over 0..10 is 5, and its
       // text replaces the number.
       p.DefineContinuous("d", 0, 0, 10, 1, "", 0, "", IParam::ShapeLinear(), 21,
                          [](double v, HeapString& out) { out.SetFormatted(32, "<%d>", static_cast<int>(v)); });
     },
     0.5, true, true, "<5>"},
  };
  // Output starts as "stale", so each case shows that FormatValueText replaces the text rather
  // than appending to it.
  for (const FormatCase& c : cases) {
    IParam param;
    c.define(param);
    HeapString out("stale");
    // An empty value text falls back to the number. The huge case would print 1e40 with 41 digits
    // and keeps only the first 32.
    param.FormatValueText(c.value, c.normalized, out, c.useValueTexts);
    EXPECT_STREQ(out.Get(), c.expected) << c.what;
  }
}

struct ParseCase {
  const char* what;
  std::function<void(IParam&)> define;
  const char* text;
  std::optional<double> expected;
};

const char* const kWaves[] = {"Sine", "Square"};

TEST_P(ParamTextInLocale, ParsesValues)
{
  const auto range = [](IParam& p) { Continuous(p, 0, 10, 0.01); };
  const auto waves = [](IParam& p) { p.DefineChoiceFromList("w", 0, kWaves); };
  // Parsing skips leading blanks and ignores trailing text such as a unit. It clamps into range,
  // undoes the negate flag and snaps stepped values. Text that does not start with a number gives
  // nullopt, and so do NaN, infinity and overflowing exponents. Value texts match case-sensitively
  // and may name values outside the range, which come back unclamped.
  const ParseCase cases[] = {
    {"plain", range, "1.5", 1.5},
    {"clamped", range, "12.5", 10.0},
    {"blanks and unit", range, "  2.25 Hz", 2.25},
    {"plus sign", range, "+3", 3.0},
    {"no leading digit", range, ".5", 0.5},
    {"exponent", range, "5e-1", 0.5},
    {"letters", range, "abc", std::nullopt},
    {"empty", range, "", std::nullopt},
    {"sign only", range, "-", std::nullopt},
    {"two signs", range, "+-1", std::nullopt},
    {"not a number", range, "nan", std::nullopt},
    {"infinite", range, "inf", std::nullopt},
    {"overflow", range, "1e999", std::nullopt},
    {"negated back", [](IParam& p) { Continuous(p, -10, 10, 0.01, kFlagNegateDisplay); }, "3", -3.0},
    {"stepped", [](IParam& p) { Continuous(p, 0, 10, 1, kFlagStepped); }, "2.5", 3.0},
    {"value text", waves, "Square", 1.0},
    {"value text case", waves, "square", std::nullopt},
    {"choice number", waves, "1", 0.0},
    {"text outside range", [](IParam& p) { Continuous(p, 0, 10, 1); p.AddValueText(99, "far"); }, "far", 99.0},
    {"toggle", [](IParam& p) { p.DefineToggle("t", false, "", 0, "", "off", "on"); }, "on", 1.0},
  };
  for (const ParseCase& c : cases) {
    IParam param;
    c.define(param);
    EXPECT_EQ(param.ParseValueText(c.text), c.expected) << c.what;
  }
  IParam param;
  range(param);
  // A null text gives nullopt rather than a value.
  EXPECT_EQ(param.ParseValueText(nullptr), std::nullopt);
}

TEST_P(ParamTextInLocale, FormattedTextParsesBack)
{
  IParam param;
  // A step of 0.001 prints three decimals, so each value here is written in full and must parse
  // back to exactly the same double, sign included.
  param.DefineContinuous("p", 0, -100, 100, 0.001, "", kFlagSignedDisplay);
  for (double v : {-99.999, -1.25, 0.001, 3.5, 42.125}) {
    HeapString text;
    param.FormatValueText(v, false, text);
    EXPECT_EQ(param.ParseValueText(text.Get()), std::optional<double>(v)) << text.Get();
  }
}

// Every test above runs once under "C" and once under "German".
INSTANTIATE_TEST_SUITE_P(Locales, ParamTextInLocale, testing::Values("C", "German"));

}  // namespace
}  // namespace ikit

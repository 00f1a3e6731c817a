/*
 * Checks that the parameter table is consistent with itself. Every range must contain its default,
 * and every parameter needs help text. Log-scaled parameters need a positive minimum, and discrete
 * parameters need whole values from 0 with one list text each. Index queries outside the table
 * must answer false or an empty list.
 */
#include "plugin/parameter_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

TEST(ParameterTable, RangesHoldTheirDefaults)
{
    for (int i = 0; i < kNumParams; ++i) {
        SCOPED_TRACE(kParamNames[i]);
        EXPECT_LT(kParamMins[i], kParamMaxs[i]);
        EXPECT_GE(kParamDefaults[i], kParamMins[i]);
        EXPECT_LE(kParamDefaults[i], kParamMaxs[i]);
        EXPECT_NE(std::string(kParamHelpTexts[i]), "");
        // The minimum must be positive because a logarithm of zero or a negative value has no
        // finite result.
        if (IsLogScaledParam(i)) {
            EXPECT_GT(kParamMins[i], 0.0f);  // the engine ramps their logarithm
        }
    }
}

TEST(ParameterTable, ChoicesAndTogglesListOneTextPerWholeValue)
{
    for (int i = 0; i < kNumParams; ++i) {
        SCOPED_TRACE(kParamNames[i]);
        const ParamListTexts list = GetParamListTexts(i);
        if (!IsDiscreteParam(i)) {
            EXPECT_EQ(list.texts, nullptr);
            continue;
        }
        EXPECT_EQ(kParamMins[i], 0.0f);
        // A maximum of 3, for example, needs 4 texts for the values 0 to 3.
        EXPECT_EQ(list.count, static_cast<int>(kParamMaxs[i]) + 1);
        EXPECT_EQ(kParamDefaults[i], std::trunc(kParamDefaults[i]));
        EXPECT_EQ(kParamSteps[i], 1.0f);
    }
    EXPECT_STREQ(GetParamListTexts(kStages).texts[1], "4");
    EXPECT_STREQ(GetParamListTexts(kPhaserType).texts[kPhaserBarberpole], "Barberpole");
    EXPECT_STREQ(GetParamListTexts(kBypass).texts[1], "on");
}

TEST(ParameterTable, IndexClassesRejectOutOfRangeIndices)
{
    // Covers just below the table, just past its end and far past it.
    for (int i : {-1, int(kNumParams), 1000}) {
        EXPECT_FALSE(IsDiscreteParam(i));
        EXPECT_FALSE(IsLogScaledParam(i));
        EXPECT_EQ(GetParamListTexts(i).count, 0);
    }
}

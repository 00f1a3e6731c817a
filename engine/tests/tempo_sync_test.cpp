/*
 * Checks NoteDivisionBeats for every choice. Fixed divisions return constant beats per cycle, and
 * the three bar choices scale with the time signature. Malformed signatures count as 4/4, and
 * out-of-range indices are clamped to the ends of the list.
 */
#include "engine/tempo_sync.h"

#include <gtest/gtest.h>

namespace {

struct DivisionCase {
    int index;
    int numerator;
    int denominator;
    double beats;
};

TEST(NoteDivisionBeatsTest, GivesBeatsPerCycleForEveryChoiceAndSignature)
{
    // Choices 11, 12 and 13 span 2, 4 and 8 bars. A 6/8 bar is 3 beats, so choice 11 gives 6, and
    // a 32/1 bar is 128 beats, so choice 13 gives 1024. Index 1000 clamps to choice 13, which at
    // 6/8 gives 24. Denominators 6, 0, -4 and 64 are treated as malformed.
    const DivisionCase cases[] = {
        // The fixed divisions ignore the signature.
        {0, 4, 4, 0.0625}, {1, 4, 4, 0.125}, {2, 7, 8, 0.25}, {3, 4, 4, 0.5}, {4, 3, 4, 1.0},
        {5, 4, 4, 2.0}, {6, 4, 4, 4.0}, {7, 4, 4, 0.75}, {8, 4, 4, 1.5}, {9, 4, 4, 1.0 / 3.0},
        {10, 4, 4, 2.0 / 3.0},
        // Bars follow the signature.
        {11, 4, 4, 8.0}, {12, 4, 4, 16.0}, {13, 4, 4, 32.0},
        {11, 6, 8, 6.0}, {12, 7, 8, 14.0}, {11, 3, 16, 1.5}, {13, 5, 16, 10.0},
        {11, 32, 32, 8.0}, {11, 1, 1, 8.0}, {11, 32, 1, 256.0}, {13, 32, 1, 1024.0},
        // A malformed signature counts as 4/4.
        {11, 3, 6, 8.0}, {11, 0, 4, 8.0}, {11, 33, 8, 8.0}, {12, 4, 0, 16.0}, {11, -3, 4, 8.0},
        {11, 4, -4, 8.0}, {11, 4, 64, 8.0},
        // Indices outside the list are clamped.
        {-1, 4, 4, 0.0625}, {14, 4, 4, 32.0}, {1000, 6, 8, 24.0},
    };
    for (const DivisionCase& c : cases)
        EXPECT_DOUBLE_EQ(NoteDivisionBeats(c.index, c.numerator, c.denominator), c.beats)
            << "index " << c.index << " at " << c.numerator << "/" << c.denominator;
}

} // namespace

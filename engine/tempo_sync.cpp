/*
 * Clamps the index; indices 11 to 13 give 2, 4 or 8 bars. For example, index 12 in 6/8 gives 4 * 6
 * * 4 / 8 = 12 beats.
 */
#include "engine/tempo_sync.h"

#include "engine/phaser_engine.h"

double NoteDivisionBeats(int index, int numerator, int denominator)
{
    if (index < 0)
        index = 0;
    if (index > 13)
        index = 13;
    if (index < 11)
        return kNoteDivisionBeats[index];
    if (!IsUsableTimeSignature(numerator, denominator)) {
        numerator = 4;
        denominator = 4;
    }
    const int bars = 2 << (index - 11);
    // Divide in double: two bars of 3/16 are 1.5 beats, not 1.
    return static_cast<double>(bars * numerator * 4) / denominator;
}

#include "engine/tempo_sync.h"

namespace {

bool IsUsableTimeSignature(int numerator, int denominator)
{
    const bool powerOfTwo = denominator > 0 && (denominator & (denominator - 1)) == 0;
    return numerator >= 1 && numerator <= 32 && denominator >= 1 && denominator <= 32 && powerOfTwo;
}

} // namespace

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

// What the plug-in accepts of the host's tempo and time signature: anything
// unusable keeps the last accepted value. Pure functions, any thread.
#pragma once

#include <algorithm>
#include <cmath>

inline constexpr double kMinHostTempo = 30.0;
inline constexpr double kMaxHostTempo = 300.0;

// A finite positive tempo, held to the range the LFO sync is built for; else `last`.
inline double AcceptHostTempo(bool valid, double tempo, double last)
{
    if (valid && std::isfinite(tempo) && tempo > 0.0)
        return std::clamp(tempo, kMinHostTempo, kMaxHostTempo);
    return last;
}

// Bars of 1..32 beats of a power-of-two note value up to 1/32.
inline bool IsAcceptedTimeSignature(int numerator, int denominator)
{
    return numerator >= 1 && numerator <= 32 && denominator >= 1 && denominator <= 32 &&
           (denominator & (denominator - 1)) == 0;
}

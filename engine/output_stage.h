// The output stage of one input sample: width, pan and ducking of the wet pair,
// then the mix with the aligned dry signal. Audio thread only.
#pragma once

#include "engine/signal_guards.h"

// width, pan and duck are Width / 100, Pan / 100 and the applied duck reduction.
inline void ShapeWet(double& left, double& right, double width, double pan, double duck)
{
    if (width != 1.0) {
        const double mid = (left + right) / 2.0;
        const double side = (left - right) / 2.0 * width;
        left = mid + side;
        right = mid - side;
    }
    if (pan > 0.0)
        left *= 1.0 - pan;
    if (pan < 0.0)
        right *= 1.0 + pan;
    left *= 1.0 - duck;
    right *= 1.0 - duck;
}

// Output Trim acts on the processed mix only; the Bypass fade lands on the bare
// aligned dry signal. Left and right side by side; the caller guards the result.
inline SignalPair MixOutput(SignalPair dry, SignalPair wet, double mix, double solo, double outputGain,
                            double bypass)
{
    const SignalPair blend = (1.0 - mix) * dry + mix * wet;
    return ((blend * (1.0 - solo) + solo * wet) * outputGain) * (1.0 - bypass) + bypass * dry;
}

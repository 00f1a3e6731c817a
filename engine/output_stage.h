// The output stage of one input sample: width, pan and ducking of the wet pair,
// then the mix with the aligned dry signal. Left and right side by side in the
// lanes of a pair. Audio thread only.
#pragma once

#include "engine/signal_guards.h"

// width, pan and duck are Width / 100, Pan / 100 and the applied duck reduction.
inline SignalPair ShapeWet(SignalPair wet, double width, double pan, double duck)
{
    if (width != 1.0) {
        const double mid = (wet[0] + wet[1]) / 2.0;
        const double side = (wet[0] - wet[1]) / 2.0 * width;
        wet = SignalPair{mid + side, mid - side};
    }
    // A side the pan leaves alone is multiplied by 1, which keeps it as it is.
    const SignalPair panGain = {pan > 0.0 ? 1.0 - pan : 1.0, pan < 0.0 ? 1.0 + pan : 1.0};
    return wet * panGain * (1.0 - duck);
}

// Output Trim acts on the processed mix only; the Bypass fade lands on the bare
// aligned dry signal. The caller guards the result.
inline SignalPair MixOutput(SignalPair dry, SignalPair wet, double mix, double solo, double outputGain,
                            double bypass)
{
    const SignalPair blend = (1.0 - mix) * dry + mix * wet;
    return ((blend * (1.0 - solo) + solo * wet) * outputGain) * (1.0 - bypass) + bypass * dry;
}

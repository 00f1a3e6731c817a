// The output stage: width, pan and ducking of the wet pair, then the mix with the
// aligned dry signal. V is one sample (double) or one channel's samples side by
// side in the lanes of a SignalPair; every lane does the one-sample arithmetic.
// Audio thread only.
#pragma once

#include "engine/signal_guards.h"

// 256-bit lanes pass by value only into functions compiled for their width, where
// these are inlined, so no call meets the ABI change.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

// width, pan and duck are Width / 100, Pan / 100 and the applied duck reduction.
template <typename V>
[[gnu::always_inline]] inline void ShapeWet(V& left, V& right, V width, V pan, V duck)
{
    const V one = V{} + 1.0;
    const V mid = (left + right) / 2.0;
    const V side = (left - right) / 2.0 * width;
    left = width != 1.0 ? mid + side : left;
    right = width != 1.0 ? mid - side : right;
    // A side the pan leaves alone is multiplied by 1, which keeps it as it is.
    left *= pan > 0.0 ? 1.0 - pan : one;
    right *= pan < 0.0 ? 1.0 + pan : one;
    left *= 1.0 - duck;
    right *= 1.0 - duck;
}

// Output Trim acts on the processed mix only; the Bypass fade lands on the bare
// aligned dry signal. The caller guards the result.
template <typename V>
[[gnu::always_inline]] inline V MixOutput(V dry, V wet, V mix, V solo, V outputGain, V bypass)
{
    const V blend = (1.0 - mix) * dry + mix * wet;
    return ((blend * (1.0 - solo) + solo * wet) * outputGain) * (1.0 - bypass) + bypass * dry;
}

#pragma GCC diagnostic pop

// One linear ramp towards a target, advanced once per tick. Audio thread only.
#pragma once

#include <cstdint>

struct SmoothedValue {
    double current;
    double target;
    double step;
    int32_t remaining;    // ticks left; 0 = at rest
    int32_t rampSamples;  // ramp length in ticks, at least 1
};

// Jumps to v and rests there; later retargets glide over rampSamples ticks.
inline void SettleRamp(SmoothedValue& ramp, double v, int32_t rampSamples)
{
    ramp.rampSamples = rampSamples < 1 ? 1 : rampSamples;
    ramp.current = v;
    ramp.target = v;
    ramp.step = 0.0;
    ramp.remaining = 0;
}

// An unchanged target leaves a running ramp alone, so resending the same values
// every block never restarts a glide.
inline void RetargetRamp(SmoothedValue& ramp, double v)
{
    if (v == ramp.target)
        return;
    ramp.target = v;
    ramp.remaining = ramp.rampSamples;
    ramp.step = (v - ramp.current) / ramp.rampSamples;
}

// One tick; returns false when the ramp was at rest (current untouched).
inline bool AdvanceRamp(SmoothedValue& ramp)
{
    if (ramp.remaining == 0)
        return false;
    if (ramp.remaining > 0 && --ramp.remaining == 0)
        ramp.current = ramp.target;
    else
        ramp.current += ramp.step;
    return true;
}

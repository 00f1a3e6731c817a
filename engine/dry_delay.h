// The dry alignment line: the input delayed by exactly the wet path's latency.
// Audio thread only.
#pragma once

#include <cstdint>

#include "engine/phaser_engine.h"

// Returns the sample written kLatencySamples calls ago and stores x in its place;
// index runs 0..kLatencySamples - 1.
inline float DelayDry(float (&line)[kLatencySamples], std::uint64_t& index, float x)
{
    const float dry = line[index];
    line[index] = x;
    index = index + 1 == kLatencySamples ? 0 : index + 1;
    return dry;
}

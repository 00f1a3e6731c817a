// The host's transport for the current block. Written by the wrapper and read by
// the plug-in, both on the audio thread. -1 means the host gave no value.
#pragma once

#include <cstdint>

namespace ikit {

struct TimeInfo {
    double tempo = 120.0;
    double samplePos = -1.0;
    double ppqPos = -1.0;  // musical position in quarter notes
    double lastBarPos = -1.0;
    double cycleStart = -1.0;
    double cycleEnd = -1.0;
    int32_t numerator = 4;
    int32_t denominator = 4;
    bool transportRunning = false;
    bool loopEnabled = false;
};

}  // namespace ikit

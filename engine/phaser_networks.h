// The engine's two phaser networks: one sounds; the other takes over a change of
// family, stage count or routing, which is crossfaded instead of clicking.
// Audio thread only (or while processing is stopped).
#pragma once

#include "engine/phaser_core.h"

#include <cstdint>

struct PhaserNetworks {
    PhaserCore cores[2];
    int32_t activeCore;     // the network that sounds
    int32_t fadingCore;     // the network being faded out
    int32_t fadeRemaining;  // input samples left in the crossfade; 0 = none
    int32_t fadeLength;     // crossfade length in input samples
};

// Both networks rebuilt with one structure, core 0 sounding, no crossfade.
// fadeLength is left as it is.
void ResetPhaserNetworks(PhaserNetworks& networks, int family, int stages, int routing);

// Starts a crossfade to the wanted structure when it differs from the sounding
// one and no crossfade is running (a change during a crossfade waits for its end).
// Returns true when one started: coefficients are then due at once.
bool FollowStructure(PhaserNetworks& networks, int family, int stages, int routing);

// Coefficient update of the sounding network and, during a crossfade, the fading one.
void UpdateNetworkCoefficients(PhaserNetworks& networks, const double smoothed[kNumParams],
                               const double lfoSmoothed[2], const double barberPosition[2],
                               double envelopeOffset, double oversampledRate);

// One input sample's four oversampled sub-samples per channel ([channel][sub-sample])
// through the networks, blended by the crossfade; then the crossfade moves on by one.
void RunNetworks(PhaserNetworks& networks, const double in[2][kSubSamples],
                 double wet[2][kSubSamples], const double smoothed[kNumParams], double toneCoef,
                 double inputGain);

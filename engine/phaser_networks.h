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
    // The fading network's coefficients and ramps are the sounding one's, bit for
    // bit: a crossfade that only changes the routing works them out once, and the
    // fading network's chains read the sounding one's (its own are left behind).
    bool coefficientsShared;
};

// Both networks rebuilt with one structure, core 0 sounding, no crossfade.
// fadeLength is left as it is.
void ResetPhaserNetworks(PhaserNetworks& networks, int family, int stages, int routing);

// FollowStructure past its quick answers: checks the structure and starts a crossfade.
bool ChangeStructure(PhaserNetworks& networks, int family, int stages, int routing);

// Starts a crossfade to the wanted structure when it differs from the sounding
// one and no crossfade is running (a change during a crossfade waits for its end).
// Returns true when one started: coefficients are then due at once. Called every
// sample, so the common answers come inline.
inline bool FollowStructure(PhaserNetworks& networks, int family, int stages, int routing)
{
    if (networks.fadeRemaining > 0)
        return false;
    const PhaserCore& active = networks.cores[networks.activeCore];
    // The sounding core's structure is always valid, so equal values need no checks.
    if (family == active.family && stages == active.stages && routing == active.routing)
        return false;
    return ChangeStructure(networks, family, stages, routing);
}

// Coefficient update of the sounding network and, during a crossfade, the fading one.
void UpdateNetworkCoefficients(PhaserNetworks& networks, const double smoothed[kNumParams],
                               const double lfoSmoothed[2], const double barberPosition[2],
                               double envelopeOffset, double oversampledRate);

// One input sample's four oversampled sub-samples per channel ([channel][sub-sample])
// through the networks, blended by the crossfade; then the crossfade moves on by one.
void RunNetworks(PhaserNetworks& networks, const double in[2][kSubSamples],
                 double wet[2][kSubSamples], const double smoothed[kNumParams], double toneCoef,
                 double inputGain);

#include "engine/phaser_networks.h"

void ResetPhaserNetworks(PhaserNetworks& networks, int family, int stages, int routing)
{
    for (PhaserCore& core : networks.cores)
        BuildPhaserCore(core, family, stages, routing);
    networks.activeCore = 0;
    networks.fadingCore = 1;
    networks.fadeRemaining = 0;
}

bool ChangeStructure(PhaserNetworks& networks, int family, int stages, int routing)
{
    if (HasStructure(networks.cores[networks.activeCore], family, stages, routing))
        return false;
    networks.fadingCore = networks.activeCore;
    networks.activeCore = 1 - networks.activeCore;
    BuildPhaserCore(networks.cores[networks.activeCore], family, stages, routing);
    if (networks.fadeLength < 1)
        networks.fadeLength = 1;
    networks.fadeRemaining = networks.fadeLength;
    return true;
}

void UpdateNetworkCoefficients(PhaserNetworks& networks, const double smoothed[kNumParams],
                               const double lfoSmoothed[2], const double barberPosition[2],
                               double envelopeOffset, double oversampledRate)
{
    UpdateCoreCoefficients(networks.cores[networks.activeCore], smoothed, lfoSmoothed,
                           barberPosition, envelopeOffset, oversampledRate);
    if (networks.fadeRemaining > 0)
        UpdateCoreCoefficients(networks.cores[networks.fadingCore], smoothed, lfoSmoothed,
                               barberPosition, envelopeOffset, oversampledRate);
}

void RunNetworks(PhaserNetworks& networks, const double in[2][kSubSamples],
                 double wet[2][kSubSamples], const double smoothed[kNumParams], double toneCoef,
                 double inputGain)
{
    PhaserCore& active = networks.cores[networks.activeCore];
    const TickSettings activeSettings = MakeTickSettings(active.family, smoothed, toneCoef, inputGain);
    SignalPair a[kSubSamples];
    // Without a crossfade the idle network is neither run nor read: its stale
    // state must never reach the mix (0 times NaN is still NaN).
    if (networks.fadeRemaining <= 0) {
        TickCoreSamples(active, activeSettings, in, a);
        for (int k = 0; k < kSubSamples; ++k) {
            wet[0][k] = a[k][0];
            wet[1][k] = a[k][1];
        }
        return;
    }
    PhaserCore& fading = networks.cores[networks.fadingCore];
    const TickSettings fadingSettings = MakeTickSettings(fading.family, smoothed, toneCoef, inputGain);
    SignalPair f[kSubSamples];
    TickCoreSamplesTogether(active, activeSettings, fading, fadingSettings, in, a, f);
    const double w = 1.0 - static_cast<double>(networks.fadeRemaining) / networks.fadeLength;
    for (int k = 0; k < kSubSamples; ++k) {
        wet[0][k] = a[k][0] * w + f[k][0] * (1.0 - w);
        wet[1][k] = a[k][1] * w + f[k][1] * (1.0 - w);
    }
    --networks.fadeRemaining;
}

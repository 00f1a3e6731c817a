#include "engine/phaser_networks.h"

namespace {

// Whether an update of b would do exactly what the same update of a does: first-order
// cores alike in all but routing, holding the same coefficients and ramps. Optical's
// lag memories are not compared, so it never shares.
bool SameCoefficients(const PhaserCore& a, const PhaserCore& b)
{
    if (a.family >= kPhaserResonant || a.family == kPhaserOpticalSweep || a.family != b.family ||
        a.stages != b.stages || a.firstUpdate != b.firstUpdate)
        return false;
    for (int i = 0; i < ElementsInUse(a); ++i) {
        if (!SameStageCoefficients(a.stage[i], b.stage[i]))
            return false;
    }
    return true;
}

} // namespace

void ResetPhaserNetworks(PhaserNetworks& networks, int family, int stages, int routing)
{
    for (PhaserCore& core : networks.cores)
        BuildPhaserCore(core, family, stages, routing);
    networks.activeCore = 0;
    networks.fadingCore = 1;
    networks.fadeRemaining = 0;
    networks.coefficientsShared = false;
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
    networks.coefficientsShared = false;
    return true;
}

void UpdateNetworkCoefficients(PhaserNetworks& networks, const double smoothed[kNumParams],
                               const double lfoSmoothed[2], const double barberPosition[2],
                               double envelopeOffset, double oversampledRate)
{
    PhaserCore& active = networks.cores[networks.activeCore];
    PhaserCore& fading = networks.cores[networks.fadingCore];
    const bool fadingRuns = networks.fadeRemaining > 0;
    // Once shared, the fading core's own coefficients are never read again: its
    // chains read the sounding core's to the crossfade's end, and a core that has
    // faded out is rebuilt before it sounds again. So they are left as they are.
    networks.coefficientsShared = fadingRuns && (networks.coefficientsShared || SameCoefficients(active, fading));
    UpdateCoreCoefficients(active, smoothed, lfoSmoothed, barberPosition, envelopeOffset, oversampledRate);
    if (fadingRuns && !networks.coefficientsShared)
        UpdateCoreCoefficients(fading, smoothed, lfoSmoothed, barberPosition, envelopeOffset, oversampledRate);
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
    TickCoreSamplesTogether(active, activeSettings, fading, fadingSettings, networks.coefficientsShared, in,
                            a, f);
    const double w = 1.0 - static_cast<double>(networks.fadeRemaining) / networks.fadeLength;
    for (int k = 0; k < kSubSamples; ++k) {
        wet[0][k] = a[k][0] * w + f[k][0] * (1.0 - w);
        wet[1][k] = a[k][1] * w + f[k][1] * (1.0 - w);
    }
    --networks.fadeRemaining;
}

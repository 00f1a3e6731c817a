// One stereo phaser network: first-order stages (JFET, OTA, Optical, Dual Bank)
// or second-order sections (Resonant, Barberpole) per channel, with drive,
// feedback, crossfeed, feedback tone and routing. Audio thread only.
#pragma once

#include "engine/allpass_stage.h"
#include "plugin/parameter_table.h"

#include <cstdint>

inline constexpr int kMaxStages = 24;
inline constexpr int kSubSamples = 4;  // oversampled sub-samples per input sample
inline constexpr int kMaxSections = kMaxStages / 2;

// Stage counts of the Stages choice.
inline constexpr int32_t kStageCounts[kNumStageChoices] = {2, 4, 6, 8, 10, 12, 16, 20, 24};

struct PhaserCore {
    int32_t family;   // EPhaserType
    int32_t stages;   // one of kStageCounts
    int32_t routing;  // ERouting
    bool firstUpdate;  // the next coefficient update jumps instead of ramping
    StageLanes stage[kMaxStages];  // lanes StageLane(channel, bank); bank 1 only for Dual Bank
    SecondOrderSection section[2][kMaxSections];
    double opticalLag[2][kMaxStages];  // lagged stage centres of Optical Sweep, Hz
    double feedback[2];                // loop signal of the previous oversampled sample
    double feedbackToneLp[2];
    double barberWeight[2][kMaxSections];  // wet weight of each Barberpole section, 0..0.5
    int64_t gridPosition[2];               // Barberpole grid cell
    bool gridValid[2];
};

// A fresh network of the given structure; out-of-range values are pulled into range.
void BuildPhaserCore(PhaserCore& core, int family, int stages, int routing);

// Whether the core was built with this structure (after the same range checks).
bool HasStructure(const PhaserCore& core, int family, int stages, int routing);

// Stages (first-order families) or sections (the others) per bank and channel.
inline int ElementsInUse(const PhaserCore& core)
{
    return core.family >= kPhaserResonant ? core.stages / 2 : core.stages;
}

// One channel's lattice of stage i in a bank of a first-order network, as a copy.
inline LatticeState StageLattice(const PhaserCore& core, int channel, int bank, int i)
{
    const int lane = StageLane(channel, bank);
    return LatticeState{core.stage[i].state[lane], core.stage[i].k[lane], core.stage[i].c[lane]};
}

// Coefficient targets for both channels from the smoothed parameters (real units),
// the smoothed LFO values, the Barberpole travel positions (cycles) and the
// envelope offset. Called every 16 input samples and after a structure change.
void UpdateCoreCoefficients(PhaserCore& core, const double smoothed[kNumParams],
                            const double lfoSmoothed[2], const double barberPosition[2],
                            double envelopeOffset, double oversampledRate);

// What a tick takes from the smoothed parameters: the same for the four
// oversampled sub-samples of an input sample, so worked out once for them.
struct TickSettings {
    double crossfeed;       // 0..1
    double drive;           // 0..1
    double driveGain;
    double curve;           // steepness of the drive's tanh
    double bias;            // JFET's asymmetry; 0 for the other families
    double biasTanh;        // tanh(bias * curve)
    double feedbackAmount;  // -0.95..0.95
    double feedbackTone;    // -1..1
    double bankBalance;     // -100..100
    double toneCoef;
    double inputGain;
};

TickSettings MakeTickSettings(int family, const double smoothed[kNumParams], double toneCoef,
                              double inputGain);

// One oversampled stereo sample with settings from MakeTickSettings for the core's family.
void TickCore(PhaserCore& core, const double in[2], double out[2], const TickSettings& settings,
              bool firstSubSample);

// One oversampled stereo sample. Ramps advance only when firstSubSample is set
// (the first of the four sub-samples of an input sample).
void TickCore(PhaserCore& core, const double in[2], double out[2],
              const double smoothed[kNumParams], double toneCoef, double inputGain,
              bool firstSubSample);

// One input sample's four sub-samples ([channel][sub-sample]) through a core: the
// same as four TickCore calls, the first one advancing the ramps.
void TickCoreSamples(PhaserCore& core, const TickSettings& settings, const double in[2][kSubSamples],
                     SignalPair out[kSubSamples]);

// TickCoreSamples of two cores on the same input, worked side by side. With
// sameRamps, b's coefficients and ramps stand for a's: only a's ramps step, and
// b's chains read a's coefficients.
void TickCoreSamplesTogether(PhaserCore& a, const TickSettings& settingsA, PhaserCore& b,
                             const TickSettings& settingsB, bool sameRamps, const double in[2][kSubSamples],
                             SignalPair outA[kSubSamples], SignalPair outB[kSubSamples]);

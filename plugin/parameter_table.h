// The 40 automatable parameters: indices, ranges, texts and index classes.
// Read-only data shared by the engine, the plug-in, the state record, the presets
// and the editor; safe to read from any thread.
#pragma once

enum EParams {
    kPhaserType = 0,
    kStages,
    kTempoSync,
    kRate,
    kNoteDivision,
    kDepth,
    kCenter,
    kSweepRange,
    kFeedback,
    kMix,
    kInputTrim,
    kOutputTrim,
    kDrive,
    kTone,
    kLowCut,
    kHighCut,
    kWaveform,
    kSkew,
    kModulationSmoothing,
    kLFOPhase,
    kStereoPhase,
    kStageSpread,
    kWidth,
    kPan,
    kRouting,
    kEnvelopeAmount,
    kEnvelopeThreshold,
    kEnvelopeAttack,
    kEnvelopeRelease,
    kDucking,
    kDuckRelease,
    kDirection,
    kQ,
    kBankBalance,
    kBankOffset,
    kFeedbackTone,
    kCrossfeed,
    kModulationHold,
    kBypass,
    kWetSolo,
    kNumParams
};

enum EPhaserType {
    kPhaserJfetSweep = 0,
    kPhaserOtaSweep,
    kPhaserOpticalSweep,
    kPhaserDualBank,
    kPhaserResonant,
    kPhaserBarberpole,
    kNumPhaserTypes
};

enum EWaveform {
    kWaveSine = 0,
    kWaveTriangle,
    kWaveSawUp,
    kWaveSawDown,
    kWaveSquare,
    kWaveRandomHold,
    kWaveSmoothRandom,
    kNumWaveforms
};

enum ERouting {
    kRoutingStereo = 0,
    kRoutingMonoInput,
    kRoutingMidSide,
    kNumRoutings
};

inline constexpr int kNumStageChoices = 9;
inline constexpr int kNumNoteDivisions = 14;

// Real units: Hz, %, dB, ms, degrees, octaves; choices and toggles as whole numbers.
inline constexpr float kParamDefaults[kNumParams] = {
    0.0f, 1.0f, 0.0f, 0.3f, 3.0f, 65.0f, 700.0f, 4.0f, 15.0f, 50.0f, 0.0f, 0.0f, 0.0f, 0.0f,
    20.0f, 20000.0f, 0.0f, 0.0f, 8.0f, 0.0f, 90.0f, 0.35f, 100.0f, 0.0f, 0.0f, 0.0f, -24.0f,
    10.0f, 250.0f, 0.0f, 250.0f, 0.0f, 0.7f, 0.0f, 0.75f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
};
inline constexpr float kParamMins[kNumParams] = {
    0.0f, 0.0f, 0.0f, 0.01f, 0.0f, 0.0f, 30.0f, 0.0f, -95.0f, 0.0f, -24.0f, -24.0f, 0.0f,
    -100.0f, 20.0f, 1000.0f, 0.0f, -90.0f, 0.0f, 0.0f, -180.0f, 0.0f, 0.0f, -100.0f, 0.0f,
    -100.0f, -60.0f, 0.1f, 5.0f, 0.0f, 20.0f, 0.0f, 0.25f, -100.0f, -4.0f, -100.0f, 0.0f, 0.0f,
    0.0f, 0.0f,
};
inline constexpr float kParamMaxs[kNumParams] = {
    5.0f, 8.0f, 1.0f, 20.0f, 13.0f, 100.0f, 12000.0f, 8.0f, 95.0f, 100.0f, 24.0f, 12.0f, 100.0f,
    100.0f, 1000.0f, 22000.0f, 6.0f, 90.0f, 200.0f, 360.0f, 180.0f, 4.0f, 200.0f, 100.0f, 2.0f,
    100.0f, 0.0f, 500.0f, 5000.0f, 100.0f, 2000.0f, 1.0f, 12.0f, 100.0f, 4.0f, 100.0f, 100.0f,
    1.0f, 1.0f, 1.0f,
};
inline constexpr float kParamSteps[kNumParams] = {
    1.0f, 1.0f, 1.0f, 0.001f, 1.0f, 0.01f, 1.0f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f,
    0.01f, 1.0f, 1.0f, 1.0f, 0.01f, 0.01f, 0.01f, 0.01f, 0.001f, 0.01f, 0.01f, 1.0f, 0.01f,
    0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 1.0f, 0.001f, 0.01f, 0.01f, 0.01f, 0.01f, 1.0f, 1.0f,
    1.0f,
};

// Choices and toggles: their values are whole numbers everywhere.
constexpr bool IsDiscreteParam(int index)
{
    switch (index) {
    case kPhaserType: case kStages: case kTempoSync: case kNoteDivision: case kWaveform:
    case kRouting: case kDirection: case kModulationHold: case kBypass: case kWetSolo:
        return true;
    default:
        return false;
    }
}

// The parameters with an exponential control shape; the engine ramps them as logarithms.
constexpr bool IsLogScaledParam(int index)
{
    switch (index) {
    case kRate: case kCenter: case kLowCut: case kHighCut: case kEnvelopeAttack:
    case kEnvelopeRelease: case kDuckRelease: case kQ:
        return true;
    default:
        return false;
    }
}

constexpr bool IsToggleParam(int index)
{
    return index == kTempoSync || index == kModulationHold || index == kBypass || index == kWetSolo;
}

extern const char* const kParamNames[kNumParams];
extern const char* const kParamUnits[kNumParams];
extern const char* const kParamHelpTexts[kNumParams];
extern const char* const kPhaserTypeDescriptions[kNumPhaserTypes];

extern const char* const kPhaserTypeNames[kNumPhaserTypes];
extern const char* const kStageTexts[kNumStageChoices];
extern const char* const kNoteDivisionTexts[kNumNoteDivisions];
extern const char* const kWaveformNames[kNumWaveforms];
extern const char* const kRoutingNames[kNumRoutings];
extern const char* const kDirectionTexts[2];
extern const char* const kToggleTexts[2];

struct ParamListTexts {
    const char* const* texts;  // null for a continuous parameter
    int count;
};

// The value texts of a choice or toggle parameter, in value order; {null, 0} otherwise.
ParamListTexts GetParamListTexts(int index);

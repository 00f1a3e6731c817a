// The engine's state record and the internal steps that work on it. Everything
// here runs on the audio thread (or while processing is stopped), except the
// meters and the sweep publisher, which the editor thread also reads.
#pragma once

#include "engine/phaser_engine.h"
#include "engine/smoothed_value.h"
#include "engine/sweep_publisher.h"
#include "engine/wet_filters.h"
#include "engine/halfband_fir.h"
#include "engine/lfo.h"
#include "engine/phaser_networks.h"

#include <atomic>
#include <cstdint>

static_assert(kNumParams <= 64, "one running bit per parameter ramp");

// Oversampling filters and the dry alignment of one channel.
struct EngineChannel {
    HalfbandFir upFir119;
    HalfbandFir upFir51;
    HalfbandFir downFir35;
    HalfbandFir downFir79;
    float allpassState[2];  // previous input and output of the 1.5-sample allpass
    float dryDelay[kLatencySamples];
    uint64_t dryIndex;
};

// The inputs of the derived values, remembered so unchanged ones are not recomputed.
enum EDerivedInput {
    kDerivedEnvAttack = 0, kDerivedEnvRelease, kDerivedDuckAttack, kDerivedDuckRelease,
    kDerivedModSmoothing, kDerivedLowCut, kDerivedHighCut, kDerivedTone, kDerivedInputGain,
    kDerivedOutputGain, kDerivedThreshold, kNumDerivedInputs
};

enum EMeter { kMeterInput = 0, kMeterWet, kMeterOutput, kMeterDuck, kNumMeters };

struct PhaserEngine {
    float paramValues[kNumParams];  // sanitised targets; discrete parameters are read here
    double smoothed[kNumParams];    // real units, what the DSP reads
    SmoothedValue ramps[kNumParams];
    uint64_t runningRamps;  // bit i set while ramps[i] moves, so idle ramps cost nothing
    double sampleRate;
    double oversampledRate;
    double tempoBpm;
    double lfoCycles;
    double heldEnvelopeOffset;
    double envelope;
    double duckLevel;
    int32_t channels;
    int32_t timeSigNumerator;
    int32_t timeSigDenominator;
    int32_t controlCounter;  // input samples modulo 16
    int32_t sweepCounter;
    bool prepared;
    PhaserNetworks networks;  // the sounding network and the one a structure change fades out
    SmoothedValue directionRamp;
    SmoothedValue holdRamp;
    SmoothedValue bypassRamp;
    SmoothedValue wetSoloRamp;
    EngineChannel channel[2];
    WetFilterState wetFilters;  // Low Cut, High Cut and Tone memories, left and right lanes
    LfoPoint lfoPoints[2];  // the LFO's last step per channel: raw value, travel inputs
    LfoQuotients lfoQuotients;
    LfoAhead lfoAhead;
    double lfoSmoothed[2];
    double barberPosition[2];  // travel as of the last coefficient update, which alone reads it
    double envAttackCoef;
    double envReleaseCoef;
    double duckAttackCoef;
    double duckReleaseCoef;
    double modSmoothingCoef;
    double lowCutCoef;
    double highCutCoef;
    double toneCoef;
    double inputGain;
    double outputGain;
    double thresholdLinear;
    double derivedInputs[kNumDerivedInputs];  // what each derived value was last computed from
    std::atomic<float> meters[kNumMeters];
    SweepPublisher sweep;
    SweepSnapshot lastGoodSweep;  // editor thread only: returned when every read was torn
};

void InitPhaserEngine(PhaserEngine& engine);
void ResetEngine(PhaserEngine& engine);
// Every ramp at rest on paramValues, with lengths for the current rate.
void SettleParamRamps(PhaserEngine& engine);
void ApplyEngineParams(PhaserEngine& engine, const float values[kNumParams]);
void AdvanceParamRamps(PhaserEngine& engine);
void UpdateDerivedCoefficients(PhaserEngine& engine);
// Makes the next update compute every derived value afresh (the rate may have changed).
void ForgetDerivedInputs(PhaserEngine& engine);
void PublishSweep(PhaserEngine& engine);
// Once per input sample before the wet path: ramps, followers, LFO, structure, coefficients.
void TickControl(PhaserEngine& engine, double level);

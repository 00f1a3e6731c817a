// The LFO's once-per-input-sample step: rate (manual or tempo-synced), phase with
// direction and hold, both channels' values and their smoothing; the barberpole
// travel of that step on request. Audio thread only.
#pragma once

#include <bit>
#include <cstdint>

#include "engine/lfo_shape.h"
#include "engine/signal_guards.h"

// What the step reads, gathered by the engine's control tick.
struct LfoControls {
    bool tempoSync;          // Tempo Sync on: the rate follows the tempo and Note Division
    int noteDivision;        // Note Division index
    int waveform;            // EWaveform
    double rateHz;           // smoothed manual Rate
    double tempoBpm;
    int timeSigNumerator;
    int timeSigDenominator;
    double sampleRate;       // host rate fs
    double lfoPhaseDeg;      // smoothed LFO Phase
    double stereoPhaseDeg;   // smoothed Stereo Phase (right channel offset)
    double skew;             // smoothed Skew in %
    double modSmoothingCoef; // one-pole coefficient of Modulation Smoothing, 0 = none
};

// A quotient kept while its operands keep their bits: the step's divisions mostly
// see the same operands sample after sample. Zero-initialised means empty.
struct KeptQuotient {
    bool valid;
    double numerator;
    double denominator;
    double quotient;
};

// The step's kept quotients: the phase increment and the two phase offsets in cycles.
struct LfoQuotients {
    KeptQuotient cyclesPerSample;
    KeptQuotient lfoPhase;
    KeptQuotient stereoPhase;
};

// The LFO's moving parts; the engine keeps them in its record.
struct LfoOutputs {
    double& lfoCycles;        // phase accumulator in cycles
    LfoPoint (&points)[2];    // per channel: the unsmoothed value and what its travel needs
    double (&lfoSmoothed)[2]; // smoothed value per channel, what the sweep reads
    LfoQuotients& quotients;
};

// Cycles per second: the manual rate, or tempo / (beats per cycle * 60) when synced.
double SyncedLfoRateHz(const LfoControls& controls);
inline double LfoRateHz(const LfoControls& controls)
{
    return controls.tempoSync ? SyncedLfoRateHz(controls) : controls.rateHz;
}

// numerator / denominator, divided afresh only when either changed its bits.
inline double KeptQuotientOf(KeptQuotient& kept, double numerator, double denominator)
{
    if (!kept.valid || std::bit_cast<std::uint64_t>(numerator) != std::bit_cast<std::uint64_t>(kept.numerator) ||
        std::bit_cast<std::uint64_t>(denominator) != std::bit_cast<std::uint64_t>(kept.denominator)) {
        kept.valid = true;
        kept.numerator = numerator;
        kept.denominator = denominator;
        kept.quotient = numerator / denominator;
    }
    return kept.quotient;
}

// hold (0..1) and dir (+1 forward .. -1 reverse) are the current values of the hold
// and direction ramps, already advanced for this sample: hold stops the phase and
// dir runs it backwards, both gliding as the ramps move. Inline: it runs every sample.
[[gnu::always_inline]] inline void StepLfo(const LfoControls& controls, double hold, double dir, const LfoOutputs& lfo)
{
    LfoQuotients& q = lfo.quotients;
    const double increment = KeptQuotientOf(q.cyclesPerSample, LfoRateHz(controls), controls.sampleRate);
    lfo.lfoCycles = lfo.lfoCycles + increment * dir * (1.0 - hold);
    const double left = lfo.lfoCycles + KeptQuotientOf(q.lfoPhase, controls.lfoPhaseDeg, 360.0);
    const double phase[2] = {left, left + KeptQuotientOf(q.stereoPhase, controls.stereoPhaseDeg, 360.0)};
    const SignalPair raw = EvaluateLfoPair(phase, controls.waveform, controls.skew, lfo.points);
    // Flushed like every filter memory: gliding onto a value of exactly 0 (held
    // Sine at its zero crossing) would otherwise end on a denormal for good.
    const SignalPair smoothed{lfo.lfoSmoothed[0], lfo.lfoSmoothed[1]};
    const SignalPair next = FlushTinyPair((smoothed - raw) * controls.modSmoothingCoef + raw);
    lfo.lfoSmoothed[0] = next[0];
    lfo.lfoSmoothed[1] = next[1];
}

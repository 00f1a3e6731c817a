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

// The step's divisions, kept while their operands keep their bits: they mostly
// see the same operands sample after sample. Zero-initialised means empty.
struct LfoQuotients {
    bool valid;
    double operands[4];     // rate (Hz), fs, LFO Phase and Stereo Phase (degrees)
    double cyclesPerSample; // rate / fs
    double lfoPhase;        // LFO Phase / 360
    double stereoPhase;     // Stereo Phase / 360
};

// Sine's values worked out ahead, a run of steps at a time on the widest sine road
// (SinOfValues), for the phases the steps reach while nothing moves. A step
// takes its entry only when its phases and skew match the entry's to the bit, so
// the values are SinPair's whatever happened in between. Zero-initialised means
// empty.
inline constexpr int kLfoAheadSteps = 16;
struct LfoAhead {
    int32_t next;     // the entry the next step expects
    int32_t count;    // entries held
    int32_t coolDown; // steps after a failed guess before the next run is worked out
    double skew;
    double phase[kLfoAheadSteps][2];
    double sine[kLfoAheadSteps][2];
};

// How the phases move from step to step, as the step computed them.
struct LfoCourse {
    double cycles;   // the phase accumulator after this step
    double advance;  // what each step adds to it
    double leftOffset;
    double stereoOffset;
};

// The sine of a step whose entry was missing or did not match: works out the run
// from this step on, or, shortly after a guess failed, this step alone.
SignalPair LfoSineAfterMiss(LfoAhead& ahead, const LfoCourse& course, const double phase[2], double skew);

// The LFO's moving parts; the engine keeps them in its record.
struct LfoOutputs {
    double& lfoCycles;        // phase accumulator in cycles
    LfoPoint (&points)[2];    // per channel: the unsmoothed value and what its travel needs
    double (&lfoSmoothed)[2]; // smoothed value per channel, what the sweep reads
    LfoQuotients& quotients;
    LfoAhead& ahead;
};

// Cycles per second: the manual rate, or tempo / (beats per cycle * 60) when synced.
double SyncedLfoRateHz(double tempoBpm, int noteDivision, int timeSigNumerator, int timeSigDenominator);
inline double LfoRateHz(const LfoControls& controls)
{
    return controls.tempoSync ? SyncedLfoRateHz(controls.tempoBpm, controls.noteDivision,
                                                controls.timeSigNumerator, controls.timeSigDenominator)
                              : controls.rateHz;
}

// The quotients for these operands, divided afresh only when one changed its bits.
void DivideLfoOperands(LfoQuotients& q, const double operands[4]);
[[gnu::always_inline]] inline const LfoQuotients& LfoQuotientsOf(LfoQuotients& q, const double operands[4])
{
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    if (!q.valid || ((bits(operands[0]) ^ bits(q.operands[0])) | (bits(operands[1]) ^ bits(q.operands[1])) |
                     (bits(operands[2]) ^ bits(q.operands[2])) | (bits(operands[3]) ^ bits(q.operands[3]))) != 0)
        DivideLfoOperands(q, operands);
    return q;
}

// hold (0..1) and dir (+1 forward .. -1 reverse) are the current values of the hold
// and direction ramps, already advanced for this sample: hold stops the phase and
// dir runs it backwards, both gliding as the ramps move. Inline: it runs every sample.
[[gnu::always_inline]] inline void StepLfo(const LfoControls& controls, double hold, double dir, const LfoOutputs& lfo)
{
    const double operands[4] = {LfoRateHz(controls), controls.sampleRate, controls.lfoPhaseDeg,
                                controls.stereoPhaseDeg};
    const LfoQuotients& q = LfoQuotientsOf(lfo.quotients, operands);
    const double advance = q.cyclesPerSample * dir * (1.0 - hold);
    lfo.lfoCycles = lfo.lfoCycles + advance;
    const double leftOffset = q.lfoPhase;
    const double stereoOffset = q.stereoPhase;
    const double left = lfo.lfoCycles + leftOffset;
    const double phase[2] = {left, left + stereoOffset};
    SignalPair raw;
    if (PlaysSine(controls.waveform)) {
        LfoAhead& ahead = lfo.ahead;
        const int k = ahead.next;
        const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
        if (k < ahead.count && bits(phase[0]) == bits(ahead.phase[k][0]) &&
            bits(phase[1]) == bits(ahead.phase[k][1]) && bits(controls.skew) == bits(ahead.skew)) {
            raw = SignalPair{ahead.sine[k][0], ahead.sine[k][1]};
            ahead.next = k + 1;
        } else {
            raw = LfoSineAfterMiss(ahead, LfoCourse{lfo.lfoCycles, advance, leftOffset, stereoOffset}, phase,
                                   controls.skew);
        }
        SetLfoPoints(phase, controls.skew, raw, lfo.points);
    } else {
        raw = EvaluateLfoPair(phase, controls.waveform, controls.skew, lfo.points);
    }
    // Flushed like every filter memory: gliding onto a value of exactly 0 (held
    // Sine at its zero crossing) would otherwise end on a denormal for good.
    const SignalPair smoothed{lfo.lfoSmoothed[0], lfo.lfoSmoothed[1]};
    const SignalPair next = FlushTinyPair((smoothed - raw) * controls.modSmoothingCoef + raw);
    lfo.lfoSmoothed[0] = next[0];
    lfo.lfoSmoothed[1] = next[1];
}

// The LFO's once-per-input-sample step: rate (manual or tempo-synced), phase with
// direction and hold, both channels' values and their smoothing; the barberpole
// travel of that step on request. Audio thread only.
#pragma once

#include "engine/lfo_shape.h"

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
double LfoRateHz(const LfoControls& controls);

// hold (0..1) and dir (+1 forward .. -1 reverse) are the current values of the hold
// and direction ramps, already advanced for this sample: hold stops the phase and
// dir runs it backwards, both gliding as the ramps move.
void StepLfo(const LfoControls& controls, double hold, double dir, const LfoOutputs& lfo);

// Barberpole travel (cycles) of both channels at the step that left these points,
// for the waveform of that step.
void LfoTravel(const LfoPoint points[2], int waveform, double barberPosition[2]);

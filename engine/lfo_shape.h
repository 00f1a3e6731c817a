// LFO waveforms and the barberpole travel curve as pure functions of the phase.
// Pure; any thread.
#pragma once

#include <cstdint>

// A phase split into its cycle and the skew-warped position inside that cycle.
struct WarpedPhase {
    double cycleFloor;   // floor(phase)
    std::uint64_t cycle; // the cycle as a two's complement 64-bit integer; the most
                         // negative one when floor(phase) is out of range. Arithmetic on
                         // it stays unsigned so huge phases cannot overflow.
    double e;            // warped position, 0 at the cycle start, 0.5 at the pivot, up to 1
};

// skew in % (-90..90) moves the pivot, where e reaches 0.5, to 0.5 + 0.0045 * skew.
WarpedPhase WarpPhase(double phaseCycles, double skew);

// SplitMix64's output function mapped to [-1, 1): a fixed random value per cycle.
double HashToSigned(std::uint64_t n);

// Value in [-1, 1] of an EWaveform (anything unknown plays Sine) at a phase in cycles.
double LfoValue(double phaseCycles, int waveform, double skew);

// Barberpole position in cycles: advances one cycle per cycle of phase with the
// waveform shaping the speed, which always stays positive; equals k at every whole k.
double BarberpoleTravel(double phaseCycles, int waveform, double skew);

// Both at once, as the LFO step needs them, sharing the warp and the transcendental
// functions; the same numbers as the two functions above.
struct LfoPoint {
    double value;  // LfoValue
    double travel; // BarberpoleTravel
};
LfoPoint EvaluateLfo(double phaseCycles, int waveform, double skew);

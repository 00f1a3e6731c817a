// LFO waveforms and the barberpole travel curve as pure functions of the phase.
// Pure; any thread.
#pragma once

#include <cmath>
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
inline WarpedPhase WarpPhase(double phaseCycles, double skew)
{
    WarpedPhase w;
    w.cycleFloor = std::floor(phaseCycles);
    // 2^63 bounds the signed 64-bit range; NaN fails both tests too.
    const bool inRange = w.cycleFloor >= -9223372036854775808.0 && w.cycleFloor < 9223372036854775808.0;
    w.cycle = inRange ? static_cast<std::uint64_t>(static_cast<std::int64_t>(w.cycleFloor))
                      : std::uint64_t{1} << 63;
    double frac = phaseCycles - w.cycleFloor;
    // A non-finite phase starts its cycle rather than spreading NaN into the sweep.
    if (!(frac >= 0.0))
        frac = 0.0;
    const double pivot = 0.5 + 0.0045 * skew;
    // Unskewed, both halves halve and double frac exactly (and subtract and add back an
    // exact 0.5), so e is frac; only a subnormal frac could lose a bit in the halving.
    if (pivot == 0.5 && (frac >= 0x1p-1021 || frac == 0.0))
        w.e = frac;
    else
        w.e = frac < pivot ? frac * 0.5 / pivot : 0.5 + (frac - pivot) * 0.5 / (1.0 - pivot);
    return w;
}

// SplitMix64's output function mapped to [-1, 1): a fixed random value per cycle.
inline double HashToSigned(std::uint64_t n)
{
    std::uint64_t z = n + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z = z ^ (z >> 31);
    return static_cast<double>(z >> 11) * 0x1.0p-53 * 2.0 - 1.0;
}

// Value in [-1, 1] of an EWaveform (anything unknown plays Sine) at a phase in cycles.
double LfoValue(double phaseCycles, int waveform, double skew);

// Barberpole position in cycles: advances one cycle per cycle of phase with the
// waveform shaping the speed, which always stays positive; equals k at every whole k.
double BarberpoleTravel(double phaseCycles, int waveform, double skew);

// One channel's LFO step: the value at once, and what its travel needs later. The
// travel is only read at coefficient updates, so it is worked out only then.
struct LfoPoint {
    WarpedPhase warp;
    double cosine; // cos(2 pi e), taken together with the sine; read by Sine's travel only
    double value;  // LfoValue
};

// Both channels' points with one waveform dispatch; the values are LfoValue's, and
// LfoPointTravel gives BarberpoleTravel's numbers (for Sine, from the shared cosine).
void EvaluateLfoPair(const double phaseCycles[2], int waveform, double skew, LfoPoint points[2]);
double LfoPointTravel(const LfoPoint& point, int waveform);

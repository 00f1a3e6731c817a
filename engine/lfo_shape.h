// LFO waveforms and the barberpole travel curve as pure functions of the phase.
// Pure; any thread.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/pair_trig.h"
#include "plugin/parameter_table.h"

inline constexpr double kLfoTwoPi = 2.0 * 3.14159265358979323846;

// A phase split into its cycle and the skew-warped position inside that cycle.
struct WarpedPhase {
    double cycleFloor;   // floor(phase)
    std::uint64_t cycle; // the cycle as a two's complement 64-bit integer; the most
                         // negative one when floor(phase) is out of range. Arithmetic on
                         // it stays unsigned so huge phases cannot overflow.
    double e;            // warped position, 0 at the cycle start, 0.5 at the pivot, up to 1
};

// The fraction of phaseCycles past cycleFloor, its floor. A non-finite phase
// starts its cycle rather than spreading NaN into the sweep.
inline double CycleFraction(double phaseCycles, double cycleFloor)
{
    const double frac = phaseCycles - cycleFloor;
    return frac >= 0.0 ? frac : 0.0;
}

// The warped position of a cycle fraction. skew in % (-90..90) moves the pivot,
// where it reaches 0.5, to 0.5 + 0.0045 * skew.
inline double WarpFraction(double frac, double skew)
{
    const double pivot = 0.5 + 0.0045 * skew;
    // Unskewed, both halves halve and double frac exactly (and subtract and add back an
    // exact 0.5), so e is frac; only a subnormal frac could lose a bit in the halving.
    if (pivot == 0.5 && (frac >= 0x1p-1021 || frac == 0.0))
        return frac;
    return frac < pivot ? frac * 0.5 / pivot : 0.5 + (frac - pivot) * 0.5 / (1.0 - pivot);
}

inline WarpedPhase WarpPhase(double phaseCycles, double skew)
{
    WarpedPhase w;
    w.cycleFloor = std::floor(phaseCycles);
    // 2^63 bounds the signed 64-bit range; NaN fails both tests too.
    const bool inRange = w.cycleFloor >= -9223372036854775808.0 && w.cycleFloor < 9223372036854775808.0;
    w.cycle = inRange ? static_cast<std::uint64_t>(static_cast<std::int64_t>(w.cycleFloor))
                      : std::uint64_t{1} << 63;
    w.e = WarpFraction(CycleFraction(phaseCycles, w.cycleFloor), skew);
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

// Anything unknown plays Sine.
inline bool PlaysSine(int waveform)
{
    return waveform < kWaveTriangle || waveform > kWaveSmoothRandom;
}

// One channel's LFO step: the value, and where it was taken. The travel is only
// read at coefficient updates, so it is worked out from these only then.
struct LfoPoint {
    double phaseCycles;
    double skew;
    double value; // LfoValue
};

// Sine's angles 2 pi e of both channels, what SinPair takes for their values;
// Sine needs no cycle count, only the warped positions.
[[gnu::always_inline]] inline SignalPair SineLfoAngles(const double phaseCycles[2], double skew)
{
    const double left = WarpFraction(CycleFraction(phaseCycles[0], std::floor(phaseCycles[0])), skew);
    const double right = WarpFraction(CycleFraction(phaseCycles[1], std::floor(phaseCycles[1])), skew);
    return SignalPair{left, right} * kLfoTwoPi;
}

// SineLfoAngles of count phases (count even) at once: four lanes at a time with
// AVX2 when lanes (SineLanes()) is 4 or more, otherwise in pairs.
void SineLfoAnglesOf(const double* phaseCycles, double* angles, int count, double skew, int lanes);

// Both channels' points with the values given.
[[gnu::always_inline]] inline void SetLfoPoints(const double phaseCycles[2], double skew, SignalPair values,
                                                LfoPoint points[2])
{
    for (int ch = 0; ch < 2; ++ch) {
        points[ch].phaseCycles = phaseCycles[ch];
        points[ch].skew = skew;
        points[ch].value = values[ch];
    }
}

// Both channels' points; returns their values side by side.
void EvaluateShapedLfoPair(const double phaseCycles[2], int waveform, double skew, LfoPoint points[2]);
inline SignalPair EvaluateLfoPair(const double phaseCycles[2], int waveform, double skew, LfoPoint points[2])
{
    if (!PlaysSine(waveform)) {
        EvaluateShapedLfoPair(phaseCycles, waveform, skew, points);
        return SignalPair{points[0].value, points[1].value};
    }
    const SignalPair sine = SinPair(SineLfoAngles(phaseCycles, skew));
    SetLfoPoints(phaseCycles, skew, sine, points);
    return sine;
}

// Barberpole travel (cycles) of both channels at the step that left these points,
// for the waveform of that step: BarberpoleTravel's numbers.
void LfoTravel(const LfoPoint points[2], int waveform, double travel[2]);

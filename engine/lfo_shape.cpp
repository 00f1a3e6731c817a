/*
 * Evaluates each LFO waveform and its barberpole travel at a phase, with both going through
 * WarpPhase so skew bends a cycle the same way for the value and the travel. ValueAt gives the
 * value, and TravelAt gives the cycle floor plus the warped position plus a shape-dependent extra
 * that is 0 at both ends of every cycle. Sine angles can also be produced in bulk, four lanes at a
 * time on AVX2. LfoTravel works out both channels' travel later, from the points a step left
 * behind.
 */
#include "engine/lfo_shape.h"

#include <cmath>
#include <cstring>
#include <immintrin.h>

namespace {

constexpr double kTwoPi = kLfoTwoPi;
constexpr double kFourPi = 4.0 * 3.14159265358979323846;

// Speed variation of the shaped travel curves: the speed stays within 0.25..1.75
// cycles per cycle, so the grid never stops or turns back on its own.
constexpr double kTravelDepth = 0.75;

// The travel's slope is 1 + 0.75 sin(2 pi e), so the speed swings between 0.25 and 1.75. The extra
// is 0 at e = 0 and at e = 1.
double SineTravelExtra(double cosine)
{
    return kTravelDepth * (1.0 - cosine) / kTwoPi;
}

double SmoothStep(double e)
{
    // Runs from 0 at e = 0 to 1 at e = 1, with zero slope at both ends.
    return (3.0 - 2.0 * e) * (e * e);
}

// Each quarter of the cycle runs at speed 1 + 0.35 (v[g] - r). The deviations average zero, so the
// travel is back to 0 at e = 1. For example, e = 0.6 gives 0.25 (v0 - r) + 0.25 (v1 - r) + 0.1 (v2
// - r).
double RandomHoldTravel(std::uint64_t cycle, double e)
{
    double v[4];
    for (std::uint64_t i = 0; i < 4; ++i)
        v[i] = HashToSigned(4 * cycle + i);
    const double r = (v[0] + v[1] + v[2] + v[3]) / 4.0;
    int g = static_cast<int>(4.0 * e);
    // At e = 1, g would be 4 and read past v, so it is capped at 3.
    if (g > 3)
        g = 3;
    double sum = 0.0;
    for (int i = 0; i < g; ++i)
        sum += 0.25 * (v[i] - r);
    sum += (e - 0.25 * g) * (v[g] - r);
    return 0.35 * sum;
}

double TravelExtra(const WarpedPhase& w, int waveform)
{
    const double e = w.e;
    switch (waveform) {
    case kWaveTriangle:
        // The slope is 4e - 1 in the first half and 3 - 4e in the second, scaled by 0.75. Both
        // halves meet at 0 when e = 0.5.
        return e < 0.5 ? kTravelDepth * (2.0 * e * e - e) : kTravelDepth * (3.0 * e - 2.0 * e * e - 1.0);
    case kWaveSawUp:
        return kTravelDepth * (e * e - e);
    case kWaveSawDown:
        return kTravelDepth * (e - e * e);
    case kWaveSquare:
        // Runs at speed 1.75 while the square is high and 0.25 while it is low.
        return e < 0.5 ? kTravelDepth * e : kTravelDepth * (1.0 - e);
    case kWaveRandomHold:
        return RandomHoldTravel(w.cycle, e);
    case kWaveSmoothRandom: {
        SignalPair s, c;
        SinCosPair(SignalPair{kFourPi * e, kTwoPi * e}, s, c);
        // Two raised-cosine bumps with per-cycle hashed heights, each 0 at the cycle ends.
        return 0.2 * HashToSigned(w.cycle + 23) * (1.0 - c[0]) / kFourPi +
               0.25 * HashToSigned(w.cycle) * (1.0 - c[1]) / kTwoPi;
    }
    default:
        return SineTravelExtra(Cos(kTwoPi * e));
    }
}

[[gnu::always_inline]] inline double ValueAt(const WarpedPhase& w, int waveform)
{
    const double e = w.e;
    switch (waveform) {
    case kWaveTriangle:
        return 1.0 - 4.0 * std::abs(e - 0.5);
    case kWaveSawUp:
        return 2.0 * e - 1.0;
    case kWaveSawDown:
        return 1.0 - 2.0 * e;
    case kWaveSquare:
        return e < 0.5 ? 1.0 : -1.0;
    case kWaveRandomHold:
        return HashToSigned(w.cycle);
    case kWaveSmoothRandom: {
        const double s = SmoothStep(e);
        // Blends from this cycle's hash to the next cycle's, so consecutive cycles join without a
        // jump.
        return HashToSigned(w.cycle) * (1.0 - s) + HashToSigned(w.cycle + 1) * s;
    }
    default:
        return Sin(kTwoPi * e);
    }
}

double TravelAt(const WarpedPhase& w, int waveform)
{
    return w.cycleFloor + w.e + TravelExtra(w, waveform);
}

} // namespace

double LfoValue(double phaseCycles, int waveform, double skew)
{
    return ValueAt(WarpPhase(phaseCycles, skew), waveform);
}

double BarberpoleTravel(double phaseCycles, int waveform, double skew)
{
    return TravelAt(WarpPhase(phaseCycles, skew), waveform);
}

namespace {

// SineLfoAngles four phases at a time, lane by lane the same operations (the
// unskewed shortcut and the halves of WarpFraction become selects).
__attribute__((target("avx2"))) void SineLfoAnglesInQuads(const double* phaseCycles, double* angles, int count,
                                                         double skew)
{
    typedef double Quad __attribute__((vector_size(32)));
    const double pivot = 0.5 + 0.0045 * skew;
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        Quad phase;
        std::memcpy(&phase, phaseCycles + i, sizeof phase);
        Quad frac = phase - (Quad)_mm256_floor_pd((__m256d)phase);
        // As in CycleFraction, a NaN fraction fails the test and becomes 0.
        frac = frac >= Quad{} ? frac : Quad{};
        const Quad below = frac * 0.5 / pivot;
        const Quad above = 0.5 + (frac - pivot) * 0.5 / (1.0 - pivot);
        Quad e = frac < pivot ? below : above;
        // WarpFraction's exact unskewed shortcut, applied lane by lane.
        if (pivot == 0.5)
            e = (frac >= 0x1p-1021) | (frac == Quad{}) ? frac : e;
        const Quad angle = e * kTwoPi;
        std::memcpy(angles + i, &angle, sizeof angle);
    }
    // count is even, so 0 or 2 phases remain after the quads.
    for (; i < count; i += 2) {
        const SignalPair angle = SineLfoAngles(phaseCycles + i, skew);
        std::memcpy(angles + i, &angle, sizeof angle);
    }
}

} // namespace

void SineLfoAnglesOf(const double* phaseCycles, double* angles, int count, double skew, int lanes)
{
    if (lanes >= 4) {
        SineLfoAnglesInQuads(phaseCycles, angles, count, skew);
        return;
    }
    for (int i = 0; i < count; i += 2) {
        const SignalPair angle = SineLfoAngles(phaseCycles + i, skew);
        std::memcpy(angles + i, &angle, sizeof angle);
    }
}

void EvaluateShapedLfoPair(const double phaseCycles[2], int waveform, double skew, LfoPoint points[2])
{
    const SignalPair values{ValueAt(WarpPhase(phaseCycles[0], skew), waveform),
                            ValueAt(WarpPhase(phaseCycles[1], skew), waveform)};
    SetLfoPoints(phaseCycles, skew, values, points);
}

void LfoTravel(const LfoPoint points[2], int waveform, double travel[2])
{
    if (!PlaysSine(waveform)) {
        for (int ch = 0; ch < 2; ++ch)
            travel[ch] = BarberpoleTravel(points[ch].phaseCycles, waveform, points[ch].skew);
        return;
    }
    // Both channels' cosines in one call; each lane's is Cos's own.
    const WarpedPhase w[2] = {WarpPhase(points[0].phaseCycles, points[0].skew),
                              WarpPhase(points[1].phaseCycles, points[1].skew)};
    const SignalPair cosine = CosPair(SignalPair{w[0].e, w[1].e} * kTwoPi);
    for (int ch = 0; ch < 2; ++ch)
        travel[ch] = w[ch].cycleFloor + w[ch].e + SineTravelExtra(cosine[ch]);
}

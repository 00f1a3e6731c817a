// Measuring allpass stages and sections from their outputs: impulse responses,
// frequency responses and centre frequencies found by bisection.
#pragma once

#include "engine/allpass_stage.h"
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

// Impulse response of a copy of the element with cleared memory, run until it has
// decayed below 1e-15 for a while (at most 2^21 samples).
template <typename Element, typename Step>
std::vector<double> ImpulseResponse(Element element, Step step)
{
    std::vector<double> h;
    int quiet = 0;
    for (int n = 0; n < (1 << 21) && quiet < 64; ++n) {
        const double y = step(element, n == 0 ? 1.0 : 0.0);
        h.push_back(y);
        quiet = std::fabs(y) < 1e-15 ? quiet + 1 : 0;
    }
    return h;
}

inline std::vector<double> StageImpulseResponse(LatticeState lattice)
{
    lattice.state = 0.0;
    return ImpulseResponse(lattice, [](LatticeState& l, double x) { return LatticeStep(l, x); });
}

inline std::vector<double> SectionImpulseResponse(SecondOrderSection section)
{
    section.inner.state = 0.0;
    section.outerState = 0.0;
    return ImpulseResponse(section, [](SecondOrderSection& s, double x) { return SectionStep(s, x); });
}

inline std::complex<double> ResponseAt(const std::vector<double>& h, double hz, double rate)
{
    const double w = 2.0 * std::numbers::pi * hz / rate;
    std::complex<double> sum = 0.0;
    for (size_t n = 0; n < h.size(); ++n)
        sum += h[n] * std::polar(1.0, -w * static_cast<double>(n));
    return sum;
}

// The frequency (Hz) where below is true under it and false above it, to a
// relative precision of about 1e-10.
template <typename Below>
double Bisect(double rate, Below below)
{
    double lo = 1.0;
    double hi = 0.4999 * rate;
    for (int i = 0; i < 200 && hi - lo > 1e-10 * lo; ++i) {
        const double mid = std::sqrt(lo * hi);
        (below(mid) ? lo : hi) = mid;
    }
    return std::sqrt(lo * hi);
}

// A first-order allpass turns the phase by -90 degrees at its centre: the real
// part of its response changes sign there.
inline double MeasuredStageCentre(const LatticeState& stage, double rate)
{
    const std::vector<double> h = StageImpulseResponse(stage);
    return Bisect(rate, [&](double hz) { return ResponseAt(h, hz, rate).real() > 0.0; });
}

// A second-order allpass turns the phase by -180 degrees at its centre: the
// imaginary part of its response changes sign there.
inline double MeasuredSectionCentre(const SecondOrderSection& section, double rate)
{
    const std::vector<double> h = SectionImpulseResponse(section);
    return Bisect(rate, [&](double hz) { return ResponseAt(h, hz, rate).imag() < 0.0; });
}

// The accuracy figures of our functions and the C library's, gathered against a
// reference of higher precision and reported as benchmark counters.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

struct AccuracyTally {
    double worst = 0.0;         // largest error of ours, in ulps
    double worstLibrary = 0.0;  // the library's
    long off = 0;               // results of ours off the correctly rounded value
    long offLibrary = 0;
    long count = 0;

    // Ours and the library's result for one argument, against its exact value in a
    // wider type (long double or __float128).
    template <class Exact>
    void Add(Exact exact, double ours, double library)
    {
        const double rounded = static_cast<double>(exact);
        const double magnitude = std::fabs(rounded);
        const double ulp = std::nextafter(magnitude, INFINITY) - magnitude;
        const auto ulps = [&](double value) {
            const Exact error = Exact(value) - exact;
            return static_cast<double>(error < 0 ? -error : error) / ulp;
        };
        worst = std::max(worst, ulps(ours));
        worstLibrary = std::max(worstLibrary, ulps(library));
        off += ours != rounded;
        offLibrary += library != rounded;
        ++count;
    }

    void Report(benchmark::State& state) const
    {
        const double percent = 100.0 / static_cast<double>(count);
        state.counters["max_ulp"] = worst;
        state.counters["off_pct"] = static_cast<double>(off) * percent;
        state.counters["lib_max_ulp"] = worstLibrary;
        state.counters["lib_off_pct"] = static_cast<double>(offLibrary) * percent;
    }
};

// The accuracy figures of our functions and the C library's, gathered against a
// reference of higher precision and reported as benchmark counters.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>

struct AccuracyTally {
    double worst = 0.0;         // largest error of ours, in ulps
    double worstLibrary = 0.0;  // the library's
    long off = 0;               // results of ours off the correctly rounded value
    long offLibrary = 0;
    long count = 0;

    void Add(double oursUlps, double libraryUlps, bool oursOff, bool libraryOff)
    {
        worst = std::max(worst, oursUlps);
        worstLibrary = std::max(worstLibrary, libraryUlps);
        off += oursOff;
        offLibrary += libraryOff;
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

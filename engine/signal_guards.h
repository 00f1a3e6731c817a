// Guards that keep filter memories and loop signals finite and free of denormals.
// Pure helpers; any thread.
#pragma once

#include <cmath>
#include <limits>

// Memories this small are inaudible and would otherwise decay into denormals.
inline constexpr double kFlushThreshold = 1e-25;

// Loop and audio signals inside the engine never leave +-64.
inline constexpr double kSignalLimit = 64.0;

// 0 for a non-finite value or one of magnitude at most 1e-25; the value otherwise.
inline double FlushTiny(double v)
{
    // NaN fails both comparisons.
    const double magnitude = std::fabs(v);
    return magnitude > kFlushThreshold && magnitude < std::numeric_limits<double>::infinity() ? v : 0.0;
}

// 0 for a non-finite value; the value clamped to +-64 otherwise.
inline double GuardSignal(double v)
{
    if (!std::isfinite(v))
        return 0.0;
    return v > kSignalLimit ? kSignalLimit : (v < -kSignalLimit ? -kSignalLimit : v);
}

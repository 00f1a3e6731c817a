// Milliseconds on the steady clock, for animations, caret blinks and timings.
// Any thread.
#pragma once

#include <chrono>

namespace ikit::igfx {

inline double SteadyClockMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace ikit::igfx

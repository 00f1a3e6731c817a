// The engine's input and output guard. Pure; any thread.
#pragma once

#include "engine/signal_guards.h"

// 0 for a non-finite sample, otherwise the sample limited to +-64.
inline float ClampSample(float x)
{
    return static_cast<float>(GuardSignal(x));
}

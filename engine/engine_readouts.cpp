#include "engine/engine_state.h"

EngineMeters GetEngineMeters(const PhaserEngine* engine)
{
    if (engine == nullptr)
        return EngineMeters{};
    return EngineMeters{engine->meters[kMeterInput].load(), engine->meters[kMeterWet].load(),
                        engine->meters[kMeterOutput].load(), engine->meters[kMeterDuck].load()};
}

SweepSnapshot GetSweepSnapshot(PhaserEngine* engine)
{
    if (engine == nullptr)
        return SweepSnapshot{};
    // A write takes microseconds and comes about 60 times a second, so a few
    // retries nearly always succeed; if not, the last whole copy stands in.
    constexpr int kAttempts = 16;
    SweepSnapshot copy;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (TryReadSweep(engine->sweep, copy)) {
            engine->lastGoodSweep = copy;
            break;
        }
    }
    return engine->lastGoodSweep;
}

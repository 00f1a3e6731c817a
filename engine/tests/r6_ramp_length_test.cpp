// Ramp lengths to the tick, for linear and log-domain parameters alike: one tick
// short of the length a glide is still under way, at the length it has landed.
#include "engine/engine_state.h"
#include "engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(R6RampLength, GlidesLandOnTheirLastTickExactly)
{
    struct Case { int index; float target; };
    const Case cases[] = {{kMix, 100.0f}, {kCenter, 2000.0f}, {kQ, 0.25f}, {kHighCut, 1000.0f}, {kPan, -100.0f}};
    for (double fs : {48000.0, 44100.0}) {
        const int length = static_cast<int>(0.02 * fs);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << kParamNames[c.index] << " at " << fs);
            PhaserEngineHandle engine = PreparedEngine(Defaults(), fs);
            ParamSet p = Defaults();
            p[c.index] = c.target;
            SetEngineParams(engine.get(), p.data());
            // What the engine lands on: the target itself, or the exponential of its
            // single-precision logarithm for a log-scaled parameter.
            const double landing = IsLogScaledParam(c.index)
                                       ? std::exp(static_cast<double>(std::log(c.target)))
                                       : static_cast<double>(c.target);
            for (int i = 0; i < length - 1; ++i)
                AdvanceParamRamps(*engine);
            EXPECT_NE(engine->smoothed[c.index], landing);
            EXPECT_GT(std::fabs(engine->smoothed[c.index] - landing), 1e-9 * std::fabs(landing));
            AdvanceParamRamps(*engine);
            EXPECT_EQ(engine->smoothed[c.index], landing);
        }
    }
}

TEST(R6RampLength, SwitchRampsTakeFortyMillisecondsAtAnyRate)
{
    for (double fs : {48000.0, 44100.0, 8000.0}) {
        SCOPED_TRACE(fs);
        const int length = static_cast<int>(0.04 * fs);
        PhaserEngineHandle engine = PreparedEngine(Defaults(), fs);
        ParamSet p = Defaults();
        p[kBypass] = 1.0f;
        p[kWetSolo] = 1.0f;
        SetEngineParams(engine.get(), p.data());
        for (int i = 0; i < length - 1; ++i) {
            AdvanceRamp(engine->bypassRamp);
            AdvanceRamp(engine->wetSoloRamp);
        }
        EXPECT_LT(engine->bypassRamp.current, 1.0);
        EXPECT_NEAR(engine->wetSoloRamp.current, 1.0 - 1.0 / length, 1e-12);
        AdvanceRamp(engine->bypassRamp);
        AdvanceRamp(engine->wetSoloRamp);
        EXPECT_EQ(engine->bypassRamp.current, 1.0);
        EXPECT_EQ(engine->wetSoloRamp.current, 1.0);
    }
}

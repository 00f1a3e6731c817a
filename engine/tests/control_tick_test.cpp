/*
 * Tests the engine's control-rate behaviour: the LFO rate under tempo sync, Hold freezing and
 * resuming the phase, Direction reversing it, the crossfade between networks on a structure
 * change, and keeping the Barberpole travel current. Each test builds an engine with
 * PreparedEngine, changes parameters through SetEngineParams and advances it with Feed. It then
 * reads state fields such as lfoCycles, networks.fadeRemaining and barberPosition directly. A
 * parameter change only shows after samples have been fed, so each check comes after the Feed that
 * should have carried it.
 */
#include "engine/engine_state.h"
#include "engine_fixture.h"

#include <gtest/gtest.h>

namespace {

// Only the state the samples advance matters, so the output is dropped; the fixed seed keeps every
// run repeatable.
void Feed(PhaserEngine* engine, int frames)
{
    Render(engine, Noise(frames, 21), 256);
}

}  // namespace

TEST(ControlTick, TempoSyncFollowsTheHostTempoAndTimeSignature)
{
    // cyclesPerSecond is the expected lfoCycles after one second of audio. At 120 BPM a beat lasts
    // 0.5 s, so 2 bars of 4/4 (8 beats) span 4 s, which is 0.25 cycle per second.
    struct Case { int division; int numerator; int denominator; double cyclesPerSecond; };
    const Case cases[] = {
        {4, 4, 4, 2.0},          // "1/4" at 120 BPM
        {11, 6, 8, 1.0 / 3.0},   // "2 bars" of 6/8: 6 beats
        {11, 4, 4, 0.25},        // "2 bars" of 4/4
    };
    for (const Case& c : cases) {
        ParamSet p = Defaults();
        p[kTempoSync] = 1;
        p[kNoteDivision] = static_cast<float>(c.division);
        PhaserEngineHandle engine = PreparedEngine(p);
        SetTempo(engine.get(), 120.0);
        SetTimeSignature(engine.get(), c.numerator, c.denominator);
        // 48000 frames are one second at the prepared rate of 48 kHz.
        Feed(engine.get(), 48000);
        EXPECT_NEAR(engine->lfoCycles, c.cyclesPerSecond, 1e-9) << kNoteDivisionTexts[c.division];
    }
}

TEST(ControlTick, HoldStopsThePhaseWithin40MillisecondsAndResumesFromIt)
{
    ParamSet p = Defaults();
    p[kRate] = 5.0f;
    PhaserEngineHandle engine = PreparedEngine(p);
    Feed(engine.get(), 1000);
    p[kModulationHold] = 1;
    SetEngineParams(engine.get(), p.data());
    // 1920 samples are the 40 ms Hold is allowed to take at 48 kHz; after that the phase must not
    // move at all.
    Feed(engine.get(), 1920);
    const double held = engine->lfoCycles;
    Feed(engine.get(), 5000);
    EXPECT_EQ(engine->lfoCycles, held);
    p[kModulationHold] = 0;
    SetEngineParams(engine.get(), p.data());
    Feed(engine.get(), 1);
    EXPECT_GT(engine->lfoCycles, held);
    // At 5 Hz one full-speed sample advances 5 / 48000 cycle, so a single resumed sample must move
    // less than that.
    EXPECT_LT(engine->lfoCycles, held + 5.0 / 48000.0);  // glides back in, no jump
}

TEST(ControlTick, DirectionRunsThePhaseBackwards)
{
    ParamSet p = Defaults();
    p[kRate] = 2.0f;
    p[kDirection] = 1;
    PhaserEngineHandle engine = PreparedEngine(p);
    // 2 Hz over 24000 samples (0.5 s) is one whole cycle, run backwards to -1.
    Feed(engine.get(), 24000);
    EXPECT_NEAR(engine->lfoCycles, -1.0, 1e-9);
}

TEST(ControlTick, AStructureChangeCrossfadesOver40Milliseconds)
{
    PhaserEngineHandle engine = PreparedEngine(Defaults());
    Feed(engine.get(), 100);
    ParamSet p = Defaults();
    p[kPhaserType] = kPhaserResonant;
    SetEngineParams(engine.get(), p.data());
    Feed(engine.get(), 1000);
    // The switch arrived at sample 100, so 1000 samples later a 1920-sample fade has 920 left.
    EXPECT_EQ(engine->networks.fadeRemaining, 920);
    p[kRouting] = kRoutingMidSide;  // waits for the running crossfade
    SetEngineParams(engine.get(), p.data());
    Feed(engine.get(), 920);
    EXPECT_EQ(engine->networks.fadeRemaining, 0);
    Feed(engine.get(), 1);
    // The waiting routing change starts its own 1920-sample fade on the first sample after the
    // last one ends, leaving 1919.
    EXPECT_EQ(engine->networks.fadeRemaining, 1919);
    EXPECT_EQ(engine->networks.cores[engine->networks.activeCore].routing, kRoutingMidSide);
    EXPECT_EQ(GetSweepSnapshot(engine.get()).count, 2);
}

// Only Barberpole networks read the travel, so it is worked out only for them: a
// switch to Barberpole must find it fresh at the update the switch brings, and the
// crossfade back must keep it fresh while the Barberpole network fades out.
TEST(ControlTick, BarberpoleTravelIsFreshWheneverABarberpoleNetworkIsUpdated)
{
    ParamSet p = Defaults();
    p[kRate] = 3.0f;
    PhaserEngineHandle engine = PreparedEngine(p);
    Feed(engine.get(), 1000);
    const auto expectFresh = [&](const char* when) {
        for (int ch = 0; ch < 2; ++ch) {
            // EXPECT_EQ demands the exact value BarberpoleTravel gives for the channel's current
            // LFO point and skew, so barberPosition must be recomputed at that update.
            const LfoPoint& point = engine->lfoPoints[ch];
            EXPECT_EQ(engine->barberPosition[ch], BarberpoleTravel(point.phaseCycles, kWaveSine, point.skew))
                << when << ", channel " << ch;
        }
    };
    // Sample 1000 brings the switch and its update; every 16th sample updates.
    p[kPhaserType] = kPhaserBarberpole;
    SetEngineParams(engine.get(), p.data());
    // Feed(1) processes sample 1000, and Feed(8) then reaches sample 1008, the next multiple of
    // 16.
    Feed(engine.get(), 1);
    expectFresh("at the switch");
    Feed(engine.get(), 8);
    expectFresh("at the next update");
    Feed(engine.get(), 2000);
    expectFresh("after the crossfade");
    p[kPhaserType] = kPhaserJfetSweep;
    SetEngineParams(engine.get(), p.data());
    Feed(engine.get(), 1);
    expectFresh("at the switch back");
    // The switch back landed on sample 3009; 15 more samples reach 3024, a regular update well
    // inside the 1920-sample fade.
    Feed(engine.get(), 15);
    expectFresh("while Barberpole fades out");
}

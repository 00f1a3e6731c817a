#include "engine_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

// The editor polls meters and snapshots while the audio thread runs; the
// sanitizer builds check there is no data race, and a torn snapshot would show
// as entries missing below its count.
TEST(EngineThreads, EditorReadsWhileAudioProcesses)
{
    PhaserEngineHandle engine = PreparedEngine(Defaults(), 8000.0);  // a snapshot every 133 samples
    std::atomic<bool> done{false};
    std::thread editor([&] {
        int reads = 0;
        while (!done.load() || reads < 100) {
            const EngineMeters m = GetEngineMeters(engine.get());
            EXPECT_TRUE(m.inputPeak >= 0.0f && m.outputPeak >= 0.0f && m.duckAmount <= 1.0f);
            const SweepSnapshot s = GetSweepSnapshot(engine.get());
            EXPECT_GE(s.count, 1);
            EXPECT_LE(s.count, kMaxSweepEntries);
            for (int i = 0; i < s.count; ++i)
                EXPECT_GT(s.leftHz[i], 0.0f) << "torn snapshot";
            for (int i = s.count; i < kMaxSweepEntries; ++i)
                EXPECT_EQ(s.leftHz[i], 0.0f);
            ++reads;
        }
    });
    ParamSet p = Defaults();
    p[kRate] = 20.0f;
    p[kDucking] = 50.0f;
    const Stereo in = Noise(64, 11);
    for (int block = 0; block < 2000; ++block) {
        if (block % 50 == 0) {  // alternate 4 and 48 entries
            const bool dual = p[kPhaserType] != 0.0f;
            p[kPhaserType] = dual ? kPhaserJfetSweep : kPhaserDualBank;
            p[kStages] = dual ? 1.0f : 8.0f;
            SetEngineParams(engine.get(), p.data());
        }
        Render(engine.get(), in, 64);
    }
    done.store(true);
    editor.join();
}

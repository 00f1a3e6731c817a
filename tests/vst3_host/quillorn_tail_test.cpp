// The tail QUILLORN reports against the one it really has: after the reported
// number of silent samples the output must have died away below 1e-7, for
// every factory preset and for settings that ring as long as the controls
// allow. The figures are printed for comparison across changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "host_test/module_fixture.h"
#include "plugin/factory_presets.h"
#include "tests/vst3_host/quillorn_host.h"

namespace quillorn_host {
namespace {

using QuillornTailTest = host::ModuleFixture;

constexpr double kAudible = 1e-7;
constexpr double kSampleRate = 48000;

struct Setting {
    std::string name;
    std::vector<float> values;
};

std::vector<Setting> Settings()
{
    std::vector<Setting> settings;
    for (const FactoryPreset& preset : FactoryPresets())
        settings.push_back({preset.name, {preset.values, preset.values + kNumParams}});
    std::vector<float> lows(kParamMins, kParamMins + kNumParams), highs(kParamMaxs, kParamMaxs + kNumParams);
    highs[kBypass] = highs[kWetSolo] = 0;  // both would hide the wet path
    settings.push_back({"all minimums", lows});
    settings.push_back({"all maximums", highs});
    const char* families[] = {"JFET", "OTA", "Optical", "Dual Bank", "Resonant", "Barberpole"};
    for (int family = 0; family < kNumPhaserTypes; ++family) {
        for (float feedback : {95.0f, -95.0f}) {
            std::vector<float> v = Defaults();
            v[kPhaserType] = static_cast<float>(family);
            v[kStages] = kParamMaxs[kStages];
            v[kCenter] = kParamMins[kCenter];
            v[kDepth] = 100;
            v[kSweepRange] = kParamMaxs[kSweepRange];
            v[kStageSpread] = kParamMaxs[kStageSpread];
            v[kBankOffset] = kParamMaxs[kBankOffset];
            v[kFeedback] = feedback;
            v[kQ] = kParamMaxs[kQ];
            v[kMix] = 100;
            v[kInputTrim] = kParamMaxs[kInputTrim];
            v[kOutputTrim] = kParamMaxs[kOutputTrim];
            v[kDrive] = kParamMaxs[kDrive];
            v[kHighCut] = kParamMaxs[kHighCut];
            settings.push_back(
                {std::string(families[family]) + " ringing low, feedback " + std::to_string(int(feedback)), v});
        }
    }
    return settings;
}

// Frames of silent input until the output stays below kAudible, counted from
// the first silent frame: it has died away once a quiet stretch of kQuietFrames
// follows. -1 when it is still audible after `limit` frames.
int64 MeasureDecay(HostedPlugin& plugin, int64 limit)
{
    constexpr int64 kQuietFrames = 24000;
    constexpr size_t kChunk = 4800;
    plugin.render(Noise(static_cast<size_t>(kSampleRate / 2), 0.9f), {kMaxBlock});
    const Stereo silence = Silence(kChunk);
    int64 lastAudible = -1;
    for (int64 done = 0; done < limit + kQuietFrames; done += static_cast<int64>(kChunk)) {
        const Stereo out = plugin.render(silence, {kMaxBlock}).output;
        for (size_t i = 0; i < kChunk; ++i)
            if (std::fabs(out.left[i]) >= kAudible || std::fabs(out.right[i]) >= kAudible)
                lastAudible = done + static_cast<int64>(i);
        if (done + static_cast<int64>(kChunk) - (lastAudible + 1) >= kQuietFrames) return lastAudible + 1;
    }
    return -1;
}

TEST_F(QuillornTailTest, OutputDiesAwayWithinTheReportedTailForEveryPresetAndRingingExtreme)
{
    std::printf("%-40s %12s %12s\n", "setting (48 kHz)", "tail", "decay");
    std::string tooShort;
    for (const Setting& setting : Settings()) {
        auto plugin = MakePlugin(factory.get(), StateBytes(setting.values.data()));
        ASSERT_TRUE(plugin) << setting.name;
        ASSERT_TRUE(plugin->start(kSampleRate, kSample32, kMaxBlock));
        const int64 tail = plugin->processor()->getTailSamples();
        const int64 decay = MeasureDecay(*plugin, 2 * tail);
        std::printf("%-40s %12lld %12lld\n", setting.name.c_str(), static_cast<long long>(tail),
                    static_cast<long long>(decay));
        std::fflush(stdout);
        if (decay < 0 || decay > tail) tooShort += "\n  " + setting.name;
    }
    EXPECT_TRUE(tooShort.empty()) << "still audible after the reported tail:" << tooShort;
}

// The estimate at the defaults is 10946.05 samples, rounded up.
TEST_F(QuillornTailTest, DefaultTailAt48kHzIs10947Samples)
{
    auto plugin = MakePlugin(factory.get());
    ASSERT_TRUE(plugin);
    ASSERT_TRUE(plugin->start(kSampleRate, kSample32, kMaxBlock));
    EXPECT_EQ(plugin->processor()->getTailSamples(), 10947u);
}

}  // namespace
}  // namespace quillorn_host

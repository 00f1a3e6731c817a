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
            settings.push_back({std::string(families[family]) + " ringing low, feedback " + std::to_string(int(feedback)), v});
        }
    }
    return settings;
}

// Frames of silent input until the output stays below kAudible, counted from
// the first silent frame; -1 when it is still above at the end.
int64 MeasureDecay(HostedPlugin& plugin, int64 tail)
{
    plugin.render(Noise(static_cast<size_t>(kSampleRate / 2), 0.9f), {kMaxBlock});
    const size_t window = static_cast<size_t>(tail) + static_cast<size_t>(kSampleRate / 4);
    const Stereo out = plugin.render(Silence(window), {kMaxBlock}).output;
    int64 lastAudible = -1;
    for (size_t i = 0; i < window; ++i)
        if (std::fabs(out.left[i]) >= kAudible || std::fabs(out.right[i]) >= kAudible) lastAudible = static_cast<int64>(i);
    return lastAudible + 1 >= static_cast<int64>(window) ? -1 : lastAudible + 1;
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
        const int64 decay = MeasureDecay(*plugin, tail);
        std::printf("%-40s %12lld %12lld\n", setting.name.c_str(), static_cast<long long>(tail),
                    static_cast<long long>(decay));
        if (decay < 0 || decay > tail) tooShort += "\n  " + setting.name;
    }
    std::fflush(stdout);
    EXPECT_TRUE(tooShort.empty()) << "still audible after the reported tail:" << tooShort;
}

TEST_F(QuillornTailTest, DefaultTailAt48kHzIs10946Samples)
{
    auto plugin = MakePlugin(factory.get());
    ASSERT_TRUE(plugin);
    ASSERT_TRUE(plugin->start(kSampleRate, kSample32, kMaxBlock));
    EXPECT_EQ(plugin->processor()->getTailSamples(), 10946u);
}

}  // namespace
}  // namespace quillorn_host

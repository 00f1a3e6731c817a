// What the end-to-end host tests know of QUILLORN from outside, and the small
// helpers they share: its class id, test signals, state streams built from
// parameter values, and a plug-in brought up the way a host brings it up.
// Thread: the test's main thread.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "host_test/hosted_plugin.h"
#include "plugin/parameter_table.h"
#include "plugin/quillorn_state.h"

namespace quillorn_host {

using namespace vst3;
using host::HostedPlugin;
using host::Stereo;
namespace doubles = vst3::testing;

// The class id's 16 bytes as a Windows host sees them: 'VELD' 'RANI' 'Vdrx' 'Qlrn'
// in the GUID order.
inline constexpr char kClassIdBytes[17] = "DLEVARINVdrxQlrn";
inline constexpr uint32 kBypassId = 0x10000;
inline constexpr uint32 kLatency = 61;
inline constexpr int32 kMaxBlock = 512;

inline const char* ClassId()
{
    return kClassIdBytes;
}

// Noise whose samples are floats, so 32- and 64-bit roads carry the same values.
inline Stereo Noise(size_t frames, float level = 0.5f, unsigned seed = 7)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> uniform(-level, level);
    Stereo s = Stereo::sized(frames);
    for (size_t i = 0; i < frames; ++i) {
        s.left[i] = uniform(random);
        s.right[i] = uniform(random);
    }
    return s;
}

inline Stereo Silence(size_t frames)
{
    return Stereo::sized(frames);
}

inline std::vector<uint8> StateBytes(const float values[kNumParams], bool hostBypass = false)
{
    const QuillornState state = MakeQuillornState(values, values, 0, false);
    const StateStreamBytes bytes = EncodeStateStream(state, hostBypass);
    return {bytes.begin(), bytes.end()};
}

inline std::vector<float> Defaults()
{
    return {kParamDefaults, kParamDefaults + kNumParams};
}

inline bool AllFinite(const Stereo& s)
{
    for (size_t i = 0; i < s.frames(); ++i)
        if (!std::isfinite(s.left[i]) || !std::isfinite(s.right[i])) return false;
    return true;
}

// Created, initialised and, when given a state, restored from it.
inline std::unique_ptr<HostedPlugin> MakePlugin(IPluginFactory* factory, const std::vector<uint8>& state = {})
{
    auto plugin = std::make_unique<HostedPlugin>(factory, ClassId());
    if (!plugin->valid() || plugin->initialize() != kResultOk) return nullptr;
    if (!state.empty() && plugin->loadState(state) != kResultOk) return nullptr;
    return plugin;
}

}  // namespace quillorn_host

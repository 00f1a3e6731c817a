// Helpers for driving the whole engine in tests: parameter sets, signals and
// block-wise rendering through ProcessEngine.
#pragma once

#include "engine/phaser_engine.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

using ParamSet = std::array<float, kNumParams>;

inline ParamSet Defaults()
{
    ParamSet p{};
    std::copy(kParamDefaults, kParamDefaults + kNumParams, p.begin());
    return p;
}

// An engine whose parameters are in place before the rate, so nothing glides.
inline PhaserEngineHandle PreparedEngine(const ParamSet& params, double fs = 48000.0, int channels = 2)
{
    PhaserEngineHandle engine;
    CreatePhaserEngine(engine);
    SetEngineParams(engine.get(), params.data());
    SetSampleRate(engine.get(), fs, channels);
    return engine;
}

struct Stereo {
    std::vector<float> left;
    std::vector<float> right;
};

inline Stereo Noise(int frames, uint32_t seed, float amplitude = 0.5f)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> dist(-amplitude, amplitude);
    Stereo s{std::vector<float>(frames), std::vector<float>(frames)};
    for (int i = 0; i < frames; ++i) {
        s.left[i] = dist(rng);
        s.right[i] = dist(rng);
    }
    return s;
}

// Renders the whole input in blocks of blockFrames (the last one may be shorter).
inline Stereo Render(PhaserEngine* engine, const Stereo& in, int blockFrames, bool hostBypass = false)
{
    const int frames = static_cast<int>(in.left.size());
    Stereo out{std::vector<float>(frames), std::vector<float>(frames)};
    for (int start = 0; start < frames; start += blockFrames) {
        const int n = std::min(blockFrames, frames - start);
        const float* inputs[2] = {in.left.data() + start, in.right.data() + start};
        float* outputs[2] = {out.left.data() + start, out.right.data() + start};
        ProcessEngine(engine, inputs, outputs, n, hostBypass);
    }
    return out;
}

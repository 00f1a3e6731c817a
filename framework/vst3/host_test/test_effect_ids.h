// What the host tests know of the test modules.
#pragma once

#include "abi/types.h"

inline constexpr vst3::Fuid kTestEffectClassId = vst3::Fuid::fromWords(0x54657374, 0x45666663, 0x74000000, 0x00000001);
inline constexpr vst3::uint32 kTestGainId = 0;
inline constexpr vst3::uint32 kTestBypassId = 0x10000;
inline constexpr int kTestLatency = 5;
inline constexpr int kTestStateSize = 12;

// The wrapper's test plug-in as a module: a gain (parameter 0, 1.0 at 0.5) with latency 3.
inline constexpr vst3::Fuid kWrapperPluginClassId =
    vst3::Fuid::fromWords(0x57725473, 0x4D6F6475, 0x6C650000, 0x00000002);
inline constexpr int kWrapperLatency = 3;

// A plug-in whose editor is one pure red control at (20, 20, 120, 70) on the
// real window layer, and which takes the space key.
inline constexpr vst3::Fuid kViewPluginClassId = vst3::Fuid::fromWords(0x57725473, 0x56696577, 0x00000000, 0x00000003);
inline constexpr int kRedPixels = 100 * 50;

// What the host tests know of the test effect module.
#pragma once

#include "abi/types.h"

inline constexpr vst3::Fuid kTestEffectClassId = vst3::Fuid::fromWords(0x54657374, 0x45666663, 0x74000000, 0x00000001);
inline constexpr vst3::uint32 kTestGainId = 0;
inline constexpr vst3::uint32 kTestBypassId = 0x10000;
inline constexpr int kTestLatency = 5;
inline constexpr int kTestStateSize = 12;

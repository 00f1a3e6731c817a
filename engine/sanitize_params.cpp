#include "engine/phaser_engine.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace {

// Reads the exponent bits so the test survives any floating-point optimisation.
bool IsNonFinite(float v)
{
    constexpr uint32_t kExponentMask = 0x7f800000u;
    return (std::bit_cast<uint32_t>(v) & kExponentMask) == kExponentMask;
}

}  // namespace

std::array<float, kNumParams> SanitizeParams(const float values[kNumParams])
{
    std::array<float, kNumParams> out{};
    for (int i = 0; i < kNumParams; ++i) {
        float v = (values == nullptr || IsNonFinite(values[i])) ? kParamDefaults[i] : values[i];
        v = std::clamp(v, kParamMins[i], kParamMaxs[i]);
        if (IsDiscreteParam(i))
            v = std::round(v);  // halves away from zero
        out[i] = v;
    }
    return out;
}

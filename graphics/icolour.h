// A colour of four components, each meant to lie in 0..255 (not clamped).
// Plain value type, any thread.
#pragma once

#include <cstdint>

namespace ikit::igfx {

struct IColour {
    int32_t A = 255;
    int32_t R = 0;
    int32_t G = 0;
    int32_t B = 0;

    constexpr IColour() = default;
    constexpr IColour(int32_t a, int32_t r, int32_t g, int32_t b) : A(a), R(r), G(g), B(b) {}

    bool operator==(const IColour&) const = default;
};

}  // namespace ikit::igfx

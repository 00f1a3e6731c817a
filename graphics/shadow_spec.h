// A drop shadow of an offscreen layer. Plain value type, any thread.
#pragma once

#include "graphics/fill_pattern.h"

namespace ikit::igfx {

struct ShadowSpec {
    FillPattern pattern{kPatternSolid};
    float blurSize = 0.0f;  // editor units
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float opacity = 1.0f;  // clamped to 0..1 where used
    bool keepContent = false;
};

}  // namespace ikit::igfx

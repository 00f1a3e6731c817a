// Blend mode and alpha weight handed to every drawing operation. Plain value
// type, any thread. No blend at all draws as source-over with weight 1.
#pragma once

#include <cstdint>

namespace ikit::igfx {

enum EBlendMode : int32_t {
    kBlendSrcOver = 0,
    kBlendSrcIn = 1,
    kBlendSrcOut = 2,
    kBlendSrcAtop = 3,
    kBlendDstOver = 4,
    kBlendDstIn = 5,
    kBlendDstOut = 6,
    kBlendDstAtop = 7,
    kBlendAdd = 8,
    kBlendXor = 9,
};

struct BlendSpec {
    int32_t mode = kBlendSrcOver;
    float weight = 1.0f;  // multiplies the alpha of every colour drawn with it
};

}  // namespace ikit::igfx

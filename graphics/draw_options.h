// How a path is stroked or filled. Plain value types, any thread.
#pragma once

#include <cstdint>

namespace ikit::igfx {

enum ELineCap : int32_t { kCapButt = 0, kCapRound = 1, kCapSquare = 2 };
enum ELineJoin : int32_t { kJoinMiter = 0, kJoinRound = 1, kJoinBevel = 2 };
enum EFillRule : int32_t { kFillRuleSolid = 0, kFillRuleHole = 1, kFillRuleKeep = 2 };

struct StrokeOptions {
    float miterLimit = 10.0f;
    bool preserve = false;  // keep the current path after stroking
    int32_t cap = kCapButt;
    int32_t join = kJoinMiter;
    // Carried from SVG strokes to the backend, which strokes without it.
    float dash[8] = {};
    float dashOffset = 0.0f;
    int32_t dashCount = 0;
};

struct FillOptions {
    int32_t fillRule = kFillRuleSolid;
    bool preserve = false;  // keep the current path after filling
};

}  // namespace ikit::igfx

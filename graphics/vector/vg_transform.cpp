// 2x3 transforms of the state, and the scissor that follows them.
#include <cmath>
#include <cstring>

#include "graphics/vector/vg_context.h"

namespace ikit::igfx {

// Composes in place so that t is applied first and s after it: the new x coefficient is t0*s0 +
// t1*s2, and so on. The new 0, 2 and 4 entries are held in temporaries because the lines that
// compute 1, 3 and 5 still need the old ones.
void VgTransformMultiply(float* t, const float* s)
{
    const float t0 = t[0] * s[0] + t[1] * s[2];
    const float t2 = t[2] * s[0] + t[3] * s[2];
    const float t4 = t[4] * s[0] + t[5] * s[2] + s[4];
    t[1] = t[0] * s[1] + t[1] * s[3];
    t[3] = t[2] * s[1] + t[3] * s[3];
    t[5] = t[4] * s[1] + t[5] * s[3] + s[5];
    t[0] = t0;
    t[2] = t2;
    t[4] = t4;
}

// Returns 1 with the inverse in out, or 0 with out set to the identity when the determinant is
// within 1e-6 of zero. For example, a uniform scale of 0.0005 gives a determinant of 2.5e-7 and
// counts as singular.
int VgTransformInverse(float* out, const float* t)
{
    // Double precision: the determinant of a small scale loses too much in floats.
    const double t0 = t[0], t1 = t[1], t2 = t[2], t3 = t[3], t4 = t[4], t5 = t[5];
    const double det = t0 * t3 - t2 * t1;
    if (det > -1e-6 && det < 1e-6) {
        std::memcpy(out, kVgIdentity, sizeof(kVgIdentity));
        return 0;
    }
    const double inv = 1.0 / det;
    out[0] = static_cast<float>(t3 * inv);
    out[2] = static_cast<float>(-t2 * inv);
    out[4] = static_cast<float>((t2 * t5 - t3 * t4) * inv);
    out[1] = static_cast<float>(-t1 * inv);
    out[3] = static_cast<float>(t0 * inv);
    out[5] = static_cast<float>((t1 * t4 - t0 * t5) * inv);
    return 1;
}

// The mean of the lengths of the two coefficient pairs (0, 2) and (1, 3). For example, a scale of
// (2, 3) gives (2 + 3) / 2 = 2.5, and a pure rotation gives 1.
float VgAverageScale(const float* t)
{
    const float sx = std::sqrt(t[0] * t[0] + t[2] * t[2]);
    const float sy = std::sqrt(t[1] * t[1] + t[3] * t[3]);
    return (sx + sy) * 0.5f;
}

void VgResetTransform(VgContext* ctx)
{
    std::memcpy(VgCurrentState(ctx)->xform, kVgIdentity, sizeof(kVgIdentity));
}

// The new matrix is applied before the state's transform, so it acts in the current local space,
// as a translate after a scale moves by scaled units.
void VgTransform(VgContext* ctx, float a, float b, float c, float d, float e, float f)
{
    VgState* state = VgCurrentState(ctx);
    float t[6] = {a, b, c, d, e, f};
    VgTransformMultiply(t, state->xform);
    std::memcpy(state->xform, t, sizeof(t));
}

// Replaces any earlier scissor rather than intersecting with it. Negative sizes clamp to 0. The
// rect's centre becomes the origin, carried through the current transform, and the extent holds
// half sizes: x 10, y 20, width 100 and height 40 give centre (60, 40) and extent (50, 20).
void VgScissor(VgContext* ctx, float x, float y, float width, float height)
{
    VgState* state = VgCurrentState(ctx);
    width = width > 0.0f ? width : 0.0f;
    height = height > 0.0f ? height : 0.0f;
    float* xform = state->scissor.xform;
    std::memcpy(xform, kVgIdentity, sizeof(kVgIdentity));
    xform[4] = x + width * 0.5f;
    xform[5] = y + height * 0.5f;
    VgTransformMultiply(xform, state->xform);
    state->scissor.extent[0] = width * 0.5f;
    state->scissor.extent[1] = height * 0.5f;
}

} // namespace ikit::igfx

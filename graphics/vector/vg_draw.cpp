// Fill and stroke: the current path's geometry with the state's paint, handed to
// the back end.
#include "graphics/vector/vg_tessellate.h"

namespace ikit::igfx {
namespace {

// Fill joins are always mitred, with a tight limit so sharp spikes bevel.
constexpr float kFillMiterLimit = 2.4f;
constexpr float kMaxStrokeWidth = 200.0f;

void MultiplyAlpha(VgPaint* paint, float alpha)
{
    paint->innerColor.a *= alpha;
    paint->outerColor.a *= alpha;
}

// Below zero and NaN give lo.
float Clamp(float v, float lo, float hi)
{
    return v > lo ? (v < hi ? v : hi) : lo;
}

// Whether expansion left anything to draw.
bool HasGeometry(const VgPathCache& cache)
{
    for (int i = 0; i < cache.npaths; i++)
        if (cache.paths[i].nfill > 0 || cache.paths[i].nstroke > 0)
            return true;
    return false;
}

float AntiAliasFringe(const VgContext* ctx)
{
    return ctx->backend.edgeAntiAlias != 0 ? ctx->fringeWidth : 0.0f;
}

} // namespace

void VgFill(VgContext* ctx)
{
    const VgState* state = VgCurrentState(ctx);
    VgPaint paint = state->fill;
    VgFlattenPaths(ctx);
    if (VgExpandFill(ctx, AntiAliasFringe(ctx), kVgMiter, kFillMiterLimit) == 0 || !HasGeometry(ctx->cache))
        return;
    MultiplyAlpha(&paint, state->alpha);
    ctx->backend.fill(ctx->backend.userPtr, &paint, state->compositeOperation, &state->scissor, ctx->fringeWidth,
                      ctx->cache.bounds, ctx->cache.paths, ctx->cache.npaths);
}

void VgStroke(VgContext* ctx)
{
    const VgState* state = VgCurrentState(ctx);
    float width = Clamp(state->strokeWidth * VgAverageScale(state->xform), 0.0f, kMaxStrokeWidth);
    VgPaint paint = state->stroke;
    if (width < ctx->fringeWidth) {
        // Thinner than a pixel: drawn a pixel wide and faded by its coverage squared.
        const float k = Clamp(width / ctx->fringeWidth, 0.0f, 1.0f);
        MultiplyAlpha(&paint, k * k);
        width = ctx->fringeWidth;
    }
    MultiplyAlpha(&paint, state->alpha);
    VgFlattenPaths(ctx);
    if (VgExpandStroke(ctx, width * 0.5f, AntiAliasFringe(ctx), state->lineCap, state->lineJoin,
                       state->miterLimit) == 0 ||
        !HasGeometry(ctx->cache))
        return;
    ctx->backend.stroke(ctx->backend.userPtr, &paint, state->compositeOperation, &state->scissor, ctx->fringeWidth,
                        width, ctx->cache.paths, ctx->cache.npaths);
}

} // namespace ikit::igfx

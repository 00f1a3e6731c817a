// The state stack and its setters.
#include <cstring>

#include "graphics/vector/vg_context.h"

namespace ikit::igfx {

// Needs at least one state on the stack; with nstates 0 this indexes states[-1].
VgState* VgCurrentState(VgContext* ctx)
{
    return &ctx->states[ctx->nstates - 1];
}

void VgSave(VgContext* ctx)
{
    // Saves past kVgMaxStates are counted, not pushed.
    if (ctx->nstates >= kVgMaxStates) {
        // Remembered so that the matching restore does not pop a state it never pushed.
        ctx->refusedSaves++;
        return;
    }
    // The new top starts as a copy of the one below, so changes after a save are undone by the
    // restore.
    if (ctx->nstates > 0)
        std::memcpy(&ctx->states[ctx->nstates], &ctx->states[ctx->nstates - 1], sizeof(VgState));
    ctx->nstates++;
}

void VgRestore(VgContext* ctx)
{
    // Refused saves are paid back before any real pop, keeping save/restore pairs matched.
    if (ctx->refusedSaves > 0) {
        ctx->refusedSaves--;
        return;
    }
    // The bottom state is never popped.
    if (ctx->nstates <= 1)
        return;
    ctx->nstates--;
}

void VgReset(VgContext* ctx)
{
    // Only the top state is reset. The memset comes first, so every field not set below stays
    // zero.
    VgState* state = VgCurrentState(ctx);
    std::memset(state, 0, sizeof(*state));
    state->compositeOperation = kVgSourceOver;
    state->fill = VgSolidPaint({1.0f, 1.0f, 1.0f, 1.0f});
    state->stroke = VgSolidPaint({0.0f, 0.0f, 0.0f, 1.0f});
    state->strokeWidth = 1.0f;
    state->miterLimit = 10.0f;
    state->lineJoin = kVgMiter;
    state->lineCap = kVgButt;
    state->alpha = 1.0f;
    std::memcpy(state->xform, kVgIdentity, sizeof(state->xform));
    state->scissor.extent[0] = -1.0f;
    state->scissor.extent[1] = -1.0f;
    state->fontSize = 16.0f;
    state->letterSpacing = 0.0f;
    state->fontBlur = 0.0f;
    state->textAlign = kVgAlignLeft | kVgAlignBaseline;
    state->fontId = 0;
}

void VgFillColor(VgContext* ctx, VgColor color)
{
    VgCurrentState(ctx)->fill = VgSolidPaint(color);
}

void VgStrokeColor(VgContext* ctx, VgColor color)
{
    VgCurrentState(ctx)->stroke = VgSolidPaint(color);
}

// The paint's transform is combined with the current transform at the moment it is set, so later
// transform calls do not move it. The colour setters skip this step.
void VgFillPaint(VgContext* ctx, const VgPaint& paint)
{
    VgState* state = VgCurrentState(ctx);
    state->fill = paint;
    VgTransformMultiply(state->fill.xform, state->xform);
}

void VgStrokePaint(VgContext* ctx, const VgPaint& paint)
{
    VgState* state = VgCurrentState(ctx);
    state->stroke = paint;
    VgTransformMultiply(state->stroke.xform, state->xform);
}

void VgStrokeWidth(VgContext* ctx, float width)
{
    VgCurrentState(ctx)->strokeWidth = width;
}

void VgMiterLimit(VgContext* ctx, float limit)
{
    VgCurrentState(ctx)->miterLimit = limit;
}

void VgLineCap(VgContext* ctx, int cap)
{
    VgCurrentState(ctx)->lineCap = cap;
}

void VgLineJoin(VgContext* ctx, int join)
{
    VgCurrentState(ctx)->lineJoin = join;
}

void VgCompositeBlendFunc(VgContext* ctx, int srcFactor, int dstFactor)
{
    // The same factor pair is used for both colour and alpha.
    VgCurrentState(ctx)->compositeOperation = {srcFactor, dstFactor, srcFactor, dstFactor};
}

void VgFontSize(VgContext* ctx, float size)
{
    VgCurrentState(ctx)->fontSize = size;
}

void VgFontBlur(VgContext* ctx, float blur)
{
    VgCurrentState(ctx)->fontBlur = blur;
}

void VgFontFaceId(VgContext* ctx, int font)
{
    VgCurrentState(ctx)->fontId = font;
}

void VgTextAlign(VgContext* ctx, int align)
{
    VgCurrentState(ctx)->textAlign = align;
}

} // namespace ikit::igfx

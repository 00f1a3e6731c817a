// Path building: commands appended to the context's command buffer.
#include <cmath>
#include <cstring>
#include <numbers>

#include "graphics/vector/vg_grow.h"
#include "graphics/vector/vg_tessellate.h"

namespace ikit::igfx {
namespace {

// Applies the 2x3 affine transform stored column-wise in t[0..5].
void TransformPoint(const float* t, float* x, float* y)
{
    // Both inputs are copied first because *x is overwritten before *y is computed from it.
    const float sx = *x;
    const float sy = *y;
    *x = sx * t[0] + sy * t[2] + t[4];
    *y = sx * t[1] + sy * t[3] + t[5];
}

// The length of the block's whole commands; a command cut off at the end is left out.
int WholeCommands(const float* vals, int nvals)
{
    // Unknown codes count as one float, so the walk always advances. For example {kVgMoveTo, x}
    // with nvals 2 needs 3 floats, so it yields 0.
    int i = 0;
    while (i < nvals) {
        const int size = VgCommandSize(VgCommandCode(vals[i]));
        if (i + size > nvals)
            break;
        i += size;
    }
    return i;
}

} // namespace

// commandX/Y keep the untransformed end point taken from vals, while the copy in the buffer is
// transformed. VgQuadTo therefore works in user space, and its result is transformed on its own
// append.
void VgAppendCommands(VgContext* ctx, const float* vals, int nvals)
{
    nvals = WholeCommands(vals, nvals);
    if (nvals <= 0)
        return;
    // When growth fails, the whole block is dropped and ncommands is unchanged.
    if (!VgGrow(ctx->commands, ctx->ccommands, ctx->ncommands + nvals))
        return;
    float* out = ctx->commands + ctx->ncommands;
    std::memcpy(out, vals, sizeof(float) * nvals);
    const float* xform = VgCurrentState(ctx)->xform;
    for (int i = 0; i < nvals;) {
        const int code = VgCommandCode(vals[i]);
        const int size = VgCommandSize(code);
        // Close and winding carry no points; the winding's direction value must not go through the
        // transform.
        if (code == kVgMoveTo || code == kVgLineTo || code == kVgBezierTo) {
            // The end point of the command is its last pair.
            ctx->commandX = vals[i + size - 2];
            ctx->commandY = vals[i + size - 1];
            // Points are the pairs after the code, at offsets 1, 3 and 5.
            for (int k = 1; k < size; k += 2)
                TransformPoint(xform, &out[i + k], &out[i + k + 1]);
        }
        i += size;
    }
    ctx->ncommands += nvals;
}

void VgBeginPath(VgContext* ctx)
{
    // commandX/Y are not reset, so a VgQuadTo right after this starts from the previous path's
    // last point.
    ctx->ncommands = 0;
    ctx->cache.npoints = 0;
    ctx->cache.npaths = 0;
}

void VgMoveTo(VgContext* ctx, float x, float y)
{
    const float vals[] = {kVgMoveTo, x, y};
    VgAppendCommands(ctx, vals, 3);
}

void VgLineTo(VgContext* ctx, float x, float y)
{
    const float vals[] = {kVgLineTo, x, y};
    VgAppendCommands(ctx, vals, 3);
}

void VgBezierTo(VgContext* ctx, float c1x, float c1y, float c2x, float c2y, float x, float y)
{
    const float vals[] = {kVgBezierTo, c1x, c1y, c2x, c2y, x, y};
    VgAppendCommands(ctx, vals, 7);
}

// Degree elevation puts each cubic control two thirds of the way from an end toward the quadratic
// control. Start (0,0), control (3,3) and end (6,0) give (2,2) and (4,2).
void VgQuadTo(VgContext* ctx, float cx, float cy, float x, float y)
{
    constexpr float kTwoThirds = 2.0f / 3.0f;
    const float x0 = ctx->commandX;
    const float y0 = ctx->commandY;
    VgBezierTo(ctx, x0 + kTwoThirds * (cx - x0), y0 + kTwoThirds * (cy - y0), x + kTwoThirds * (cx - x),
               y + kTwoThirds * (cy - y), x, y);
}

void VgClosePath(VgContext* ctx)
{
    const float vals[] = {kVgClose};
    VgAppendCommands(ctx, vals, 1);
}

void VgPathWinding(VgContext* ctx, int direction)
{
    const float vals[] = {kVgWinding, static_cast<float>(direction)};
    VgAppendCommands(ctx, vals, 2);
}

void VgRect(VgContext* ctx, float x, float y, float width, float height)
{
    // The corners are taken in the order (x,y), (x,y+h), (x+w,y+h), (x+w,y), followed by a close.
    const float vals[] = {kVgMoveTo, x,         y,         kVgLineTo, x,         y + height, kVgLineTo,
                          x + width, y + height, kVgLineTo, x + width, y,          kVgClose};
    VgAppendCommands(ctx, vals, 13);
}

void VgArc(VgContext* ctx, float cx, float cy, float r, float a0, float a1, int direction)
{
    constexpr float kPi = std::numbers::pi_v<float>;
    constexpr int kMaxSegments = 5;
    const bool clockwise = direction == kVgClockwise;
    // With commands already in the buffer, the arc is joined to them by a line instead of starting
    // a subpath.
    const int first = ctx->ncommands > 0 ? kVgLineTo : kVgMoveTo;

    // The sweep is made positive for clockwise and negative otherwise, with any sweep of at least
    // a full turn set to exactly one. A clockwise sweep from 0 to -pi/2 becomes 3pi/2. A zero
    // sweep stays zero.
    float da = a1 - a0;
    if (clockwise) {
        if (std::fabs(da) >= kPi * 2.0f)
            da = kPi * 2.0f;
        else
            while (da < 0.0f)
                da += kPi * 2.0f;
    } else {
        if (std::fabs(da) >= kPi * 2.0f)
            da = -kPi * 2.0f;
        else
            while (da > 0.0f)
                da -= kPi * 2.0f;
    }

    // Segments are about one per quarter turn, rounded, from 1 to 5. A sweep of 3pi/2 gives 3.5,
    // so 3 segments; a full turn gives 4.
    const int n = VgClampToInt(std::fabs(da) / (kPi * 0.5f) + 0.5f, 1, kMaxSegments);
    const float h = da / static_cast<float>(n) / 2.0f;
    // A zero sweep has no tangent: its one segment is a point, not 0/0.
    const float sinH = std::sin(h);
    // This is the cubic handle ratio for an arc of 2h. A quarter-turn segment (h = pi/4) gives
    // about 0.5523.
    float kappa = sinH != 0.0f ? std::fabs(4.0f / 3.0f * (1.0f - std::cos(h)) / sinH) : 0.0f;
    // Any direction but clockwise sweeps counter-clockwise, tangents included.
    if (!clockwise)
        kappa = -kappa;

    // The buffer holds one three-float start command plus up to five seven-float beziers, 38
    // floats in all.
    float vals[3 + kMaxSegments * 7];
    int nvals = 0;
    float px = 0.0f, py = 0.0f, ptanx = 0.0f, ptany = 0.0f;
    for (int i = 0; i <= n; i++) {
        const float a = a0 + da * static_cast<float>(i) / static_cast<float>(n);
        const float dx = std::cos(a);
        const float dy = std::sin(a);
        const float x = cx + dx * r;
        const float y = cy + dy * r;
        const float tanx = -dy * r * kappa;
        const float tany = dx * r * kappa;
        if (i == 0) {
            vals[nvals++] = static_cast<float>(first);
            vals[nvals++] = x;
            vals[nvals++] = y;
        } else {
            vals[nvals++] = kVgBezierTo;
            // Controls are the previous point pushed along its tangent and the current point
            // pulled back along its own.
            vals[nvals++] = px + ptanx;
            vals[nvals++] = py + ptany;
            vals[nvals++] = x - tanx;
            vals[nvals++] = y - tany;
            vals[nvals++] = x;
            vals[nvals++] = y;
        }
        px = x;
        py = y;
        ptanx = tanx;
        ptany = tany;
    }
    // One block, so the arc is appended whole or not at all.
    VgAppendCommands(ctx, vals, nvals);
}

} // namespace ikit::igfx

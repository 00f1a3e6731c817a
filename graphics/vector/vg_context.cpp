// The context's life and frames.
#include <cmath>
#include <cstdlib>

#include "graphics/vector/font_atlas.h"
#include "graphics/vector/vg_context.h"
#include "graphics/vector/vg_text.h"

namespace ikit::igfx {
namespace {

constexpr int kInitialCommands = 256;
constexpr int kInitialPoints = 128;
constexpr int kInitialPaths = 16;
constexpr int kInitialVerts = 256;
// Side of the font atlas and of the first font image, both square.
constexpr int kFontImageSize = 512;

template <typename T>
bool Allocate(T*& items, int& capacity, int count)
{
    items = static_cast<T*>(std::malloc(sizeof(T) * count));
    // A failed malloc leaves the capacity at 0, so the pointer and its capacity never disagree.
    capacity = items != nullptr ? count : 0;
    return items != nullptr;
}

// Tolerances shrink with the ratio so curves and fringes stay a device pixel fine.
void SetDevicePixelRatio(VgContext* ctx, float ratio)
{
    // At ratio 2 this gives a tessellation tolerance of 0.125, a distance tolerance of 0.005 and a
    // fringe of 0.5.
    ctx->tessTol = 0.25f / ratio;
    ctx->distTol = 0.01f / ratio;
    ctx->fringeWidth = 1.0f / ratio;
    ctx->devicePxRatio = ratio;
}

} // namespace

VgContext* VgCreate(const VgBackend& backend)
{
    // calloc zeroes every pointer and font image slot, so VgDelete can tear down a context at any
    // stage of building.
    auto* ctx = static_cast<VgContext*>(std::calloc(1, sizeof(VgContext)));
    if (ctx == nullptr) {
        // With no context to delete through, the back end is destroyed directly, keeping the
        // promise that a failure leaves no back end behind.
        backend.destroy(backend.userPtr);
        return nullptr;
    }
    ctx->backend = backend;
    VgPathCache& cache = ctx->cache;
    // Stops at the first failed allocation; the remaining buffers are still null from calloc.
    if (!Allocate(ctx->commands, ctx->ccommands, kInitialCommands) ||
        !Allocate(cache.points, cache.cpoints, kInitialPoints) || !Allocate(cache.paths, cache.cpaths, kInitialPaths) ||
        !Allocate(cache.verts, cache.cverts, kInitialVerts)) {
        VgDelete(ctx);
        return nullptr;
    }
    // Pushes the first state and fills it with defaults, the same pair VgBeginFrame uses.
    VgSave(ctx);
    VgReset(ctx);
    SetDevicePixelRatio(ctx, 1.0f);
    if (backend.create(backend.userPtr) == 0) {
        VgDelete(ctx);
        return nullptr;
    }
    // If the atlas fails, fontImages[0] stays 0 from calloc, so the check below catches both
    // failures.
    ctx->fontAtlas = FontAtlasCreate(kFontImageSize, kFontImageSize, kFontAtlasZeroTopLeft);
    if (ctx->fontAtlas != nullptr)
        ctx->fontImages[0] = backend.createTexture(backend.userPtr, kVgTextureAlpha, kFontImageSize, kFontImageSize,
                                                   0, nullptr);
    if (ctx->fontImages[0] == 0) {
        VgDelete(ctx);
        return nullptr;
    }
    ctx->fontImageIdx = 0;
    return ctx;
}

void VgDelete(VgContext* ctx)
{
    if (ctx == nullptr)
        return;
    std::free(ctx->commands);
    std::free(ctx->cache.points);
    std::free(ctx->cache.paths);
    std::free(ctx->cache.verts);
    if (ctx->fontAtlas != nullptr)
        FontAtlasDelete(ctx->fontAtlas);
    // Every nonzero slot is a live back end texture.
    for (int image : ctx->fontImages)
        if (image != 0)
            ctx->backend.deleteTexture(ctx->backend.userPtr, image);
    // The back end goes last, after its textures have been deleted through it.
    ctx->backend.destroy(ctx->backend.userPtr);
    std::free(ctx);
}

void VgBeginFrame(VgContext* ctx, float width, float height, float devicePixelRatio)
{
    // Each frame starts from an empty stack with no refused saves, so unbalanced saves from the
    // previous frame do not carry over.
    ctx->nstates = 0;
    ctx->refusedSaves = 0;
    VgSave(ctx);
    VgReset(ctx);
    // A ratio that is not a positive number would make every tolerance infinite or NaN.
    if (!(devicePixelRatio > 0.0f) || !std::isfinite(devicePixelRatio))
        devicePixelRatio = 1.0f;
    SetDevicePixelRatio(ctx, devicePixelRatio);
    // The back end receives the corrected ratio, not the one passed in.
    ctx->backend.viewport(ctx->backend.userPtr, width, height, devicePixelRatio);
}

void VgEndFrame(VgContext* ctx)
{
    // Flushing first renders the draws queued this frame before the font images they may use are
    // deleted.
    ctx->backend.flush(ctx->backend.userPtr);
    // Keeps the largest font image the frame's text grew into, drops smaller ones.
    VgEndFrameFontImages(ctx);
}

} // namespace ikit::igfx

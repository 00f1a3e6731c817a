// The record through which the renderer hands textures and geometry to a back
// end. Every operation is called on the painting thread with the back end's
// user pointer first.
#pragma once

#include <cstdint>

#include "graphics/vector/vg_geometry.h"
#include "graphics/vector/vg_types.h"

namespace ikit::igfx {

struct VgBackend {
    void* userPtr;
    int edgeAntiAlias; // nonzero: fills and strokes carry antialiasing fringes

    // Nonzero on success.
    int (*create)(void* userPtr);
    // type VgTextureType; pixels may be null. Returns the image id, 0 on failure.
    int (*createTexture)(void* userPtr, int type, int width, int height, int imageFlags, const uint8_t* pixels);
    int (*deleteTexture)(void* userPtr, int image);
    // pixels is the whole image; only the rectangle is replaced.
    int (*updateTexture)(void* userPtr, int image, int x, int y, int width, int height, const uint8_t* pixels);
    // 0 for an unknown image.
    int (*textureSize)(void* userPtr, int image, int* width, int* height);
    void (*viewport)(void* userPtr, float width, float height, float devicePixelRatio);
    // Drops everything queued.
    void (*cancel)(void* userPtr);
    // Renders everything queued, then empties the queues.
    void (*flush)(void* userPtr);
    // Paths and vertices are only valid during the call: the back end copies what it keeps.
    void (*fill)(void* userPtr, const VgPaint* paint, VgCompositeOperation op, const VgScissorState* scissor,
                 float fringe, const float* bounds, const VgPath* paths, int npaths);
    void (*stroke)(void* userPtr, const VgPaint* paint, VgCompositeOperation op, const VgScissorState* scissor,
                   float fringe, float strokeWidth, const VgPath* paths, int npaths);
    // Independent triangles.
    void (*triangles)(void* userPtr, const VgPaint* paint, VgCompositeOperation op, const VgScissorState* scissor,
                      const VgVertex* verts, int nverts, float fringe);
    // Destroys the back end and its object.
    void (*destroy)(void* userPtr);
};

} // namespace ikit::igfx

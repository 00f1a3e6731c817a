// A back end for tests: it keeps a copy of everything the context hands it and
// can be told to fail creation or textures. Test thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/vector/vg_backend.h"

namespace ikit::igfx {

struct RecordedPath {
    VgPath path; // its run pointers are dangling after the call
    std::vector<VgVertex> fill;
    std::vector<VgVertex> stroke;
};

struct RecordedDraw {
    enum Kind { kFill, kStroke, kTriangles };
    Kind kind;
    VgPaint paint;
    VgCompositeOperation op;
    VgScissorState scissor;
    float fringe;
    float bounds[4];   // fills only
    float strokeWidth; // strokes only
    std::vector<RecordedPath> paths;
    std::vector<VgVertex> verts; // triangles only
};

struct RecordedTexture {
    int image;
    int type;
    int width;
    int height;
    int flags;
    std::vector<uint8_t> pixels; // empty when created without pixels
};

class RecordingBackend {
public:
    // The record to hand to VgCreate; this object must outlive the context.
    VgBackend Record(int edgeAntiAlias = 1);

    bool failCreate = false;
    bool failTextures = false;

    int creates = 0;
    int destroys = 0;
    int flushes = 0;
    float viewport[3] = {};
    std::vector<RecordedTexture> textures; // live ones
    std::vector<int> deletedTextures;
    std::vector<RecordedDraw> draws;

private:
    int nextImage_ = 1;

    static int Create(void* user);
    static int CreateTexture(void* user, int type, int width, int height, int flags, const uint8_t* pixels);
    static int DeleteTexture(void* user, int image);
    static int UpdateTexture(void* user, int image, int x, int y, int width, int height, const uint8_t* pixels);
    static int TextureSize(void* user, int image, int* width, int* height);
    static void Viewport(void* user, float width, float height, float ratio);
    static void Cancel(void* user);
    static void Flush(void* user);
    static void Fill(void* user, const VgPaint* paint, VgCompositeOperation op, const VgScissorState* scissor,
                     float fringe, const float* bounds, const VgPath* paths, int npaths);
    static void Stroke(void* user, const VgPaint* paint, VgCompositeOperation op, const VgScissorState* scissor,
                       float fringe, float strokeWidth, const VgPath* paths, int npaths);
    static void Triangles(void* user, const VgPaint* paint, VgCompositeOperation op, const VgScissorState* scissor,
                          const VgVertex* verts, int nverts, float fringe);
    static void Destroy(void* user);

    RecordedDraw& NewDraw(RecordedDraw::Kind kind, const VgPaint* paint, VgCompositeOperation op,
                          const VgScissorState* scissor, float fringe);
};

} // namespace ikit::igfx

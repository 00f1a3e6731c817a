/*
 * Records everything a vector context hands to its back end so that tests can inspect it
 * afterwards. Record packs this object and a set of static callbacks into a VgBackend, and each
 * callback gets the object back through its user pointer. Each fill, stroke and triangle call
 * appends a RecordedDraw holding copies of the paint, composite op, scissor and vertex runs.
 * Cancel clears that list, while Flush only counts. Textures get increasing ids and stay in the
 * live list until deleted.
 */
#include "graphics/vector/tests/vg_recording_backend.h"

#include <algorithm>

namespace ikit::igfx {
namespace {

// user must be the pointer that Record put in the record; it is cast without a check.
RecordingBackend& Self(void* user)
{
    return *static_cast<RecordingBackend*>(user);
}

// A count of zero or less gives an empty vector without reading verts.
std::vector<VgVertex> Copy(const VgVertex* verts, int count)
{
    return count > 0 ? std::vector<VgVertex>(verts, verts + count) : std::vector<VgVertex>{};
}

// The VgPath is copied whole, its fill and stroke pointers included; the vertices those pointers
// reach are copied into separate vectors.
std::vector<RecordedPath> CopyPaths(const VgPath* paths, int npaths)
{
    std::vector<RecordedPath> copies;
    for (int i = 0; i < npaths; i++)
        copies.push_back({paths[i], Copy(paths[i].fill, paths[i].nfill), Copy(paths[i].stroke, paths[i].nstroke)});
    return copies;
}

} // namespace

// Aggregate initialisation, so the callbacks must stay in the order of VgBackend's fields.
VgBackend RecordingBackend::Record(int edgeAntiAlias)
{
    return {this,          edgeAntiAlias, Create, CreateTexture, DeleteTexture, UpdateTexture, TextureSize,
            Viewport,      Cancel,        Flush,  Fill,          Stroke,        Triangles,     Destroy};
}

int RecordingBackend::Create(void* user)
{
    Self(user).creates++;
    // The create is counted even when it is made to fail.
    return Self(user).failCreate ? 0 : 1;
}

int RecordingBackend::CreateTexture(void* user, int type, int width, int height, int flags, const uint8_t* pixels)
{
    RecordingBackend& self = Self(user);
    if (self.failTextures)
        return 0;
    // Ids start at 1 and only grow, so a deleted id is never handed out again; a refused create
    // uses no id.
    RecordedTexture texture{self.nextImage_++, type, width, height, flags, {}};
    if (pixels != nullptr)
        texture.pixels.assign(pixels, pixels + static_cast<size_t>(width) * height * (type == 2 ? 4 : 1));
    self.textures.push_back(texture);
    return texture.image;
}

int RecordingBackend::DeleteTexture(void* user, int image)
{
    RecordingBackend& self = Self(user);
    const auto found = std::find_if(self.textures.begin(), self.textures.end(),
                                    [image](const RecordedTexture& t) { return t.image == image; });
    // An unknown id returns 0 and is not added to deletedTextures.
    if (found == self.textures.end())
        return 0;
    self.textures.erase(found);
    self.deletedTextures.push_back(image);
    return 1;
}

// Reports success but leaves the stored pixels as they were.
int RecordingBackend::UpdateTexture(void*, int, int, int, int, int, const uint8_t*)
{
    return 1;
}

int RecordingBackend::TextureSize(void* user, int image, int* width, int* height)
{
    for (const RecordedTexture& t : Self(user).textures) {
        if (t.image == image) {
            *width = t.width;
            *height = t.height;
            return 1;
        }
    }
    // For an unknown id, width and height are left untouched.
    return 0;
}

void RecordingBackend::Viewport(void* user, float width, float height, float ratio)
{
    Self(user).viewport[0] = width;
    Self(user).viewport[1] = height;
    Self(user).viewport[2] = ratio;
}

void RecordingBackend::Cancel(void* user)
{
    // Drops every recorded draw, not only those since the last flush.
    Self(user).draws.clear();
}

void RecordingBackend::Flush(void* user)
{
    Self(user).flushes++;
}

RecordedDraw& RecordingBackend::NewDraw(RecordedDraw::Kind kind, const VgPaint* paint, VgCompositeOperation op,
                                        const VgScissorState* scissor, float fringe)
{
    // Value-initialised, so bounds, strokeWidth and verts stay zero or empty for kinds that do not
    // set them.
    RecordedDraw draw{};
    draw.kind = kind;
    draw.paint = *paint;
    draw.op = op;
    draw.scissor = *scissor;
    draw.fringe = fringe;
    draws.push_back(draw);
    // The reference is valid only until the next draw is pushed.
    return draws.back();
}

void RecordingBackend::Fill(void* user, const VgPaint* paint, VgCompositeOperation op, const VgScissorState* scissor,
                            float fringe, const float* bounds, const VgPath* paths, int npaths)
{
    RecordedDraw& draw = Self(user).NewDraw(RecordedDraw::kFill, paint, op, scissor, fringe);
    std::copy(bounds, bounds + 4, draw.bounds);
    draw.paths = CopyPaths(paths, npaths);
}

void RecordingBackend::Stroke(void* user, const VgPaint* paint, VgCompositeOperation op,
                              const VgScissorState* scissor, float fringe, float strokeWidth, const VgPath* paths,
                              int npaths)
{
    RecordedDraw& draw = Self(user).NewDraw(RecordedDraw::kStroke, paint, op, scissor, fringe);
    draw.strokeWidth = strokeWidth;
    draw.paths = CopyPaths(paths, npaths);
}

void RecordingBackend::Triangles(void* user, const VgPaint* paint, VgCompositeOperation op,
                                 const VgScissorState* scissor, const VgVertex* verts, int nverts, float fringe)
{
    Self(user).NewDraw(RecordedDraw::kTriangles, paint, op, scissor, fringe).verts = Copy(verts, nverts);
}

void RecordingBackend::Destroy(void* user)
{
    Self(user).destroys++;
}

} // namespace ikit::igfx

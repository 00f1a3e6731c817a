// Recording the frame's draws: calls, paths, vertices and uniform records in
// per-frame arrays that grow with headroom and are reused frame after frame.
#include <cstring>

#include "graphics/vector/gl2_backend.h"
#include "graphics/vector/vg_grow.h"

namespace ikit::igfx {
namespace {

// Makes room for `needed` more items; false when the array cannot grow.
template <class T>
bool Reserve(T*& items, int& capacity, int count, int needed, int minimum)
{
  // Growing asks for at least minimum items, so an empty array jumps straight to, for example, 128
  // paths. When capacity is already enough, VgGrow is not called.
  const int wanted = count + needed;
  return wanted <= capacity || VgGrow(items, capacity, wanted > minimum ? wanted : minimum);
}

// Reserves n items at the end of an array; returns their offset or -1.
template <class T>
int Append(T*& items, int& capacity, int& count, int n, int minimum)
{
  // On failure the count is left unchanged.
  if (!Reserve(items, capacity, count, n, minimum)) return -1;
  const int offset = count;
  count += n;
  return offset;
}

int AllocPaths(GL2Backend* b, int n) { return Append(b->paths, b->cpaths, b->npaths, n, 128); }
int AllocVerts(GL2Backend* b, int n) { return Append(b->verts, b->cverts, b->nverts, n, 4096); }
int AllocUniforms(GL2Backend* b, int n)
{
  return Append(b->uniforms, b->cuniforms, b->nuniforms, n, 128);
}

// Starts a call (painting thread); everything reserved after it is given back by Drop().
class CallRecorder {
public:
  // The counts are snapshotted before the call is reserved, so Drop also gives back the call
  // itself, along with the paths, vertices and uniforms reserved after it. The new call is zeroed,
  // so fields a recorder never sets read as 0.
  explicit CallRecorder(GL2Backend* backend)
      : mBackend(backend),
        mCalls(backend->ncalls),
        mPaths(backend->npaths),
        mVerts(backend->nverts),
        mUniforms(backend->nuniforms)
  {
    const int offset = Append(backend->calls, backend->ccalls, backend->ncalls, 1, 128);
    // When the call array cannot grow, mCall stays null and StartCall returns null.
    if (offset < 0) return;
    mCall = &backend->calls[offset];
    std::memset(mCall, 0, sizeof(*mCall));
  }

  GL2Call* Call() const { return mCall; }

  // Drop lowers the counts only. The memory stays for reuse.
  void Drop()
  {
    mBackend->ncalls = mCalls;
    mBackend->npaths = mPaths;
    mBackend->nverts = mVerts;
    mBackend->nuniforms = mUniforms;
    mCall = nullptr;
  }

private:
  GL2Backend* mBackend;
  int mCalls, mPaths, mVerts, mUniforms;
  GL2Call* mCall = nullptr;
};

// Starts a call of a type for a paint; null when the call array cannot grow.
GL2Call* StartCall(const CallRecorder& recorder, int type, const VgPaint* paint, VgCompositeOperation op)
{
  // The pointer goes into backend->calls. Only the constructor grows that array, so the pointer
  // stays valid while paths, vertices and uniforms are reserved.
  GL2Call* call = recorder.Call();
  if (!call) return nullptr;
  call->type = type;
  call->image = paint->image;
  GL2BlendFactors(op, call->blendFunc);
  return call;
}

int CountVerts(const VgPath* paths, int npaths, bool withFill)
{
  int count = 0;
  // Strokes pass false for withFill, so fill runs are neither counted here nor copied in
  // CopyPaths.
  for (int i = 0; i < npaths; ++i) count += (withFill ? paths[i].nfill : 0) + paths[i].nstroke;
  return count;
}

// Copies the paths' runs after `offset`; returns the offset after them.
int CopyPaths(GL2Backend* b, GL2Call* call, const VgPath* paths, int npaths, int offset,
              bool withFill)
{
  // This writes into space RecordPaths has already reserved: npaths entries at call->pathOffset
  // and every run's vertices from offset on.
  for (int i = 0; i < npaths; ++i) {
    GL2Path* copy = &b->paths[call->pathOffset + i];
    std::memset(copy, 0, sizeof(*copy));
    const VgPath& path = paths[i];
    if (withFill && path.nfill > 0) {
      copy->fillOffset = offset;
      copy->fillCount = path.nfill;
      // Each path's fill run and stroke run sit back to back in the vertex array.
      std::memcpy(&b->verts[offset], path.fill, sizeof(VgVertex) * static_cast<size_t>(path.nfill));
      offset += path.nfill;
    }
    if (path.nstroke > 0) {
      copy->strokeOffset = offset;
      copy->strokeCount = path.nstroke;
      std::memcpy(&b->verts[offset], path.stroke,
                  sizeof(VgVertex) * static_cast<size_t>(path.nstroke));
      offset += path.nstroke;
    }
  }
  return offset;
}

// Reserves the call's paths and all their vertices plus `extraVerts`, copies the
// runs and returns the offset of the extra vertices, or -1.
int RecordPaths(GL2Backend* b, GL2Call* call, const VgPath* paths, int npaths, int extraVerts,
                bool withFill)
{
  call->pathOffset = AllocPaths(b, npaths);
  if (call->pathOffset < 0) return -1;
  call->pathCount = npaths;
  // One reservation covers every run plus the extra vertices, so the extra ones follow the last
  // run. Two paths with 5 fill and 10 stroke vertices each, plus 4 extra, reserve 34 at offset
  // 100. The runs take 100 to 129, and the function returns 130.
  const int offset = AllocVerts(b, CountVerts(paths, npaths, withFill) + extraVerts);
  if (offset < 0) return -1;
  return CopyPaths(b, call, paths, npaths, offset, withFill);
}

// Every corner of the cover quad gets the fixed second attribute pair (0.5, 1).
void SetVertex(VgVertex* v, float x, float y)
{
  *v = VgVertex{x, y, 0.5f, 1.0f};
}

}  // namespace

void GL2RenderFill(void* userPtr, const VgPaint* paint, VgCompositeOperation op,
                   const VgScissorState* scissor, float fringe, const float* bounds,
                   const VgPath* paths, int npaths)
{
  auto* b = static_cast<GL2Backend*>(userPtr);
  CallRecorder recorder(b);
  GL2Call* call = StartCall(recorder, kGL2Fill, paint, op);
  if (!call) return;
  call->triangleCount = 4;
  // Only a single convex path takes the one-pass route. Several paths, even convex ones, go
  // through the stencil.
  if (npaths == 1 && paths[0].convex) {
    call->type = kGL2ConvexFill;
    call->triangleCount = 0;  // the bounding quad is only needed by the stencil route
  }

  const int quad = RecordPaths(b, call, paths, npaths, call->triangleCount, true);
  // Drop returns void, so returning its result rolls back the whole call and ends the function.
  if (quad < 0) return recorder.Drop();
  if (call->type == kGL2Fill) {
    call->triangleOffset = quad;
    VgVertex* v = &b->verts[quad];
    // The bounds are read as minx, miny, maxx, maxy. The four corners, in this order, make two
    // triangles when drawn as a strip.
    SetVertex(&v[0], bounds[2], bounds[3]);
    SetVertex(&v[1], bounds[2], bounds[1]);
    SetVertex(&v[2], bounds[0], bounds[3]);
    SetVertex(&v[3], bounds[0], bounds[1]);
    // The first record drives the stencil pass and the second carries the paint for the fringe and
    // cover passes.
    call->uniformOffset = AllocUniforms(b, 2);
    if (call->uniformOffset < 0) return recorder.Drop();
    GL2FragUniforms* frag = &b->uniforms[call->uniformOffset];
    // Only the threshold and the type are set in the stencil record. The rest stays 0.
    std::memset(frag, 0, sizeof(*frag));
    frag->strokeThr = -1.0f;
    frag->type = kGL2StencilOnly;
    // Passing fringe as the width makes strokeMult (f/2 + f/2) / f = 1.
    if (!GL2ConvertPaint(b, frag + 1, paint, scissor, fringe, fringe, -1.0f)) recorder.Drop();
  } else {
    call->uniformOffset = AllocUniforms(b, 1);
    if (call->uniformOffset < 0) return recorder.Drop();
    if (!GL2ConvertPaint(b, &b->uniforms[call->uniformOffset], paint, scissor, fringe, fringe, -1.0f))
      recorder.Drop();
  }
}

void GL2RenderStroke(void* userPtr, const VgPaint* paint, VgCompositeOperation op,
                     const VgScissorState* scissor, float fringe, float strokeWidth,
                     const VgPath* paths, int npaths)
{
  auto* b = static_cast<GL2Backend*>(userPtr);
  CallRecorder recorder(b);
  GL2Call* call = StartCall(recorder, kGL2Stroke, paint, op);
  if (!call) return;
  if (RecordPaths(b, call, paths, npaths, 0, false) < 0) return recorder.Drop();

  // Stencil strokes use two records: the edge record at the offset with threshold -1, and the core
  // record right after it.
  const bool stencil = b->flags & kGL2StencilStrokes;
  call->uniformOffset = AllocUniforms(b, stencil ? 2 : 1);
  if (call->uniformOffset < 0) return recorder.Drop();
  GL2FragUniforms* frag = &b->uniforms[call->uniformOffset];
  // The core record uses the threshold 1 - 0.5/255, about 0.998. Either conversion failing drops
  // the whole call.
  if (!GL2ConvertPaint(b, frag, paint, scissor, strokeWidth, fringe, -1.0f)) return recorder.Drop();
  // The second record draws only the stroke's solid core first.
  if (stencil && !GL2ConvertPaint(b, frag + 1, paint, scissor, strokeWidth, fringe, 1.0f - 0.5f / 255.0f))
    recorder.Drop();
}

void GL2RenderTriangles(void* userPtr, const VgPaint* paint, VgCompositeOperation op,
                        const VgScissorState* scissor, const VgVertex* verts, int nverts,
                        float fringe)
{
  // A count of zero or less records nothing.
  if (nverts <= 0) return;
  auto* b = static_cast<GL2Backend*>(userPtr);
  CallRecorder recorder(b);
  GL2Call* call = StartCall(recorder, kGL2Triangles, paint, op);
  if (!call) return;
  call->triangleOffset = AllocVerts(b, nverts);
  if (call->triangleOffset < 0) return recorder.Drop();
  call->triangleCount = nverts;
  // The caller's vertices are copied into the frame array, so flush uploads them with everything
  // else.
  std::memcpy(&b->verts[call->triangleOffset], verts, sizeof(VgVertex) * static_cast<size_t>(nverts));

  call->uniformOffset = AllocUniforms(b, 1);
  if (call->uniformOffset < 0) return recorder.Drop();
  GL2FragUniforms* frag = &b->uniforms[call->uniformOffset];
  // A width of 1 is passed because triangles have no stroke.
  if (!GL2ConvertPaint(b, frag, paint, scissor, 1.0f, fringe, -1.0f)) return recorder.Drop();
  // Overwriting the type after the conversion sends this draw to the main program in SetUniforms,
  // which binds the call's image or the dummy texture even when the paint has no image.
  frag->type = kGL2TexturedTriangles;
}

}  // namespace ikit::igfx

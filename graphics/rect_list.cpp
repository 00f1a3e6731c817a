#include "graphics/rect_list.h"

#include <cstring>

namespace ikit::igfx {

void RectList::Delete(int index)
{
  if (!InRange(index)) return;
  IRect* rects = mRects.Get();
  const int count = Size();
  std::memmove(static_cast<void*>(rects + index), rects + index + 1, (count - index - 1) * sizeof(IRect));
  mRects.Resize(count - 1, false);
}

namespace {
bool Touching(float aStart, float aEnd, float bStart, float bEnd)
{
  return (aStart >= bStart && aStart <= bEnd) || (bStart >= aStart && bStart <= aEnd);
}

float Area(const IRect& r) { return r.Width() * r.Height(); }
}  // namespace

bool Mergeable(const IRect& a, const IRect& b)
{
  if (a.IsEmpty() || b.IsEmpty()) return true;
  if (a.left == b.left && a.right == b.right && Touching(a.top, a.bottom, b.top, b.bottom)) return true;
  return a.top == b.top && a.bottom == b.bottom && Touching(a.left, a.right, b.left, b.right);
}

IRect Shrink(RectList& rects, const IRect& r, const IRect& i)
{
  if (i.left != r.left) {
    // i spans r's height: a strip of r may be left over on its right as well.
    if (i.right != r.right) rects.Add({i.right, r.top, r.right, r.bottom});
    return {r.left, r.top, i.left, r.bottom};
  }
  if (i.top != r.top) {
    // i spans r's width: a strip may be left over below it as well.
    if (i.bottom != r.bottom) rects.Add({r.left, i.bottom, r.right, r.bottom});
    return {r.left, r.top, r.right, i.top};
  }
  if (i.right != r.right) return {i.right, r.top, r.right, r.bottom};
  return {r.left, i.bottom, r.right, r.bottom};
}

IRect Split(RectList& rects, const IRect& r, const IRect& i)
{
  if (r.left != i.left && r.top != i.top) {
    rects.Add({r.left, r.top, r.right, i.top});
    return {r.left, i.top, i.left, r.bottom};
  }
  if (r.left != i.left) {
    rects.Add({r.left, r.top, i.left, i.bottom});
    return {r.left, i.bottom, r.right, r.bottom};
  }
  if (r.top != i.top) {
    rects.Add({r.left, r.top, r.right, i.top});
    return {i.right, i.top, r.right, r.bottom};
  }
  rects.Add({i.right, r.top, r.right, i.bottom});
  return {r.left, i.bottom, r.right, r.bottom};
}

namespace {
// Returns true when rect i was deleted (the inner loop restarts for the same i).
bool RemoveOverlapsWith(RectList& rects, int i)
{
  for (int j = i + 1; j < rects.Size();) {
    const IRect p = rects.Get(i);
    const IRect q = rects.Get(j);
    if (p.IsEmpty() || q.IsEmpty()) {
      ++j;
    } else if (p.ContainsRect(q)) {
      rects.Delete(j);
    } else if (q.ContainsRect(p)) {
      rects.Delete(i);
      return true;
    } else if (!p.Intersects(q)) {
      ++j;
    } else {
      const IRect overlap = p.Intersection(q);
      if (Mergeable(p, overlap))
        rects.Set(i, Shrink(rects, p, overlap));
      else if (Mergeable(q, overlap))
        rects.Set(j, Shrink(rects, q, overlap));
      else if (Area(q) > Area(p))
        rects.Set(i, Split(rects, p, overlap));
      else
        rects.Set(j, Split(rects, q, overlap));
      ++j;
    }
  }
  return false;
}

// Merges rect i into the first later rect it is mergeable with; false when none.
bool MergeForward(RectList& rects, int i)
{
  const IRect p = rects.Get(i);
  for (int j = i + 1; j < rects.Size(); ++j) {
    const IRect q = rects.Get(j);
    if (Mergeable(p, q)) {
      rects.Set(j, p.Union(q));
      rects.Delete(i);
      return true;
    }
  }
  return false;
}
}  // namespace

void OptimizeRectList(RectList& rects)
{
  for (int i = 0; i < rects.Size();) {
    if (!RemoveOverlapsWith(rects, i)) ++i;
  }
  for (int i = 0; i < rects.Size();) {
    i = MergeForward(rects, i) ? 0 : i + 1;
  }
}

}  // namespace ikit::igfx

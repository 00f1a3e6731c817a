#pragma once
// Lists of dirty rectangles and their reduction to a few non-overlapping ones
// before drawing. Plain data and pure functions: the UI thread during redraw,
// any thread in tests and benchmarks.

#include "framework/heap_buffer.h"
#include "graphics/irect.h"

namespace ikit::igfx {

// Rects in insertion order.
class RectList {
public:
  // The rect is dropped when the list cannot grow.
  void Add(const IRect& rect) { mRects.Add(rect); }
  int Size() const { return mRects.Count(); }
  // Indexes outside 0 .. Size() - 1 give the empty rect and set nothing.
  IRect Get(int index) const { return InRange(index) ? mRects.Get()[index] : IRect(); }
  void Set(int index, const IRect& rect)
  {
    if (InRange(index)) mRects.Get()[index] = rect;
  }
  // Later rects move down one place; an index out of range changes nothing.
  void Delete(int index);
  void Clear() { mRects.Resize(0); }

private:
  bool InRange(int index) const { return index >= 0 && index < Size(); }

  TypedBuffer<IRect> mRects{128};
};

// True when one of the two is empty, or when they share both vertical edges and
// touch or overlap vertically, or share both horizontal edges and touch or overlap
// horizontally: their union then covers exactly the two.
bool Mergeable(const IRect& a, const IRect& b);

// The part of r outside i, where i lies inside r and spans its full width or
// height. When that part is two rects (i cuts r through the middle) the second
// is appended to the list.
IRect Shrink(RectList& rects, const IRect& r, const IRect& i);

// The part of r outside i, where i lies in a corner of r: one piece is appended
// to the list, the other returned.
IRect Split(RectList& rects, const IRect& r, const IRect& i);

// Removes overlaps (contained rects dropped, overlapping ones cut), then merges
// rects whose union is exact. The area covered stays the same.
void OptimizeRectList(RectList& rects);

}  // namespace ikit::igfx

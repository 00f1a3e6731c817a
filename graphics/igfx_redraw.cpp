// Redraw: collecting dirty controls and drawing them clipped to the dirty rects.

#include "graphics/igfx.h"
#include "graphics/rect_list.h"

namespace ikit::igfx {

namespace {
// Antialiased edges reach a little past a control's rect.
constexpr float kEdgePadding = 0.75f;

IRect PaddedDeviceRect(const IWidget& control, float scale)
{
  return control.GetRect().Padded(kEdgePadding).PixelAligned(scale);
}
}  // namespace

bool IGfx::CollectDirtyRects(RectList& rects)
{
  if (displayTick_) displayTick_();
  // Every animation of the tick runs before any control is asked, so one that
  // dirties another is drawn in the same frame.
  VisitAllControls([](IWidget& control) { control.Animate(); });
  bool dirty = false;
  VisitAllControls([&](IWidget& control) {
    if (!control.NeedsRedraw()) return;
    IRect rect = control.GetRect().Padded(kEdgePadding);
    if (const IWidget* parent = control.GetParent()) rect.ShiftInside(parent->GetRect().Padded(kEdgePadding));
    rects.Add(rect);
    dirty = true;
  });
  return dirty;
}

void IGfx::DrawDirtyRects(RectList& rects)
{
  if (rects.Size() == 0) return;
  const float scale = TotalScale();
  BeginEditorFrame();
  if (strictDrawing_) {
    IRect area;
    for (int i = 0; i < rects.Size(); ++i) area = area.Union(rects.Get(i));
    area = area.PixelAligned(scale);
    VisitAllControls([&](IWidget& control) { DrawControl(&control, area, scale); });
  } else {
    for (int i = 0; i < rects.Size(); ++i) rects.Set(i, rects.Get(i).PixelAligned(scale));
    OptimizeRectList(rects);
    // A control under several rects is drawn once per rect; the rects do not overlap.
    for (int i = 0; i < rects.Size(); ++i) {
      const IRect area = rects.Get(i);
      VisitAllControls([&](IWidget& control) { DrawControl(&control, area, scale); });
    }
  }
  EndEditorFrame();
}

void IGfx::DrawControl(IWidget* control, const IRect& rect, float scale)
{
  if (!control) return;
  // A hidden background still paints the editor's backdrop.
  if (control->IsHidden() && control != GetControl(0)) return;
  IRect clip = rect.Intersection(PaddedDeviceRect(*control, scale));
  if (clip.Width() <= 0.0f || clip.Height() <= 0.0f) return;
  for (const IWidget* ancestor = control->GetParent(); ancestor; ancestor = ancestor->GetParent()) {
    const IRect bounds = PaddedDeviceRect(*ancestor, scale);
    if (clip.IsEmpty() || bounds.IsEmpty() || !clip.Intersects(bounds)) return;
    clip.ShiftInside(bounds);
  }
  PathTransformReset(true);
  PathClear();
  SetClipRegion(clip);
  clipRect_ = clip;
  control->Draw(*this);
  AfterControlDrawn(clip);
}

}  // namespace ikit::igfx

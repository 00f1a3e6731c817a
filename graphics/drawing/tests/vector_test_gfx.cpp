/*
 * Sets up the test backend on its own GL surface and draws each frame from a clean path, transform
 * and clip.
 */
#include "graphics/drawing/tests/vector_test_gfx.h"

#include <vector>

#include "graphics/vector/tests/font_atlas_test_font.h"
#include "graphics/vector/vg_text.h"

namespace ikit::igfx::testing {

namespace {

// Truncates after each scale: 99 units at draw scale 1.25 give 123, and at screen scale 1.5 then
// 184.
int DevicePixels(int units, float drawScale, float screenScale)
{
  return static_cast<int>(static_cast<int>(units * drawScale) * screenScale);
}

}  // namespace

VectorTestGfx::VectorTestGfx(int width, int height, float drawScale, float screenScale)
  : IGfxVector(nullptr, width, height, 30, drawScale),
    surface_(DevicePixels(width, drawScale, screenScale), DevicePixels(height, drawScale, screenScale))
{
  // Without a surface the view is never initialized, so Ready() stays false.
  if (!surface_.Ready()) return;
  screenScale_ = screenScale;
  OnViewInitialized(nullptr);
  OnResizeOrRescale();
}

VectorTestGfx::~VectorTestGfx() { OnViewDestroyed(); }

void VectorTestGfx::DrawFrame(const std::function<void(IGfx&)>& draw)
{
  BeginEditorFrame();
  PathTransformReset(true);
  PathClear();
  clipRect_ = IRect(0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_));
  SetClipRegion(clipRect_);
  draw(*this);
  EndEditorFrame();
}

bool VectorTestGfx::AddTestFont(const char* name)
{
  const std::vector<unsigned char>& bytes = test::TestFontBytes();
  // False when there is no context, no font bytes, or the renderer rejects them with a negative
  // id.
  return Context() && !bytes.empty() &&
         VgCreateFontMem(Context(), name, bytes.data(), static_cast<int>(bytes.size()), 0, 0) >= 0;
}

}  // namespace ikit::igfx::testing

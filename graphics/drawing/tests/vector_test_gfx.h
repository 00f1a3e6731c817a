#pragma once
// The drawing backend on a test window of the editor's device-pixel size, with
// the window layer's operations answered plainly (no window, no fonts from the
// platform). Made ready it holds the renderer and the main framebuffer, as an
// opened editor does. Test thread only.

#include <functional>

#include "graphics/drawing/igfx_vector.h"
#include "graphics/drawing/tests/gl_window_surface.h"

namespace ikit::igfx::testing {

class VectorTestGfx : public IGfxVector {
public:
  VectorTestGfx(int width, int height, float drawScale, float screenScale = 1.0f);
  ~VectorTestGfx() override;

  // The window, the renderer context and the main framebuffer all exist.
  bool Ready() const { return surface_.Ready() && Context() && MainFramebuffer(); }
  const GLWindowSurface& Surface() const { return surface_; }
  // One frame drawn as the redraw draws a control that covers the editor:
  // identity transform, clipped to the editor.
  void DrawFrame(const std::function<void(IGfx&)>& draw);
  // Registers the test font with the renderer under the name; false when it cannot be read.
  bool AddTestFont(const char* name);

  void* OpenPlatformWindow(void*) override { return nullptr; }
  void CloseEditorPlatformWindow() override {}
  void* GetPlatformWindow() override { return nullptr; }
  void GetMousePosition(float& x, float& y) const override { x = y = 0.0f; }
  void HideMouseCursor(bool, bool) override {}
  void MoveMouseCursor(float, float) override {}
  void CancelPlatformTextEntry() override {}
  void ShowPlatformTextEntry(int, const ITextStyle&, const IRect&, int, const char*) override {}
  IPopupMenu* ShowPlatformPopupMenu(IPopupMenu&, const IRect&, bool&) override { return nullptr; }
  bool LoadApiFont(const char*, const PlatformFont&) override { return false; }
  PlatformFont* LoadFontFromFile(const char*, const char*) override { return nullptr; }
  PlatformFont* LoadFontFromMemory(const char*, const void*, int) override { return nullptr; }
  void CacheWindowsFont(const char*, const PlatformFont&) override {}

private:
  GLWindowSurface surface_;
};

}  // namespace ikit::igfx::testing

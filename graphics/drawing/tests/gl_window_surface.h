#pragma once
// A window of a chosen client size that the test GL context draws into while
// the surface lives, with the context's own pixel format; the renderer's test
// window makes the context and loads the pointer table. Test thread only.

#include <windows.h>

namespace ikit::igfx::testing {

class GLWindowSurface {
public:
  GLWindowSurface(int width, int height);
  ~GLWindowSurface();
  GLWindowSurface(const GLWindowSurface&) = delete;
  GLWindowSurface& operator=(const GLWindowSurface&) = delete;

  // True when the context is current on this window.
  bool Ready() const { return ready_; }
  // Shows the back buffer.
  void Swap() const { SwapBuffers(dc_); }

private:
  HWND window_ = nullptr;
  HDC dc_ = nullptr;
  HDC previousDC_ = nullptr;
  HGLRC context_ = nullptr;
  bool ready_ = false;
};

}  // namespace ikit::igfx::testing

#pragma once
// A window of a chosen client size that a GL context draws into while the
// surface lives: the test context with its own pixel format (the renderer's
// test window makes that context and loads the pointer table), or a context of
// the surface's own on a pixel format given, such as a multisampled one. The
// caller's context comes back after. Test (or bench) thread only.

#include <windows.h>

namespace ikit::igfx::testing {

class GLWindowSurface {
public:
  // The current context's pixel format, drawn by that context.
  static constexpr int kCurrentFormat = -1;

  // A pixel format of 0 (none) never makes a ready surface.
  GLWindowSurface(int width, int height, int pixelFormat = kCurrentFormat);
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
  HGLRC previousContext_ = nullptr;
  HGLRC context_ = nullptr;
  bool ownContext_ = false;
  bool ready_ = false;
};

// The first window pixel format with 4 samples that the driver offers (chosen
// with wglChoosePixelFormatARB, as a driver that forces antialiasing gives
// every window), or 0 when it offers none.
int MultisampledPixelFormat();

}  // namespace ikit::igfx::testing

#include "graphics/drawing/tests/gl_window_surface.h"

#include "graphics/vector/tests/gl/gl_test_window.h"

namespace ikit::igfx::testing {

GLWindowSurface::GLWindowSurface(int width, int height)
{
  if (!EnsureGLContext()) return;
  previousDC_ = wglGetCurrentDC();
  context_ = wglGetCurrentContext();
  WNDCLASSW wc = {};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"QuillornDrawingTest";
  wc.style = CS_OWNDC;
  RegisterClassW(&wc);  // fails harmlessly once registered
  // A popup window's client area is the whole window.
  window_ = CreateWindowW(wc.lpszClassName, L"", WS_POPUP, 0, 0, width, height, nullptr, nullptr, wc.hInstance,
                          nullptr);
  if (!window_) return;
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  dc_ = GetDC(window_);
  // The context only draws into windows of its own pixel format.
  const int format = GetPixelFormat(previousDC_);
  PIXELFORMATDESCRIPTOR pfd = {};
  if (!format || !DescribePixelFormat(previousDC_, format, sizeof(pfd), &pfd) ||
      !SetPixelFormat(dc_, format, &pfd))
    return;
  ready_ = wglMakeCurrent(dc_, context_) != FALSE;
}

GLWindowSurface::~GLWindowSurface()
{
  if (context_) wglMakeCurrent(previousDC_, context_);
  if (window_) {
    ReleaseDC(window_, dc_);
    DestroyWindow(window_);
  }
}

}  // namespace ikit::igfx::testing

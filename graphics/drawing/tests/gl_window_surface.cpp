/*
 * Makes a popup window of the given client size, gives it a pixel format and keeps a GL context
 * current on it while the surface lives; the destructor makes the earlier DC and context current
 * again and then tears down. With kCurrentFormat the window copies the pixel format of the
 * caller's current DC and borrows the caller's context. Any other format gets a context of its
 * own, which is deleted at the end.
 */
#include "graphics/drawing/tests/gl_window_surface.h"

#include <GL/gl.h>
#include <GL/wglext.h>

#include "graphics/vector/tests/gl/gl_test_window.h"

namespace ikit::igfx::testing {

GLWindowSurface::GLWindowSurface(int width, int height, int pixelFormat)
{
  // Without the shared test context there is no DC or context to save and restore, and no format
  // to copy, so the surface stays not ready.
  if (!EnsureGLContext()) return;
  previousDC_ = wglGetCurrentDC();
  previousContext_ = wglGetCurrentContext();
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
  // A context only draws into windows of its own pixel format.
  const int format = pixelFormat == kCurrentFormat ? GetPixelFormat(previousDC_) : pixelFormat;
  PIXELFORMATDESCRIPTOR pfd = {};
  // A format of 0 or below, such as a failed GetPixelFormat, leaves ready_ false. A window's pixel
  // format can be set only once, so each surface makes a fresh window.
  if (format <= 0 || !DescribePixelFormat(dc_, format, sizeof(pfd), &pfd) || !SetPixelFormat(dc_, format, &pfd))
    return;
  ownContext_ = pixelFormat != kCurrentFormat;
  // Only a context made here is deleted in the destructor; a borrowed one is just made current
  // again.
  context_ = ownContext_ ? wglCreateContext(dc_) : previousContext_;
  ready_ = context_ && wglMakeCurrent(dc_, context_);
}

GLWindowSurface::~GLWindowSurface()
{
  // Switching back first means the own context is never deleted while it is current.
  if (context_) wglMakeCurrent(previousDC_, previousContext_);
  if (ownContext_ && context_) wglDeleteContext(context_);
  if (window_) {
    ReleaseDC(window_, dc_);
    DestroyWindow(window_);
  }
}

int MultisampledPixelFormat()
{
  // wglGetProcAddress answers only with a context current.
  if (!EnsureGLContext()) return 0;
  auto choose = reinterpret_cast<PFNWGLCHOOSEPIXELFORMATARBPROC>(
      reinterpret_cast<void*>(wglGetProcAddress("wglChoosePixelFormatARB")));
  if (!choose) return 0;
  const int attributes[] = {WGL_DRAW_TO_WINDOW_ARB, 1, WGL_SUPPORT_OPENGL_ARB, 1, WGL_DOUBLE_BUFFER_ARB, 1,
                            WGL_PIXEL_TYPE_ARB, WGL_TYPE_RGBA_ARB, WGL_COLOR_BITS_ARB, 24, WGL_ALPHA_BITS_ARB, 8,
                            WGL_DEPTH_BITS_ARB, 24, WGL_STENCIL_BITS_ARB, 8, WGL_SAMPLE_BUFFERS_ARB, 1,
                            WGL_SAMPLES_ARB, 4, 0};
  int format = 0;
  UINT count = 0;
  return choose(wglGetCurrentDC(), attributes, nullptr, 1, &format, &count) && count > 0 ? format : 0;
}

}  // namespace ikit::igfx::testing

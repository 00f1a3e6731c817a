/*
 * Makes a hidden 16 x 16 popup window and gives it the first 4-sample format that
 * wglChoosePixelFormatARB offers. It then creates a context on that window and keeps it current
 * until destruction, when the caller's saved DC and context become current again. The shared test
 * context must exist first, because wglGetProcAddress only answers with a context current. Any
 * failed step leaves ready_ false, and the destructor still restores and releases whatever was
 * made.
 */
#include "graphics/drawing/tests/multisampled_context.h"

#include <GL/gl.h>
#include <GL/wglext.h>

#include "graphics/vector/tests/gl/gl_test_window.h"

namespace ikit::igfx::testing {
namespace {

// The first format the driver offers with 4 samples, or 0.
int ChooseMultisampledFormat(HDC dc)
{
  auto choose = reinterpret_cast<PFNWGLCHOOSEPIXELFORMATARBPROC>(
      reinterpret_cast<void*>(wglGetProcAddress("wglChoosePixelFormatARB")));
  // A driver without the ARB pixel format extension returns no entry point, and the result is 0.
  if (!choose) return 0;
  const int attributes[] = {WGL_DRAW_TO_WINDOW_ARB, 1, WGL_SUPPORT_OPENGL_ARB, 1, WGL_DOUBLE_BUFFER_ARB, 1,
                            WGL_PIXEL_TYPE_ARB, WGL_TYPE_RGBA_ARB, WGL_COLOR_BITS_ARB, 24, WGL_ALPHA_BITS_ARB, 8,
                            WGL_DEPTH_BITS_ARB, 24, WGL_STENCIL_BITS_ARB, 8, WGL_SAMPLE_BUFFERS_ARB, 1,
                            WGL_SAMPLES_ARB, 4, 0};
  int format = 0;
  UINT count = 0;
  // The result is 0 when the call fails or matches nothing; at most one format is asked for.
  return choose(dc, attributes, nullptr, 1, &format, &count) && count > 0 ? format : 0;
}

}  // namespace

MultisampledContext::MultisampledContext()
{
  // The shared test context loads the GL table and answers wglGetProcAddress.
  if (!EnsureGLContext()) return;
  previousDC_ = wglGetCurrentDC();
  previousContext_ = wglGetCurrentContext();
  WNDCLASSW wc = {};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"QuillornMultisampledTest";
  wc.style = CS_OWNDC;
  RegisterClassW(&wc);  // fails harmlessly once registered
  window_ = CreateWindowW(wc.lpszClassName, L"", WS_POPUP, 0, 0, 16, 16, nullptr, nullptr, wc.hInstance, nullptr);
  if (!window_) return;
  dc_ = GetDC(window_);
  const int format = ChooseMultisampledFormat(dc_);
  PIXELFORMATDESCRIPTOR pfd = {};
  // A format of 0 means no multisampled format, so no context is made.
  if (!format || !DescribePixelFormat(dc_, format, sizeof(pfd), &pfd) || !SetPixelFormat(dc_, format, &pfd))
    return;
  context_ = wglCreateContext(dc_);
  ready_ = context_ && wglMakeCurrent(dc_, context_);
}

MultisampledContext::~MultisampledContext()
{
  // The previous DC and context are the ones saved before the window was made.
  wglMakeCurrent(previousDC_, previousContext_);
  if (context_) wglDeleteContext(context_);
  if (window_) {
    ReleaseDC(window_, dc_);
    DestroyWindow(window_);
  }
}

}  // namespace ikit::igfx::testing

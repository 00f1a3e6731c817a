/*
 * Creates a popup window, hidden or visible, gives it an OpenGL context current on this thread,
 * and loads the GL function table.
 */
#include "graphics/vector/tests/gl/gl_test_window.h"

#include "graphics/platform/gl_loader.h"

namespace ikit::igfx::testing {

HDC OpenGLWindow(int width, int height, bool visible)
{
  WNDCLASSW wc = {};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"QuillornGLTest";
  wc.style = CS_OWNDC;
  RegisterClassW(&wc);
  HWND window = CreateWindowW(wc.lpszClassName, L"", WS_POPUP | (visible ? WS_VISIBLE : 0), 0, 0, width,
                              height, nullptr, nullptr, wc.hInstance, nullptr);
  if (!window) return nullptr;
  HDC dc = GetDC(window);
  HGLRC context = CreateGLContext(dc);
  if (!context || !wglMakeCurrent(dc, context)) return nullptr;
  if (!LoadGLFunctions(gGL)) return nullptr;
  // This call clears any error flag left by setup, so the tests see only their own errors.
  gGL.GetError();
  return dc;
}

bool EnsureGLContext()
{
  // The static runs setup on the first call only, and later calls return that first result.
  static const bool ready = OpenGLWindow(64, 64, false) != nullptr;
  return ready;
}

}  // namespace ikit::igfx::testing

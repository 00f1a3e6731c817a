// Making the editor's GL context current and giving the caller's back.
#include "graphics/platform/igfx_win.h"

namespace ikit::igfx {

bool IGfxWin::MakeGLContextCurrent()
{
  if (!editorWindow_ || !glContext_ || !windowDC_) return false;
  if (glDepth_++ > 0) return glCurrent_;  // an inner pair: as the outermost left it
  savedDC_ = wglGetCurrentDC();
  savedGLContext_ = wglGetCurrentContext();
  glCurrent_ = wglMakeCurrent(static_cast<HDC>(windowDC_), glContext_) != FALSE;
  return glCurrent_;
}

void IGfxWin::RestoreGLContext()
{
  if (glDepth_ == 0 || --glDepth_ > 0) return;
  // The window's class owns its device context: releasing it keeps it valid.
  ReleaseDC(editorWindow_, static_cast<HDC>(windowDC_));
  // A failed make-current leaves no context current: the caller's comes back all the same.
  wglMakeCurrent(savedDC_, savedGLContext_);
  savedDC_ = nullptr;
  savedGLContext_ = nullptr;
  glCurrent_ = false;
}

}  // namespace ikit::igfx

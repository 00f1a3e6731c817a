// Making the editor's GL context current and giving the caller's back.
#include "graphics/platform/igfx_win.h"

namespace ikit::igfx {

void IGfxWin::MakeGLContextCurrent()
{
  if (!editorWindow_ || !glContext_ || !windowDC_) return;
  if (glDepth_++ > 0) return;  // an inner pair: the context is current already
  savedDC_ = wglGetCurrentDC();
  savedGLContext_ = wglGetCurrentContext();
  wglMakeCurrent(static_cast<HDC>(windowDC_), glContext_);
}

void IGfxWin::RestoreGLContext()
{
  if (glDepth_ == 0 || --glDepth_ > 0) return;
  // The window's class owns its device context: releasing it keeps it valid.
  ReleaseDC(editorWindow_, static_cast<HDC>(windowDC_));
  wglMakeCurrent(savedDC_, savedGLContext_);
  savedDC_ = nullptr;
  savedGLContext_ = nullptr;
}

}  // namespace ikit::igfx

#pragma once
// Fills the OpenGL pointer table for the context current on the calling
// thread (UI thread, after wglMakeCurrent).

#include "graphics/vector/gl_functions.h"

namespace ikit::igfx {

// Looks every entry point up with wglGetProcAddress and, where that gives
// nothing, among opengl32.dll's exports. Returns true when every one was found;
// missing ones stay null.
bool LoadGLFunctions(GLFunctions& table);

// Gives the device context a double-buffered 32-bit RGBA pixel format with
// 24 depth and 8 stencil bits and makes an OpenGL context for it (not made
// current). Null when the format cannot be set or the context cannot be made.
HGLRC CreateGLContext(HDC dc);

// While it lives, every entry of the table does nothing and answers 0. For
// freeing the renderer's memory when its context cannot be made current: the
// GL objects go with the context, and a driver's entry point called without
// its context may crash.
class MutedGLFunctions {
public:
  explicit MutedGLFunctions(GLFunctions& table);
  ~MutedGLFunctions() { table_ = saved_; }
  MutedGLFunctions(const MutedGLFunctions&) = delete;
  MutedGLFunctions& operator=(const MutedGLFunctions&) = delete;

private:
  GLFunctions& table_;
  GLFunctions saved_;
};

}  // namespace ikit::igfx

#pragma once
// Fills the OpenGL pointer table for the context current on the calling
// thread (UI thread, after wglMakeCurrent).

#include "graphics/vector/gl_functions.h"

namespace ikit::igfx {

// Looks every entry point up with wglGetProcAddress and, where that gives
// nothing, among opengl32.dll's exports. Returns true when every one was found;
// missing ones stay null.
bool LoadGLFunctions(GLFunctions& table);

}  // namespace ikit::igfx

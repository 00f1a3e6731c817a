#pragma once
// A window with an OpenGL context (RGBA8, 24-bit depth, 8-bit stencil) made
// current on the calling thread, with the pointer table loaded: once per test
// program, and for the benchmark. Test (or bench) thread only.

#include <windows.h>

namespace ikit::igfx::testing {

// The window's device context, or null when a step fails.
HDC OpenGLWindow(int width, int height, bool visible);

// A hidden 64 x 64 one for the tests, made on the first call; true when it works.
bool EnsureGLContext();

}  // namespace ikit::igfx::testing

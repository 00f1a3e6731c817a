/*
 * Loads the OpenGL entry points into the GLFunctions table, creates a window's GL context, and can
 * swap the table for stubs that do nothing. Each entry listed by IKIT_GL_FUNCTIONS is looked up as
 * "gl" plus its name, first through wglGetProcAddress and then among opengl32.dll's exports.
 * Driver placeholder values become null. MutedGLFunctions copies the table when it is made, points
 * every entry at a stub returning a value-initialised result, and copies the saved table back when
 * it is destroyed.
 */
#include "graphics/platform/gl_loader.h"

#include <cstdint>

namespace ikit::igfx {
namespace {

using GetProcFn = PROC(WINAPI*)(LPCSTR);

// Drivers answer OpenGL 1.1 names with null, and some with 1, 2, 3 or -1:
// none of these is an address.
bool IsAddress(PROC p)
{
  const auto v = reinterpret_cast<intptr_t>(p);
  // Rejects 0 to 3 and -1; any other value is taken as an address.
  return !(v >= 0 && v <= 3) && v != -1;
}

PROC Find(GetProcFn wglGetProc, HMODULE library, const char* name)
{
  PROC p = wglGetProc(name);
  // wglGetProcAddress may not answer for OpenGL 1.1 functions, which opengl32.dll exports
  // directly.
  if (!IsAddress(p)) p = GetProcAddress(library, name);
  return IsAddress(p) ? p : nullptr;
}

template <class Result, class... Args>
Result APIENTRY Nothing(Args...)
{
  return Result();
}

template <class Result, class... Args>
void Mute(Result(APIENTRY*& entry)(Args...))
{
  // Result() is zero for numbers and null for pointers; for void the stub just returns.
  entry = Nothing<Result, Args...>;
}

}  // namespace

MutedGLFunctions::MutedGLFunctions(GLFunctions& table) : table_(table), saved_(table)
{
#define IKIT_GL_MUTE(ret, name, params, args) Mute(table.name);
  IKIT_GL_FUNCTIONS(IKIT_GL_MUTE)
#undef IKIT_GL_MUTE
}

bool LoadGLFunctions(GLFunctions& table)
{
  // The table is cleared first, so entries that are not found stay null, as do all entries when
  // the library cannot be loaded.
  table = GLFunctions{};
  HMODULE library = LoadLibraryW(L"opengl32.dll");
  if (!library) return false;
  auto wglGetProc = reinterpret_cast<GetProcFn>(
      reinterpret_cast<void*>(GetProcAddress(library, "wglGetProcAddress")));
  bool all = wglGetProc != nullptr;
  if (wglGetProc) {
#define IKIT_GL_LOAD(ret, name, params, args)                                                \
    table.name = reinterpret_cast<decltype(table.name)>(                                     \
        reinterpret_cast<void*>(Find(wglGetProc, library, "gl" #name)));                     \
    all = all && table.name != nullptr;
    IKIT_GL_FUNCTIONS(IKIT_GL_LOAD)
#undef IKIT_GL_LOAD
  }
  // Drops only the reference that LoadLibraryW took above.
  FreeLibrary(library);
  return all;
}

HGLRC CreateGLContext(HDC dc)
{
  PIXELFORMATDESCRIPTOR format = {};
  format.nSize = sizeof(format);
  format.nVersion = 1;
  format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  format.iPixelType = PFD_TYPE_RGBA;
  format.cColorBits = 32;
  format.cDepthBits = 24;
  format.cStencilBits = 8;
  format.iLayerType = PFD_MAIN_PLANE;
  const int index = ChoosePixelFormat(dc, &format);
  // ChoosePixelFormat returns the closest format the device offers, and 0 when there is none.
  if (index == 0 || !SetPixelFormat(dc, index, &format)) return nullptr;
  return wglCreateContext(dc);
}

}  // namespace ikit::igfx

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
  return !(v >= 0 && v <= 3) && v != -1;
}

PROC Find(GetProcFn wglGetProc, HMODULE library, const char* name)
{
  PROC p = wglGetProc(name);
  if (!IsAddress(p)) p = GetProcAddress(library, name);
  return IsAddress(p) ? p : nullptr;
}

}  // namespace

bool LoadGLFunctions(GLFunctions& table)
{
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
  FreeLibrary(library);
  return all;
}

}  // namespace ikit::igfx

// The window layer's font loading, on its renderer context and module.
#include "graphics/platform/igfx_win.h"
#include "graphics/platform/platform_font_loaders.h"

namespace ikit::igfx {

// Loads the font into the renderer returned by Context(), under fontId.
bool IGfxWin::LoadApiFont(const char* fontId, const PlatformFont& font)
{
  return igfx::LoadApiFont(Context(), fontId, font);
}

PlatformFont* IGfxWin::LoadFontFromFile(const char* fontId, const char* name)
{
  // release() hands the font out of the loader's owning pointer, so the returned font is the
  // caller's to free. Only this loader is given module_.
  return igfx::LoadFontFromFile(fontId, name, module_).release();
}

PlatformFont* IGfxWin::LoadFontFromMemory(const char* fontId, const void* data, int size)
{
  return igfx::LoadFontFromMemory(fontId, data, size).release();
}

void IGfxWin::CacheWindowsFont(const char* fontId, const PlatformFont& font) { igfx::CacheWindowsFont(fontId, font); }

PlatformFont* IGfxWin::LoadInstalledFont(const char* fontId, const char* name, int style)
{
  return igfx::LoadInstalledFont(fontId, name, style).release();
}

}  // namespace ikit::igfx

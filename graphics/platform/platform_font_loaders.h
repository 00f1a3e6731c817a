#pragma once
// Loading fonts for the editor: from bytes, a file or a module resource into
// the process's private fonts, their handles into the platform-font cache and
// their bytes, once per process, into the font-data cache and every renderer
// context's glyph atlas. UI thread.

#include <memory>

#include "graphics/platform/win_font.h"

namespace ikit::igfx {

struct VgContext;

// Adds the bytes to the process's fonts (once per font id: a later call reuses
// the memory font) and makes a handle of the font's family and style; null when
// the bytes are no font Windows takes.
std::unique_ptr<WinFont> LoadFontFromMemory(const char* fontId, const void* bytes, int size);
// The module resource of type "ttf" of that name, else the file of that path.
std::unique_ptr<WinFont> LoadFontFromFile(const char* fontId, const char* name, HMODULE module);
// Keeps a copy of the font's handle under the font id (the first one wins).
void CacheWindowsFont(const char* fontId, const PlatformFont& font);
// Adds the font's bytes to the context's atlas under the font id, reading them
// once per process into the font-data cache; false when there is no context,
// no usable face or the atlas refuses it.
bool LoadApiFont(VgContext* ctx, const char* fontId, const PlatformFont& font);

}  // namespace ikit::igfx

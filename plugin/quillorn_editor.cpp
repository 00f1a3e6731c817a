// The editor's creation hooks: the editor window on the window layer, then the
// editor's layout on it, with the plug-in reached through the editor's narrow
// interface.
#include <memory>

#include "graphics/platform/igfx_win.h"
#include "plugin/editor/editor_layout.h"
#include "plugin/editor/quillorn_editor_plugin.h"
#include "plugin/quillorn.h"

namespace {

// The image this code is in carries the editor's resources (the font, the
// logo): the plug-in module in a host, the program itself when standalone.
HINSTANCE EditorModuleHandle()
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&EditorModuleHandle), &module);
    return module;
}

}  // namespace

ikit::igfx::IGfxSurface* Quillorn::CreateEditorGraphics()
{
    auto* graphics = new ikit::igfx::IGfxWin(this, kEditorWidth, kEditorHeight, 30, 1.0f);
    graphics->SetPlatformModuleHandle(EditorModuleHandle());
    return graphics;
}

void Quillorn::RunEditorLayout(ikit::igfx::IGfxSurface* graphics)
{
    if (!graphics)
        return;
    if (!mEditorLink)
        mEditorLink = std::make_shared<QuillornEditorPlugin>(*this);
    BuildEditorLayout(*static_cast<ikit::igfx::IGfx*>(graphics), mEditorLink.get());
}

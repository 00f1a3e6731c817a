// The editor's creation hooks. Until the editor's graphics exist the plug-in
// opens no editor window: the delegate gets no graphics object and the host's
// view attach fails cleanly.
#include "plugin/quillorn.h"

ikit::igfx::IGfxSurface* Quillorn::CreateEditorGraphics()
{
    return nullptr;
}

void Quillorn::RunEditorLayout(ikit::igfx::IGfxSurface* /*graphics*/) {}

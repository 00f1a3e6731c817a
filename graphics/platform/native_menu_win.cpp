// The editor window's native popup menus.
#include "graphics/platform/igfx_win.h"
#include "graphics/platform/native_menu.h"

namespace ikit::igfx {

// Scales the anchor and the window size by TotalScale into device pixels. The menu's corner is the
// anchor's left and bottom edge, so the menu opens below the anchor. Returns null without an
// editor window.
IPopupMenu* IGfxWin::ShowPlatformPopupMenu(IPopupMenu& menu, const IRect& anchor, bool& /*asynchronous*/)
{
    if (!editorWindow_)
        return nullptr;
    const float s = TotalScale();
    const POINT corner{static_cast<int>(s * anchor.left), static_cast<int>(s * anchor.bottom)};
    return ShowWindowsPopupMenu(editorWindow_, menu, corner, static_cast<int>(s * Width()),
                                static_cast<int>(s * Height()));
}

}  // namespace ikit::igfx

// The host's context menu for a parameter (plug-in build): the control's own
// items followed by whatever the host adds, with the control as the target of
// every item. UI thread only.
#pragma once

#include "framework/gfx_editor_bridge.h"
#include "graphics/iwidget.h"
#include "graphics/popup_menu.h"

namespace vst3 {
class IContextMenu;
}

namespace ikit::igfx {

// Adds the items of menu to the host's menu, tags counting up from tag: a
// submenu is framed by a group start and a group end item of its own.
void AddItemsToHostMenu(vst3::IContextMenu& hostMenu, const IPopupMenu& menu, IWidget& target, int& tag);

// Pops the host's menu up at (x, y) in device pixels of the editor window.
// Nothing shows without a VST3 plug-in behind the delegate, a component
// handler that makes context menus, or an attached view.
void ShowHostParamMenu(IGfxEditorBridge* delegate, IWidget& control, const IPopupMenu& menu, int paramIndex,
                       float x, float y);

}  // namespace ikit::igfx

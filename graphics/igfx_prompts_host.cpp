// Plug-in build only: the program has no host and its controls are no menu targets.
#ifndef IKIT_STANDALONE
#include "graphics/igfx_prompts_host.h"

#include "abi/context_menu.h"
#include "abi/edit_controller.h"
#include "base/ref.h"
#include "base/strings.h"
#include "framework/vst3/ikit_vst3.h"
#include "framework/vst3/ikit_vst3_view.h"

namespace ikit::igfx {

namespace {

using Item = vst3::IContextMenuItem;

// Each call takes the next tag and advances the shared counter, so every item added, separators
// and group markers included, gets its own tag in the order it reaches the host menu; the control
// is passed as the target of the item.
void AddHostItem(vst3::IContextMenu& hostMenu, const char* text, vst3::int32 flags, IWidget& target, int& tag)
{
    // Value-initialised, so any field not set below is zero.
    Item item{};
    // Cut to the field with its terminator, never inside a surrogate pair.
    vst3::toString128(text, item.name);
    item.tag = tag++;
    item.flags = flags;
    hostMenu.addItem(item, &target);
}

// Checked and greyed combine, so a checked, greyed item shows with both host flags; an item with
// neither flag gets 0.
vst3::int32 HostFlags(const PopupMenuItem& item)
{
    // Disabled-without-grey has no host equivalent and is not passed on.
    const bool greyed = item.Has(PopupMenuItem::kGreyed);
    if (item.Has(PopupMenuItem::kChecked))
        return greyed ? Item::kIsChecked | Item::kIsDisabled : Item::kIsChecked;
    return greyed ? Item::kIsDisabled : 0;
}

}  // namespace

// The tag is passed by reference through the recursion, so numbering runs on through submenus; for
// the items A, Sub{B, C}, D from tag 0: A 0, group start 1, B 2, C 3, group end 4, D 5.
void AddItemsToHostMenu(vst3::IContextMenu& hostMenu, const IPopupMenu& menu, IWidget& target, int& tag)
{
    for (int i = 0; i < menu.NItems(); ++i) {
        const PopupMenuItem& item = *menu.GetItem(i);
        // Tested first, so an item marked as a separator is added as one even if it has a submenu.
        if (item.Has(PopupMenuItem::kSeparator)) {
            AddHostItem(hostMenu, item.text.Get(), Item::kIsSeparator, target, tag);
        } else if (item.submenu) {
            AddHostItem(hostMenu, item.text.Get(), Item::kIsGroupStart, target, tag);
            AddItemsToHostMenu(hostMenu, *item.submenu, target, tag);
            AddHostItem(hostMenu, item.text.Get(), Item::kIsGroupEnd, target, tag);
        } else {
            AddHostItem(hostMenu, item.text.Get(), HostFlags(item), target, tag);
        }
    }
}

void ShowHostParamMenu(IGfxEditorBridge* delegate, IWidget& control, const IPopupMenu& menu, int paramIndex,
                       float x, float y)
{
    // Null when the delegate is null or is not this VST3 plug-in type.
    auto* plugin = dynamic_cast<IKitVST3*>(delegate);
    if (!plugin || !plugin->componentHandler())
        return;
    IKitVST3View* view = plugin->OpenView();
    if (!view || !view->IsAttached())
        return;
    // Null when the handler does not offer the IComponentHandler3 interface, and then no menu
    // shows.
    const auto handler = vst3::queryRef<vst3::IComponentHandler3>(plugin->componentHandler());
    if (!handler)
        return;
    // The parameter index is used as the host's parameter id unchanged.
    const vst3::ParamID id = static_cast<vst3::ParamID>(paramIndex);
    // adopt takes the reference createContextMenu returned without adding another; it is released
    // when hostMenu leaves scope after popup returns.
    const auto hostMenu = vst3::Ref<vst3::IContextMenu>::adopt(handler->createContextMenu(view, &id));
    if (!hostMenu)
        return;
    // Tags start at 0 for each menu shown.
    int tag = 0;
    AddItemsToHostMenu(*hostMenu, menu, control, tag);
    // The coordinates are truncated to whole units on conversion.
    hostMenu->popup(static_cast<vst3::UCoord>(x), static_cast<vst3::UCoord>(y));
}

}  // namespace ikit::igfx

#endif  // IKIT_STANDALONE

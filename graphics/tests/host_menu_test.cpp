// The host's context menu for a parameter, as a host sees it: the wrapper's
// test plug-in with an editor in an attached view, the testing component
// handler making context menus, and a right press on a bound control.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/strings.h"
#include "framework/vst3/testing/component_handler.h"
#include "framework/vst3/tests/wrapper_test_plugin.h"
#include "graphics/tests/menu_test_gfx.h"

namespace ikit::igfx::testing {
namespace {

using vst3::testing::ComponentHandler;
using Item = vst3::IContextMenuItem;

// A control whose items come from fill and which records every tag the host chooses, in order.
class MenuControl : public IWidget {
public:
    using IWidget::IWidget;
    void Draw(IGfx&) override {}
    void CreateContextMenu(IPopupMenu& menu) override
    {
        if (fill)
            fill(menu);
    }
    void OnContextMenuSelection(int tag) override { chosen.push_back(tag); }

    std::function<void(IPopupMenu&)> fill;
    std::vector<int> chosen;
};

struct HostedMenuEditor {
    // offerHandler3 is passed to the testing handler as its second argument; attachView picks an
    // attached plug-in view over OpenEditorWindow.
    explicit HostedMenuEditor(bool offerHandler3 = true, bool attachView = true)
    {
        ikit::testing::TestPluginOptions options;
        options.editor = true;
        plugin = ikit::testing::MakeInitializedPlugin(options);
        handler = vst3::Ref<ComponentHandler>::adopt(new ComponentHandler(true, offerHandler3));
        plugin->setComponentHandler(handler.get());
        plugin->SetGraphicsFactory([this] { return new MenuGfx(plugin.get()); });
        plugin->SetLayoutFunction([this](IGfxSurface* surface) {
            auto* g = static_cast<MenuGfx*>(surface);
            g->AddControl(new MenuControl({0, 0, 1100, 760}));
            control = static_cast<MenuControl*>(g->AddControl(new MenuControl({0, 0, 100, 100}, ikit::testing::kMode)));
        });
        if (attachView) {
            view = vst3::Ref<vst3::IPlugView>::adopt(plugin->createView("editor"));
            // The host menu is only offered through an attached view, as the no-view case below
            // checks.
            EXPECT_EQ(view->attached(&parentWindow, vst3::kPlatformTypeHWND), vst3::kResultOk);
        } else {
            plugin->OpenEditorWindow(&parentWindow);
        }
        gfx = static_cast<MenuGfx*>(plugin->GetGraphics());
    }
    // The editor is shut down the same way it was opened.
    ~HostedMenuEditor()
    {
        if (view)
            view->removed();
        else
            plugin->CloseEditorWindow();
    }

    void RightPress(float x, float y)
    {
        MouseEvent e{x, y, 0, 0, {}};
        e.modifiers.right = true;
        gfx->OnMouseDown({e});
    }
    // Only valid after a menu was made, because lastMenu() has to be non-null.
    const std::vector<vst3::testing::ContextMenu::Entry>& HostItems() const
    {
        return handler->lastMenu()->entries();
    }

    int parentWindow = 0;
    vst3::Ref<ikit::testing::WrapperTestPlugin> plugin;
    vst3::Ref<ComponentHandler> handler;
    vst3::Ref<vst3::IPlugView> view;
    MenuGfx* gfx = nullptr;
    MenuControl* control = nullptr;
};

std::string Name(const Item& item)
{
    char text[512];
    // Converts the host item's name to 8-bit text in a buffer of 512 bytes.
    vst3::fromString128(item.name, text, sizeof text);
    return text;
}

TEST(HostMenu, TheControlsItemsGoFirstWithCountedTagsAndHostFlags)
{
    HostedMenuEditor e;
    // Covers a plain item, a separator, every flag combination, and a submenu that holds an item
    // from its initializer list and one added later.
    e.control->fill = [](IPopupMenu& menu) {
        menu.AddItem("Plain");
        menu.AddItem("", PopupMenuItem::kSeparator);
        menu.AddItem("Greyed", PopupMenuItem::kGreyed);
        menu.AddItem("Checked", PopupMenuItem::kChecked);
        menu.AddItem("Both", PopupMenuItem::kChecked | PopupMenuItem::kGreyed);
        menu.AddItem("Disabled", PopupMenuItem::kDisabled);
        auto sub = std::make_unique<IPopupMenu>("", std::initializer_list<const char*>{"S1"});
        sub->AddItem("S2", PopupMenuItem::kChecked);
        menu.AddSubmenu("Sub & more", std::move(sub));
        menu.AddItem("Last");
    };
    e.RightPress(50, 50);
    ASSERT_NE(e.handler->lastMenu(), nullptr);
    EXPECT_EQ(e.handler->lastMenuView(), e.view.get());
    EXPECT_TRUE(e.handler->lastMenuHadParam());
    EXPECT_EQ(e.handler->lastMenuParam(), vst3::ParamID(ikit::testing::kMode));

    struct Expected {
        const char* name;
        int flags;
    };
    // The submenu becomes three things in a row: a start entry with its name, its own items, and
    // an end entry with the same name. That makes eleven entries, and the host flags differ from
    // the PopupMenuItem values, so Disabled maps to 0.
    const Expected expected[] = {
        {"Plain", 0},       {"", 1},       {"Greyed", 2},           {"Checked", 4}, {"Both", 6},
        {"Disabled", 0},    {"Sub & more", 10}, {"S1", 0}, {"S2", 4}, {"Sub & more", 17}, {"Last", 0},
    };
    const auto& items = e.HostItems();
    ASSERT_EQ(items.size(), std::size(expected));
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Name(items[i].item), expected[i].name);
        // Tags count through the flat list, submenu entries included, so S2 ends up at 8.
        EXPECT_EQ(items[i].item.tag, static_cast<int>(i));
        EXPECT_EQ(items[i].item.flags, expected[i].flags);
        // Every entry has the control itself as its target, so a choice goes straight back to it.
        EXPECT_EQ(items[i].target.get(), static_cast<vst3::IContextMenuTarget*>(e.control));
    }
    EXPECT_EQ(e.handler->lastMenu()->popupCount(), 1);

    // The host's choice comes back to the control.
    EXPECT_EQ(e.handler->lastMenu()->choose(8), vst3::kResultOk);
    EXPECT_EQ(e.control->chosen, std::vector<int>{8});
    // A menu choice begins no parameter gesture.
    EXPECT_TRUE(e.handler->callsOf(ComponentHandler::Kind::BeginEdit).empty());
}

TEST(HostMenu, LongNamesAreCutWithinTheFieldAndNeverInsideAPair)
{
    struct Case {
        const char* name;
        std::string text;
        int units;
    };
    const std::string emoji = "\xF0\x9F\x98\x80";
    // The field holds 128 UTF-16 units with one kept for the terminator. 200 a's are cut to 127.
    // With 126 c's plus a two-unit pair, 128 units will not fit, and the pair is dropped whole,
    // leaving 126. With 125 d's, the pair and "e", the pair fits and only the "e" is cut, leaving
    // 127.
    const Case cases[] = {
        {"200 characters", std::string(200, 'a'), 127},
        {"127 characters", std::string(127, 'b'), 127},
        {"a pair across the end", std::string(126, 'c') + emoji, 126},
        {"a pair just inside", std::string(125, 'd') + emoji + "e", 127},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostedMenuEditor e;
        e.control->fill = [&c](IPopupMenu& menu) { menu.AddItem(c.text.c_str()); };
        e.RightPress(50, 50);
        ASSERT_EQ(e.HostItems().size(), 1u);
        const Item& item = e.HostItems()[0].item;
        EXPECT_EQ(vst3::length16(item.name, 128), c.units);
        // The name is terminated at its last slot in every case.
        EXPECT_EQ(item.name[127], 0);
    }
}

TEST(HostMenu, PopsUpAtThePressInDevicePixels)
{
    struct Case {
        float screenScale;
        float x, y;
        int popupX, popupY;
    };
    // Press coordinates are scaled and then truncated: 10.6 × 1.5 = 15.9 gives 15, 20.2 × 1.5 =
    // 30.3 gives 30, and 33.3 × 2 = 66.6 gives 66 while 0.4 × 2 = 0.8 gives 0.
    for (const Case& c : {Case{1.0f, 10.6f, 20.2f, 10, 20}, Case{1.5f, 10.6f, 20.2f, 15, 30},
                          Case{2.0f, 33.3f, 0.4f, 66, 0}}) {
        SCOPED_TRACE(c.screenScale);
        HostedMenuEditor e;
        // The screen scale is set before the press, so the popup point is converted to device
        // pixels.
        e.gfx->ApplyScreenScale(c.screenScale);
        e.RightPress(c.x, c.y);
        ASSERT_NE(e.handler->lastMenu(), nullptr);
        EXPECT_EQ(e.handler->lastMenu()->popupX(), c.popupX);
        EXPECT_EQ(e.handler->lastMenu()->popupY(), c.popupY);
    }
}

TEST(HostMenu, NoMenuWithoutTheHostsContextMenusOrAnAttachedView)
{
    struct Case {
        const char* name;
        bool handler3;
        bool view;
    };
    // One case has a handler that does not offer the newer context-menu interface, the other opens
    // the editor without an attached view.
    for (const Case& c : {Case{"older host", false, true}, Case{"no view", true, false}}) {
        SCOPED_TRACE(c.name);
        HostedMenuEditor e(c.handler3, c.view);
        e.control->fill = [](IPopupMenu& menu) { menu.AddItem("Item"); };
        e.RightPress(50, 50);
        EXPECT_EQ(e.handler->lastMenu(), nullptr);
        EXPECT_TRUE(e.gfx->menus.empty()) << "no menu of our own instead";
        // Without a menu nothing can be chosen, so no tag reaches the control.
        EXPECT_TRUE(e.control->chosen.empty());
    }
}

}  // namespace
}  // namespace ikit::igfx::testing

// The wrapper's test plug-in with an editor on the real window layer: one
// pure red control, and the space key taken. A module of its own, so the host
// tests can drive the editor view through a loaded bundle.

#include "graphics/platform/igfx_win.h"
#include "host_test/test_effect_ids.h"
#include "module_entry.h"
#include "tests/wrapper_test_plugin.h"

namespace {

using namespace ikit::igfx;

class RedControl : public IWidget {
public:
    RedControl() : IWidget(IRect(20.0f, 20.0f, 120.0f, 70.0f)) {}
    void Draw(IGfx& g) override { g.FillRect(IColour(255, 255, 0, 0), GetRect()); }
};

ikit::testing::TestPluginOptions EditorOptions()
{
    ikit::testing::TestPluginOptions options;
    options.editor = true;
    return options;
}

struct RedEditorPlugin : ikit::testing::WrapperTestPlugin {
    RedEditorPlugin() : WrapperTestPlugin(EditorOptions())
    {
        SetGraphicsFactory([this]() -> IGfxSurface* {
            auto* graphics = new IGfxWin(this, EditorWidth(), EditorHeight(), 30, 1.0f);
            graphics->SetPlatformModuleHandle(ikit::GraphicsModuleHandle());
            return graphics;
        });
        SetLayoutFunction([](IGfxSurface* surface) {
            auto* graphics = static_cast<IGfxWin*>(surface);
            graphics->AddControl(new RedControl());
            graphics->SetKeyHandler([](const KeyPress& key, bool) { return key.key == VK_SPACE; });
        });
    }
};

}  // namespace

ikit::ModuleDescription ikit::DescribeModule()
{
    return {"Tests",     "",   "",      kViewPluginClassId,
            "View Test", "Fx", "1.0.0", &ikit::CreatePluginUnderLock<RedEditorPlugin>};
}

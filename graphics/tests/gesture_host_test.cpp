// Edit gestures as a host sees them: the wrapper's test plug-in with an editor
// made of recording graphics, driven by input scripts, with the host's
// component handler recording every begin, perform and end.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <string>

#include "framework/vst3/testing/component_handler.h"
#include "framework/vst3/tests/wrapper_test_plugin.h"
#include "graphics/tests/test_controls.h"

namespace ikit::igfx::testing {
namespace {

using vst3::testing::ComponentHandler;
using Kind = ComponentHandler::Kind;

// Every drag sets all of its slots from the pointer.
class PointerControl : public IWidget {
public:
    using IWidget::IWidget;
    void Draw(IGfx&) override {}
    // The drag deltas are ignored; only the absolute pointer position sets the values.
    void OnMouseDrag(float x, float y, float, float, const MouseModifiers&) override
    {
        ValueFromPointer(x, y, 0, rect_, -1);
    }
};

// A plug-in with a recording component handler and an open editor laid out as a full-size pointer
// control, a gain knob at 0..100 and a two-slot pointer control at 200..300. The handler is set
// before the editor opens, so every edit from the first input on is recorded.
struct HostedEditor {
    HostedEditor()
    {
        handler = vst3::Ref<ComponentHandler>::adopt(new ComponentHandler());
        plugin->setComponentHandler(handler.get());
        // plugin is a member initializer, so it already exists when the editor asks this factory
        // for its graphics.
        plugin->SetGraphicsFactory([this] { return new RecordingGfx(plugin.get()); });
        plugin->SetLayoutFunction([this](IGfxSurface* surface) {
            auto* g = static_cast<RecordingGfx*>(surface);
            g->AddControl(new PointerControl({0, 0, 1100, 760}));
            // Added after the full-size control, so a press at 50,50 hits the knob, because the
            // last added control wins where two overlap.
            knob = static_cast<TestKnob*>(g->AddControl(new TestKnob({0, 0, 100, 100}, ikit::testing::kGain)));
            pair = g->AddControl(new PointerControl({200, 0, 300, 100}, {ikit::testing::kMode, ikit::testing::kEnabled}));
        });
        plugin->OpenEditorWindow(nullptr);
        // The graphics object is reached through the plug-in after opening; this struct only
        // borrows the pointer.
        gfx = static_cast<RecordingGfx*>(plugin->GetGraphics());
    }

    void Press(float x, float y, bool right = false)
    {
        MouseEvent e{x, y, 0, 0, {}};
        // A right press clears left, so the two buttons never show up together.
        e.modifiers.left = !right;
        e.modifiers.right = right;
        gfx->OnMouseDown({e});
    }
    void Drag(float x, float y, float dY)
    {
        // Only dY is set, and it is never zero in the scripts, because a drag without movement is
        // not passed to the held control.
        MouseEvent e{x, y, 0, dY, {}};
        e.modifiers.left = true;
        gfx->OnMouseDrag({e});
    }
    void Release(float x, float y) { gfx->OnMouseUp({MouseEvent{x, y, 0, 0, {}}}); }

    vst3::Ref<ikit::testing::WrapperTestPlugin> plugin = ikit::testing::MakeInitializedPlugin();
    vst3::Ref<ComponentHandler> handler;
    RecordingGfx* gfx = nullptr;
    TestKnob* knob = nullptr;
    IWidget* pair = nullptr;
};

// Per parameter id: no begin inside an open gesture, every perform and end
// inside one, and nothing left open.
void ExpectBalancedGestures(const std::vector<ComponentHandler::Call>& calls)
{
    // Open gestures per parameter id; operator[] starts each new id at zero.
    std::map<vst3::ParamID, int> open;
    for (size_t i = 0; i < calls.size(); ++i) {
        const ComponentHandler::Call& call = calls[i];
        SCOPED_TRACE("call " + std::to_string(i) + " on id " + std::to_string(call.id));
        if (call.kind == Kind::BeginEdit) {
            // A count above one would mean the host saw two begins for the same parameter without
            // an end between them.
            EXPECT_EQ(open[call.id], 0) << "second begin";
            ++open[call.id];
        } else if (call.kind == Kind::PerformEdit) {
            EXPECT_EQ(open[call.id], 1) << "perform outside a gesture";
        } else if (call.kind == Kind::EndEdit) {
            EXPECT_EQ(open[call.id], 1) << "end without a begin";
            // Decremented even after a failed check, so one fault does not report the rest of the
            // calls wrongly.
            --open[call.id];
        }
    }
    // Runs after every call has been read, so an end that never came shows up here and not as an
    // error in the loop.
    for (const auto& [id, count] : open)
        EXPECT_EQ(count, 0) << "gesture left open on id " << id;
}

TEST(HostGestures, EveryInputScriptLeavesBalancedGestures)
{
    struct Script {
        const char* name;
        std::function<void(HostedEditor&)> run;
    };
    // Each script is one way input can stop in the middle of a gesture, and each one runs on a new
    // editor.
    const Script scripts[] = {
        {"press, drag, release",
         [](HostedEditor& e) {
             e.Press(50, 50);
             e.Drag(50, 40, -10);
             e.Release(50, 40);
         }},
        {"right press while held",
         [](HostedEditor& e) {
             e.Press(50, 50);
             e.Drag(50, 40, -10);
             // A right press while the left drag is still held must not open a second gesture on
             // the knob.
             e.Press(50, 40, true);
             e.Drag(50, 30, -10);
             e.Release(50, 30);
         }},
        {"resize mid-drag",
         [](HostedEditor& e) {
             e.Press(50, 50);
             e.Drag(50, 40, -10);
             // The host resizes the editor between two drags of the same press.
             e.plugin->OnHostResizedEditor(1300, 900);
             e.Drag(50, 30, -10);
             e.Release(50, 30);
         }},
        {"wheel", [](HostedEditor& e) { e.gfx->OnMouseWheel(50, 50, {}, 2.0f); }},
        {"double click",
         [](HostedEditor& e) {
             e.Press(50, 50);
             e.Drag(50, 40, -10);
             e.Release(50, 40);
             // The double click gets its own release, so a gesture it begins also has to end.
             e.gfx->OnMouseDblClick(50, 40, {});
             e.Release(50, 40);
         }},
        {"editor closed mid-drag",
         [](HostedEditor& e) {
             e.Press(50, 50);
             e.Drag(50, 40, -10);
             // There is no release at all; closing the editor has to end the open gesture itself.
             e.plugin->CloseEditorWindow();
         }},
        {"two-slot control",
         [](HostedEditor& e) {
             // At 250,50 the press lands on the control bound to kMode and kEnabled, so each of
             // the two ids needs its own balanced gesture.
             e.Press(250, 50);
             e.Drag(250, 20, -30);
             e.Release(250, 20);
         }},
        {"rebind during a press",
         [](HostedEditor& e) {
             e.Press(50, 50);
             e.Drag(50, 40, -10);
             // The knob moves to kRate while the press is still held; the next drag and the
             // release must not leave kGain open.
             e.knob->BindParam(ikit::testing::kRate, 0);
             e.Drag(50, 30, -10);
             e.Release(50, 30);
         }},
        {"second press before the release",
         [](HostedEditor& e) {
             e.Press(50, 50);
             e.Press(50, 50);
             e.Drag(50, 40, -10);
             e.Release(50, 40);
         }},
        {"capture released for a dialog",
         [](HostedEditor& e) {
             e.Press(250, 50);
             e.Drag(250, 20, -30);
             // Capture is dropped before the release comes, as it is when a dialog opens.
             e.gfx->ReleaseMouseCapture();
             e.Release(250, 20);
         }},
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.name);
        HostedEditor editor;
        script.run(editor);
        // Each script has to perform at least one edit, otherwise an empty call list would pass
        // the balance check without testing anything.
        EXPECT_FALSE(editor.handler->callsOf(Kind::PerformEdit).empty());
        ExpectBalancedGestures(editor.handler->calls());
    }
}

TEST(HostGestures, ARebindEndsWhatThePressBegan)
{
    HostedEditor e;
    e.Press(50, 50);
    // The press began a gesture on kGain, so exactly one end must still go to kGain after the knob
    // has moved to kRate.
    e.knob->BindParam(ikit::testing::kRate, 0);
    e.Release(50, 50);
    const auto ends = e.handler->callsOf(Kind::EndEdit);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].id, static_cast<vst3::ParamID>(ikit::testing::kGain));
}

TEST(HostGestures, AValueThatIsNoNumberNeverReachesTheHost)
{
    HostedEditor e;
    const double before = e.plugin->GetParam(ikit::testing::kGain)->Value();
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        e.plugin->ApplyParamChangeFromEditor(ikit::testing::kGain, bad);
    EXPECT_TRUE(e.handler->callsOf(Kind::PerformEdit).empty());
    EXPECT_EQ(e.plugin->GetParam(ikit::testing::kGain)->Value(), before);
}

TEST(HostGestures, APlugInReleasedWithItsEditorOpenMidDragCallsNothing)
{
    bool destroyed = false;
    {
        HostedEditor e;
        // Replaces the plug-in the constructor built, which is released here, by one that sets
        // destroyed when it is deleted; the handler, factory, layout and editor are then set up
        // again on it.
        e.plugin = vst3::Ref<ikit::testing::WrapperTestPlugin>::adopt(new ikit::testing::WrapperTestPlugin({}, &destroyed));
        e.plugin->setComponentHandler(e.handler.get());
        e.plugin->SetGraphicsFactory([&e] { return new RecordingGfx(e.plugin.get()); });
        e.plugin->SetLayoutFunction(
            [&e](IGfxSurface* g) { e.knob = static_cast<TestKnob*>(static_cast<RecordingGfx*>(g)->AddControl(
                                       new TestKnob({0, 0, 100, 100}, ikit::testing::kGain))); });
        e.plugin->OpenEditorWindow(nullptr);
        e.gfx = static_cast<RecordingGfx*>(e.plugin->GetGraphics());
        e.Press(50, 50);
        e.Drag(50, 40, -10);
        // Cleared, so the check below sees only calls made while the plug-in is torn down.
        e.handler->clear();
        e.plugin.reset();  // the last reference: the plug-in goes with its editor open
        EXPECT_TRUE(destroyed);
        // The open drag may not end its gesture through the handler once the plug-in is gone.
        EXPECT_TRUE(e.handler->calls().empty());
    }
}

}  // namespace
}  // namespace ikit::igfx::testing

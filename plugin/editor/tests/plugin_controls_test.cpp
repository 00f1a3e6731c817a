/*
 * Drives the A/B and copy buttons, the preset menu and the meters against a real plug-in behind a
 * recording host. It checks what each control draws and which edit calls reach the host. Click
 * sends a full left-button gesture through gfx. Poll forces one control to redraw and returns the
 * texts it drew. HostEdits reduces the handler's recorded calls to short strings. Tests clear the
 * handler just before the step they check, so only that step's calls are compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/vst3/ikit_vst3_ids.h"
#include "framework/vst3/testing/parameter_changes.h"
#include "plugin/editor/button.h"
#include "plugin/editor/editor_style.h"
#include "plugin/editor/meters.h"
#include "plugin/editor/preset_menu.h"
#include "plugin/editor/quillorn_editor_plugin.h"
#include "plugin/editor/tests/editor_test_gfx.h"
#include "plugin/factory_presets.h"
#include "plugin/tests/vst3/quillorn_host.h"

using namespace ikit::igfx;
using Kind = vst3::testing::ComponentHandler::Kind;

namespace {

// The editor's controls on a real plug-in behind a recording host.
struct PluginEditor {
    // Members are constructed in declaration order, and link and gfx both read host.plugin(), so
    // host must stay the first member.
    QuillornHost host;
    QuillornEditorPlugin link{host.plugin()};
    EditorTestGfx gfx{&host.plugin()};
    ViewStateRef view = std::make_shared<ViewState>();

    // A press and release of the left button at the control's centre.
    void Click(IWidget& control)
    {
        // Going through gfx.OnMouseDown and OnMouseUp lets the graphics hit-test the point, so the
        // click reaches whatever control lies under the centre.
        MouseEvent event;
        event.x = control.GetRect().CentreX();
        event.y = control.GetRect().CentreY();
        event.modifiers.left = true;
        gfx.OnMouseDown({event});
        gfx.OnMouseUp({event});
    }

    // What the control shows after the next redraw tick's poll.
    std::vector<std::string> Poll(IWidget& control)
    {
        // The result is ignored; the call stands in for the redraw tick's poll, so the control
        // picks up its source before DrawOnly records it.
        control.NeedsRedraw();
        gfx.DrawOnly(control);
        return gfx.Texts();
    }

    // The host's edit calls as "begin 3", "perform 3", "end 3".
    std::vector<std::string> HostEdits()
    {
        std::vector<std::string> edits;
        // Calls of any other kind are dropped, so only the edit gesture is compared.
        for (const auto& call : host.handler().calls()) {
            if (call.kind == Kind::BeginEdit) edits.push_back("begin " + std::to_string(call.id));
            if (call.kind == Kind::PerformEdit) edits.push_back("perform " + std::to_string(call.id));
            if (call.kind == Kind::EndEdit) edits.push_back("end " + std::to_string(call.id));
        }
        return edits;
    }
};

// The expected edits when every parameter is sent as its own begin, perform and end triple in id
// order. For example, with two parameters: begin 0, perform 0, end 0, begin 1, perform 1, end 1.
std::vector<std::string> FullGesture()
{
    std::vector<std::string> edits;
    for (int i = 0; i < kNumParams; ++i)
        for (const char* step : {"begin ", "perform ", "end "})
            edits.push_back(step + std::to_string(i));
    return edits;
}

}  // namespace

TEST(PluginControls, ABSwitchesSlotsAndCopyKeepsTheLabel)
{
    PluginEditor e;
    Button* ab = e.gfx.Add(new Button({934, 40, 990, 82}, "A", &e.link, e.view, kABSlot, -1, 0));
    Button* copy = e.gfx.Add(new Button({1002, 40, 1064, 82}, "COPY", &e.link, e.view, kCopySlot, -1, 0));
    EXPECT_EQ(e.Poll(*ab), std::vector<std::string>{"A"});
    // With the dirty flag cleared, the NeedsRedraw check after the click shows that the click
    // itself asked for a redraw.
    ab->ClearDirty();

    e.host.handler().clear();
    e.Click(*ab);
    EXPECT_TRUE(ab->NeedsRedraw());
    EXPECT_EQ(e.Poll(*ab), std::vector<std::string>{"B"});
    EXPECT_EQ(e.HostEdits(), FullGesture());

    e.Click(*ab);
    EXPECT_EQ(e.Poll(*ab), std::vector<std::string>{"A"});

    e.host.handler().clear();
    e.Click(*copy);
    // The two A/B clicks left slot A showing, and copying is expected to keep it that way while
    // sending no edits.
    EXPECT_FALSE(e.host.plugin().SlotBShowing());
    EXPECT_EQ(e.Poll(*ab), std::vector<std::string>{"A"});
    EXPECT_TRUE(e.HostEdits().empty()) << "copying tells the host nothing";
}

TEST(PluginControls, PresetMenuRecallsFactoryPresets)
{
    PluginEditor e;
    Quillorn& plugin = e.host.plugin();
    PresetMenu* presets = e.gfx.Add(new PresetMenu(&e.link, e.view));
    EXPECT_EQ(e.Poll(*presets), std::vector<std::string>{"Custom"}) << "the defaults are no preset";

    // choose is the menu item the test graphics picks. Item 16 is expected to recall the preset
    // with Q at 4 named Vowel Motion, and -1 closes the menu without a choice.
    e.gfx.choose = 16;
    e.Click(*presets);
    EXPECT_EQ(plugin.GetParam(kQ)->Value(), 4.0);
    EXPECT_EQ(e.Poll(*presets), std::vector<std::string>{"Vowel Motion"});

    const std::vector<float> before = CurrentValues(plugin);
    e.host.handler().clear();
    e.gfx.choose = -1;
    e.Click(*presets);
    // Both clicks opened the menu, so the second click reached it even though nothing was chosen.
    EXPECT_EQ(e.gfx.menusShown, 2);
    EXPECT_EQ(CurrentValues(plugin), before) << "a menu closed without a choice changes nothing";
    EXPECT_TRUE(e.HostEdits().empty());
    presets->ClearDirty();
    EXPECT_FALSE(presets->NeedsRedraw());

    // Moving the centre to 1000 Hz through the user-interface path is expected to drop the label
    // back to Custom.
    plugin.SetParamFromUserInterface(kCenter, plugin.GetParam(kCenter)->NormalizeValue(1000.0));
    EXPECT_EQ(e.Poll(*presets), std::vector<std::string>{"Custom"}) << "an edit away from the preset";
}

TEST(PluginControls, MetersFollowTheEngine)
{
    PluginEditor e;
    Meters* meters = e.gfx.Add(new Meters({36, 254, 294, 318}, &e.link));
    EXPECT_EQ(e.Poll(*meters), (std::vector<std::string>{"INPUT", "-inf", "WET", "-inf", "OUTPUT", "-inf", "DUCK",
                                                         "0%"}));

    // With the host's bypass on the output is the input, delayed: a full-scale
    // impulse and then one of 0.001 come out exactly.
    vst3::testing::ParameterChanges bypass;
    // Bypass is set to 1.0 at sample offset 0, so it holds for the whole block.
    bypass.add(ikit::kBypassParamId, 0, 1.0);
    // Two channels of 128 samples, with the impulse at sample 0 in both.
    Channels in(2, std::vector<float>(128, 0.0f)), out;
    in[0][0] = in[1][0] = 1.0f;
    e.host.Process(in, out, &bypass);
    // After clearing, a true NeedsRedraw shows that the processed block changed the levels the
    // meters poll.
    meters->ClearDirty();
    EXPECT_TRUE(meters->NeedsRedraw());
    e.gfx.DrawOnly(*meters);
    // A full-scale sample of 1.0 reads 0.0 dB. The test expects it drawn in amber, with a bar
    // spanning x 214 to 290 at the top of the output row.
    const DrawOp* output = e.gfx.FindText("0.0 dB");
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->colour, kAmberColour);
    bool fullOverBar = false;
    for (const DrawOp& op : e.gfx.OpsNamed("FillRoundRect"))
        fullOverBar |= op.rect == IRect(214, 276, 290, 282) && op.colour == IColour(255, 231, 117, 101);
    EXPECT_TRUE(fullOverBar);

    // 20 log10 of 0.001 is -60, so the output meter is expected to read -60.0 dB.
    in[0][0] = in[1][0] = 0.001f;
    e.host.Process(in, out);
    EXPECT_TRUE(meters->NeedsRedraw());
    e.gfx.DrawOnly(*meters);
    ASSERT_NE(e.gfx.FindText("-60.0 dB"), nullptr);
    for (const DrawOp& op : e.gfx.OpsNamed("FillRoundRect"))
        EXPECT_FALSE(op.rect.left == 214 && op.rect.top == 276 && op.rect.right < 290) << "no output bar at -60 dB";

    // No block has been processed since the last draw, so the levels are unchanged and no redraw
    // is expected.
    meters->ClearDirty();
    EXPECT_FALSE(meters->NeedsRedraw()) << "unchanged levels";
}

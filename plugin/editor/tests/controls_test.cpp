/*
 * Tests the editor's buttons, logo, help panel and preset box against a recording graphics object
 * and a fake plugin. The checks cover drawn colours, rectangles and texts, parameter gestures,
 * opened links and help-panel headings. Each test builds a fresh Editor bundle and adds the
 * control to its graphics object. It then drives the control with mouse-over, mouse-down, key
 * presses or redraw polls. DrawOnly records one control's drawing, so OpsNamed, FindText and Texts
 * inspect only that control.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "graphics/tests/recording_delegate.h"
#include "plugin/editor/brand.h"
#include "plugin/editor/button.h"
#include "plugin/editor/context_help.h"
#include "plugin/editor/editor_style.h"
#include "plugin/editor/maker_links.h"
#include "plugin/editor/preset_menu.h"
#include "plugin/editor/tests/editor_test_gfx.h"
#include "plugin/editor/tests/fake_editor_plugin.h"

using namespace ikit::igfx;

namespace {

// Members are initialised in declaration order, so the delegate exists before the graphics object
// that is built on it.
struct Editor {
    ikit::igfx::testing::RecordingDelegate delegate{kNumParams};
    EditorTestGfx gfx{&delegate};
    FakeEditorPlugin plugin;
    ViewStateRef view = std::make_shared<ViewState>();
};

void Hover(IWidget& control)
{
    // Hovering at the centre keeps the point inside the control's rectangle.
    control.OnMouseOver(control.GetRect().CentreX(), control.GetRect().CentreY(), {});
}

IWidget* MakeButton(Editor& e, EButtonKind kind, const char* caption, int param = -1)
{
    // Every button made here shares one rectangle; only the kind, caption and parameter vary.
    return new Button({100, 100, 200, 140}, caption, &e.plugin, e.view, kind, param, 0);
}

KeyPress Key(int code)
{
    // Only the key code is set; the other fields keep their defaults.
    KeyPress key;
    key.key = code;
    return key;
}

}  // namespace

TEST(Controls, ToggleButtonsDrawTheirPanelVariant)
{
    struct ToggleCase {
        int param;
        const char* caption;
        IColour selectedFill;
        IColour hoverOutline;
    };
    // These are the selected fills for the teal and amber panel variants.
    const IColour teal{255, 37, 65, 65};
    const IColour amber{255, 70, 54, 38};
    // HOLD takes the teal variant, and the other three toggles share the amber one.
    const ToggleCase cases[] = {
        {kModulationHold, "HOLD", teal, kTealColour},
        {kWetSolo, "WET SOLO", amber, kAmberColour},
        {kBypass, "BYPASS", amber, kAmberColour},
        {kTempoSync, "SYNC", amber, kAmberColour},
    };
    for (const ToggleCase& c : cases) {
        Editor e;
        Button* toggle =
            e.gfx.Add(new Button({36, 714, 155, 750}, c.caption, &e.plugin, e.view, kParamToggle, c.param, 0));

        e.gfx.DrawOnly(*toggle);
        ASSERT_FALSE(e.gfx.OpsNamed("FillRoundRect").empty());
        EXPECT_EQ(e.gfx.OpsNamed("FillRoundRect")[0].colour, kPanelColour) << c.caption << " off";
        EXPECT_EQ(e.gfx.OpsNamed("DrawRoundRect")[0].colour, kOutlineColour) << c.caption << " off";
        EXPECT_EQ(e.gfx.OpsNamed("FillCircle")[0].colour, kMutedColour) << c.caption << " off";
        ASSERT_NE(e.gfx.FindText(c.caption), nullptr);
        EXPECT_EQ(e.gfx.FindText(c.caption)->colour, kMutedColour);

        // Stores the on value without a gesture and then hovers, so one draw shows both the
        // selected and the hovered colours.
        toggle->StoreValue(1.0, 0);
        Hover(*toggle);
        e.gfx.DrawOnly(*toggle);
        EXPECT_EQ(e.gfx.OpsNamed("FillRoundRect")[0].colour, c.selectedFill) << c.caption << " on";
        EXPECT_EQ(e.gfx.OpsNamed("DrawRoundRect")[0].colour, c.hoverOutline) << c.caption << " hovered";
        EXPECT_EQ(e.gfx.OpsNamed("FillCircle")[0].colour, kTealColour) << c.caption << " on";
        EXPECT_EQ(e.gfx.FindText(c.caption)->colour, kTextColour) << c.caption << " on";
    }
}

TEST(Controls, ToggleButtonsSwitchTheirParameter)
{
    Editor e;
    Button* bypass = e.gfx.Add(new Button({307, 714, 426, 750}, "BYPASS", &e.plugin, e.view, kParamToggle, kBypass, 0));
    // A press toggles bypass on, one key toggles it back, and another key is refused and leaves it
    // off.
    bypass->OnMouseDown(310, 720, {});
    EXPECT_EQ(bypass->GetValue(0), 1.0);
    EXPECT_TRUE(bypass->OnKeyDown(0, 0, Key(32)));
    EXPECT_EQ(bypass->GetValue(0), 0.0);
    EXPECT_FALSE(bypass->OnKeyDown(0, 0, Key(65)));
    // Each toggle appears in the delegate log as its own begin, set and end for the bypass
    // parameter.
    EXPECT_EQ(e.delegate.log, (std::vector<std::string>{"begin 38", "set 38 1", "end 38", "begin 38", "set 38 0",
                                                        "end 38"}));
}

TEST(Controls, HoveringExplainsTheControlExceptTabs)
{
    struct HoverCase {
        const char* name;
        std::function<IWidget*(Editor&)> make;
        const char* heading;  // null: the help panel stays as it was
    };
    const HoverCase cases[] = {
        {"A/B", [](Editor& e) { return MakeButton(e, kABSlot, "A"); }, "A/B COMPARISON"},
        {"COPY", [](Editor& e) { return MakeButton(e, kCopySlot, "COPY"); }, "COPY CURRENT SETTINGS"},
        {"support", [](Editor& e) { return MakeButton(e, kSupport, kSupportAddress); }, "VELDRANIX SUPPORT"},
        {"toggle", [](Editor& e) { return MakeButton(e, kParamToggle, "SYNC", kTempoSync); }, "Tempo Sync"},
        {"preset menu", [](Editor& e) -> IWidget* { return new PresetMenu(&e.plugin, e.view); }, "FACTORY PRESETS"},
        {"logo", [](Editor& e) -> IWidget* { return new Brand(SvgHandle{}, e.view); }, "VELDRANIX"},
        {"tab", [](Editor& e) { return MakeButton(e, kPageTab, "BASIC"); }, nullptr},
        {"ADVANCED", [](Editor& e) { return MakeButton(e, kAdvanced, "ADVANCED"); }, nullptr},
    };
    // Page tabs and ADVANCED leave the heading and text as they were; every other control here
    // replaces both.
    for (const HoverCase& c : cases) {
        Editor e;
        IWidget* control = e.gfx.Add(c.make(e));
        e.view->heading = "BEFORE";
        e.view->text = "before";
        Hover(*control);
        EXPECT_EQ(e.view->heading, c.heading ? c.heading : "BEFORE") << c.name;
        // Compares against the old text, so the check passes for any new wording.
        EXPECT_EQ(e.view->text != "before", c.heading != nullptr) << c.name;
        // Controls that leave the help panel alone still register the hover.
        EXPECT_TRUE(control->GetMouseIsOver()) << c.name;
    }
}

TEST(Controls, BrandOpensTheMakersPage)
{
    Editor e;
    Brand* brand = e.gfx.Add(new Brand(SvgHandle{}, e.view));
    e.gfx.DrawOnly(*brand);
    // With an empty SvgHandle, the brand draws its name in a 202 by 42 rectangle at the top left
    // instead.
    ASSERT_NE(e.gfx.FindText("VELDRANIX"), nullptr) << "without a logo the name is drawn";
    EXPECT_EQ(e.gfx.FindText("VELDRANIX")->rect, IRect(36, 0, 238, 42));
    EXPECT_TRUE(e.gfx.OpsNamed("DrawLine").empty()) << "no underline until hovered";
    Hover(*brand);
    e.gfx.DrawOnly(*brand);
    ASSERT_EQ(e.gfx.OpsNamed("DrawLine").size(), 1u);
    EXPECT_EQ(e.gfx.OpsNamed("DrawLine")[0].colour, kAmberColour);

    // A right press still opens the page, because PressableWidget acts on any mouse button.
    MouseModifiers right;
    right.right = true;
    brand->OnMouseDown(50, 20, right);
    EXPECT_TRUE(brand->OnKeyDown(0, 0, Key(13)));
    EXPECT_FALSE(brand->OnKeyDown(0, 0, Key(9)));
    // Two opens are recorded, one for the right press and one for the accepted key; the refused
    // key adds nothing.
    EXPECT_EQ(e.gfx.urls, (std::vector<std::string>{kMakerWebUrl, kMakerWebUrl}));
}

TEST(Controls, SupportWritesToTheMaker)
{
    Editor e;
    Button* support = e.gfx.Add(new Button({850, 714, 1064, 750}, kSupportAddress, &e.plugin, e.view, kSupport, -1, 0));
    support->OnMouseDown(900, 730, {});
    // A press opens kSupportMailto, and the caption is drawn at size 13.
    EXPECT_EQ(e.gfx.urls, (std::vector<std::string>{kSupportMailto}));
    e.gfx.DrawOnly(*support);
    ASSERT_NE(e.gfx.FindText(kSupportAddress), nullptr);
    EXPECT_EQ(e.gfx.FindText(kSupportAddress)->size, 13.0f);
}

TEST(Controls, HelpPanelRedrawsWhenItsTextChanges)
{
    Editor e;
    ContextHelp* help = e.gfx.Add(new ContextHelp({36, 663, 1064, 700}, e.view));
    SetPageTexts(*e.view, kBasicPage);
    // Setting the page texts counts as a change, so the first poll redraws; after ClearDirty, the
    // same texts do not.
    EXPECT_TRUE(help->NeedsRedraw());
    help->ClearDirty();
    EXPECT_FALSE(help->NeedsRedraw()) << "nothing changed";

    e.view->text = "Other words.";
    EXPECT_TRUE(help->NeedsRedraw());
    help->ClearDirty();
    EXPECT_FALSE(help->NeedsRedraw());

    e.gfx.DrawOnly(*help);
    // Only the heading and the body are drawn: the heading in amber, the body as a muted text box
    // starting at x 279.
    EXPECT_EQ(e.gfx.Texts(), (std::vector<std::string>{"BASIC / YOUR MAIN CONTROLS", "Other words."}));
    EXPECT_EQ(e.gfx.FindText("BASIC / YOUR MAIN CONTROLS")->colour, kAmberColour);
    EXPECT_EQ(e.gfx.OpsNamed("TextBox")[0].colour, kMutedColour);
    EXPECT_EQ(e.gfx.OpsNamed("TextBox")[0].rect, IRect(279, 663, 1064, 700));
}

TEST(Controls, PresetBoxNamesTheMatchingPreset)
{
    Editor e;
    PresetMenu* presets = e.gfx.Add(new PresetMenu(&e.plugin, e.view));
    struct MatchCase {
        int matched;
        const char* shown;
    };
    // The closing -1 after 23 checks that a return to Custom also redraws.
    const MatchCase cases[] = {{-1, "Custom"}, {0, "Four-Stage Guitar"}, {23, "Spectral Quillorn"}, {-1, "Custom"}};
    for (const MatchCase& c : cases) {
        e.plugin.matchedPreset = c.matched;
        EXPECT_TRUE(presets->NeedsRedraw()) << c.shown;
        presets->ClearDirty();
        // A second poll with the same match reports nothing to redraw.
        EXPECT_FALSE(presets->NeedsRedraw()) << c.shown << " again";
        e.gfx.DrawOnly(*presets);
        ASSERT_NE(e.gfx.FindText(c.shown), nullptr) << c.shown;
        // The range 638 to 895 is the box from 624 to 921, less 14 on the left and 26 on the
        // right.
        EXPECT_EQ(e.gfx.FindText(c.shown)->rect, IRect(638, 40, 895, 82));
    }
}

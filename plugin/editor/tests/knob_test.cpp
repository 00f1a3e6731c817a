/*
 * Tests the knob, enum menu and value entry controls inside the full editor fixture. It covers
 * opening and closing the value entry, dragging, typed values with units, arrow and Home keys,
 * greying driven by the phaser family and tempo sync, and menu choices. Most cases build a fresh
 * fixture, so each starts from default parameter values.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "plugin/editor/editor_keys.h"
#include "plugin/editor/enum_menu.h"
#include "plugin/editor/knob.h"
#include "plugin/editor/tests/editor_fixture.h"
#include "plugin/editor/typed_value.h"
#include "plugin/editor/value_entry.h"

using namespace ikit::igfx;

namespace {

constexpr int kEscape = 27;

// The page a parameter's cell is on.
int PageOf(int param)
{
    // Returns the page of the first group that lists the parameter, or -1 when none does.
    for (const PageGroup& g : kPageGroups)
        for (int k = 0; k < g.count; ++k)
            if (g.params[k] == param)
                return g.page;
    return -1;
}

void PressValueBox(EditorFixture& e, const Knob& knob)
{
    const IRect box = knob.ValueBox();
    e.Click(box.CentreX(), box.CentreY());
}

bool Disabled(IWidget& control)
{
    // The greyed flag is read after NeedsRedraw, the same call the fixture makes before it draws
    // the help panel.
    control.NeedsRedraw();
    return control.IsGreyedOut();
}

}  // namespace

TEST(Knob, AValueBoxPressOpensTheEntryAndAPressElsewhereDrags)
{
    EditorFixture e;
    Knob* depth = e.Find<Knob>(kDepth);
    PressValueBox(e, *depth);
    ASSERT_NE(e.gfx.GetTextEntryOwner(), nullptr);
    EXPECT_NE(e.gfx.GetTextEntryOwner(), depth) << "the knob's value entry receives the text";
    // The entry opens holding the bare number, without the unit that the knob's own value text
    // carries.
    EXPECT_EQ(e.Entry().Text(), "65");
    EXPECT_EQ(e.HelpText(), std::string("DEPTH / ") + kParamHelpTexts[kDepth]);
    e.gfx.DrawOnly(*depth);
    EXPECT_EQ(e.gfx.FindText("65 %"), nullptr) << "no value text under the open entry";
    e.Key(kEscape);
    e.gfx.DrawOnly(*depth);
    EXPECT_NE(e.gfx.FindText("65 %"), nullptr);

    Knob* rate = e.Find<Knob>(kRate);

    const double before = e.Value(kRate);
    MouseEvent press;
    press.x = rate->GetRect().CentreX();
    // This point, 61 below the knob's top, lies outside the value box, so the press starts a drag
    // rather than opening the entry.
    press.y = rate->GetRect().top + 61;
    press.modifiers.left = true;
    e.gfx.OnMouseDown({press});
    EXPECT_EQ(e.gfx.GetTextEntryOwner(), nullptr);
    EXPECT_TRUE(rate->IsMouseDown());
    MouseEvent drag = press;
    // A negative dY is an upward drag, which the last check expects to raise the rate.
    drag.dY = -20;
    e.gfx.OnMouseDrag({drag});
    e.gfx.OnMouseUp({press});
    EXPECT_GT(e.Value(kRate), before);
}

TEST(Knob, TypedValuesApplyWithTheirUnitsAndBadTextChangesNothing)
{
    struct Typed {
        int param;
        const char* text;
        bool commit;                     // Enter, else Escape
        std::optional<double> expected;  // none: the value stays
    };
    // Units scale the number: "1.2k" gives 1200 and "0.5s" is expected as 500. A typed 150 on Mix
    // is expected to stop at 100. "abc" is rejected, and Escape discards even valid text.
    const Typed cases[] = {
        {kCenter, "1.2k", true, 1200.0},
        {kEnvelopeAttack, "0.5s", true, 500.0},
        {kMix, "150", true, 100.0},
        {kCenter, "abc", true, std::nullopt},
        {kCenter, "1.2k", false, std::nullopt},
    };
    for (const Typed& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.commit ? " Enter" : " Escape"));
        EditorFixture e;
        e.ShowPage(PageOf(c.param));
        Knob* knob = e.Find<Knob>(c.param);
        const double before = e.Value(c.param);
        const std::string helpBefore = e.HelpText();

        PressValueBox(e, *knob);
        ASSERT_NE(e.gfx.GetTextEntryOwner(), nullptr);
        e.Entry().TextEntrySetText(c.text);
        e.Key(c.commit ? kKeyEnter : kEscape);

        EXPECT_EQ(e.gfx.GetTextEntryOwner(), nullptr);
        if (c.expected) {
            EXPECT_NEAR(e.Value(c.param), *c.expected, *c.expected * 1e-9);
        } else {
            EXPECT_EQ(e.Value(c.param), before);
        }
        // Only committed text that changed nothing counts as rejected. The help panel then shows
        // the caption with the typed-value hint instead of the parameter's help.
        const bool rejected = c.commit && !c.expected;
        if (rejected)
            EXPECT_EQ(e.HelpText(), std::string(kControlCaptions[c.param]) + " / " + kTypedValueHint);
        else
            EXPECT_NE(e.HelpText().find(kParamHelpTexts[c.param]), std::string::npos);
    }
}

TEST(Knob, KeysResetAndStepTheValue)
{
    struct Step {
        int key;
        bool shift;
        double change;
    };
    // Arrows step the normalized value by 0.01, or by 0.001 with Shift; Up and Right raise it,
    // Down and Left lower it.
    const Step cases[] = {
        {kKeyUp, false, 0.01}, {kKeyRight, false, 0.01}, {kKeyDown, false, -0.01},
        {kKeyLeft, false, -0.01}, {kKeyUp, true, 0.001}, {kKeyDown, true, -0.001},
    };
    for (const Step& c : cases) {
        // Adding 1000 for Shift keeps the trace distinct for the same key with and without it.
        SCOPED_TRACE(c.key + (c.shift ? 1000 : 0));
        EditorFixture e;
        Knob* depth = e.Find<Knob>(kDepth);
        const double start = depth->GetValue(0);
        KeyPress key;
        key.key = c.key;
        key.shift = c.shift;
        EXPECT_TRUE(depth->OnKeyDown(0, 0, key));
        EXPECT_NEAR(depth->GetValue(0), start + c.change, 1e-12);
        const ikit::IParam* param = e.host.plugin().GetParam(kDepth);
        EXPECT_NEAR(param->NormalizeValue(e.Value(kDepth)), start + c.change, 1e-9) << "the plug-in follows";

        // Resetting the press clears Shift so Home is tested alone; Home returns the value to the
        // parameter's default.
        key = {};
        key.key = kKeyHome;
        EXPECT_TRUE(depth->OnKeyDown(0, 0, key));
        EXPECT_NEAR(e.Value(kDepth), param->GetDefaultValue(), 1e-9);
    }
}

TEST(Knob, DisabledRulesFollowTheFamilyAndSync)
{
    struct Rule {
        int family;
        double sync;
        bool rate, division, q, bank;
    };
    // Read by column: sync 1 greys Rate and frees Note Division, and sync 0 does the reverse. Q is
    // greyed for JFET sweep, dual bank and optical sweep. Both bank knobs are greyed for every
    // family except dual bank.
    const Rule cases[] = {
        {kPhaserJfetSweep, 0.0, false, true, true, true},
        {kPhaserJfetSweep, 1.0, true, false, true, true},
        {kPhaserDualBank, 0.0, false, true, true, false},
        {kPhaserResonant, 1.0, true, false, false, true},
        {kPhaserBarberpole, 0.0, false, true, false, true},
        {kPhaserOpticalSweep, 1.0, true, false, true, true},
    };
    for (const Rule& c : cases) {
        SCOPED_TRACE(c.family * 10 + static_cast<int>(c.sync));
        EditorFixture e;
        e.SetValue(kPhaserType, c.family);
        e.SetValue(kTempoSync, c.sync);
        EXPECT_EQ(Disabled(*e.Find<Knob>(kRate)), c.rate);
        EXPECT_EQ(Disabled(*e.Find<EnumMenu>(kNoteDivision)), c.division);
        EXPECT_EQ(Disabled(*e.Find<Knob>(kQ)), c.q);
        EXPECT_EQ(Disabled(*e.Find<Knob>(kBankBalance)), c.bank);
        EXPECT_EQ(Disabled(*e.Find<Knob>(kBankOffset)), c.bank);
        EXPECT_FALSE(Disabled(*e.Find<Knob>(kDepth)));
    }
}

TEST(Knob, AGreyedKnobShowsSyncAndTakesNoHoverOrPress)
{
    EditorFixture e;
    e.SetValue(kTempoSync, 1.0);
    Knob* rate = e.Find<Knob>(kRate);
    ASSERT_TRUE(Disabled(*rate));
    e.gfx.DrawOnly(*rate);
    EXPECT_NE(e.gfx.FindText("SYNC"), nullptr);

    const std::string help = e.HelpText();
    const double before = e.Value(kRate);
    // Hover, a value-box press and a double-click all land on the greyed knob. None of them may
    // change the help text, open the entry, set hover or move the value.
    e.gfx.OnMouseOver(rate->GetRect().CentreX(), rate->GetRect().top + 61, {});
    PressValueBox(e, *rate);
    e.gfx.OnMouseDblClick(rate->GetRect().CentreX(), rate->GetRect().top + 61, {});
    EXPECT_EQ(e.HelpText(), help);
    EXPECT_EQ(e.gfx.GetTextEntryOwner(), nullptr);
    EXPECT_FALSE(rate->GetMouseIsOver());
    EXPECT_EQ(e.Value(kRate), before);
}

TEST(EnumMenu, AChoiceFromTheMenuApplies)
{
    EditorFixture e;
    // The recording graphics answers the menu synchronously with this index, so one click both
    // shows the menu and applies the choice.
    e.gfx.choose = kPhaserDualBank;
    e.ClickControl(*e.Find<EnumMenu>(kPhaserType));
    EXPECT_EQ(e.gfx.menusShown, 1);
    EXPECT_EQ(e.Value(kPhaserType), kPhaserDualBank);
    EXPECT_EQ(e.HelpText(), std::string(kParamNames[kPhaserType]) + " / " + kParamHelpTexts[kPhaserType]);
}

TEST(EnumMenu, UpAndDownMoveOneChoiceAndStopAtTheEnds)
{
    struct Move {
        double start;
        int key;
        double expected;
    };
    // Up moves to the previous choice and Down to the next, so 2 goes to 1 or 3. Both ends hold: 0
    // with Up stays 0 and 5 with Down stays 5.
    const Move cases[] = {
        {0, kKeyUp, 0}, {5, kKeyDown, 5}, {2, kKeyDown, 3}, {2, kKeyUp, 1},
    };
    for (const Move& c : cases) {
        SCOPED_TRACE(c.start * 100 + c.key);
        EditorFixture e;
        e.SetValue(kPhaserType, c.start);
        KeyPress key;
        key.key = c.key;
        EXPECT_TRUE(e.Find<EnumMenu>(kPhaserType)->OnKeyDown(0, 0, key));
        EXPECT_EQ(e.Value(kPhaserType), c.expected);
    }
}

TEST(ValueEntry, TextWithoutAReceiverIsDropped)
{
    ValueEntry entry(nullptr);
    // A null receiver must drop the completed text without throwing.
    EXPECT_NO_THROW(entry.OnTextEntryCompletion("1.2k", -1));
    std::string received;
    ValueEntry bound([&](const char* text) { received = text; });
    bound.OnTextEntryCompletion("1.2k", -1);
    EXPECT_EQ(received, "1.2k");
}

// Parameter prompts, popup menus and typed values as the control and the
// host see them: which menu or entry opens, what comes back to the control,
// and which begin, perform and end calls reach the delegate.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "graphics/tests/menu_test_gfx.h"
#include "graphics/tests/recording_delegate.h"

namespace ikit::igfx::testing {
namespace {

// Parameter indices for the delegate; kParamCount sizes it.
enum { kFreq, kMode, kEnabled, kBypass, kParamCount };

// Opens its prompt on a press or a key, as the editor's choice menus do.
class PromptControl : public IWidget {
public:
    // Prompts are enabled at construction so a press or key reaches PromptUserInput.
    PromptControl(const IRect& bounds, int paramIndex) : IWidget(bounds, paramIndex) { SetPromptDisabled(false); }
    void Draw(IGfx&) override {}
    void OnMouseDown(float, float, const MouseModifiers&) override { PromptUserInput(0); }
    bool OnKeyDown(float, float, const KeyPress&) override
    {
        PromptUserInput(0);
        return true;
    }
    void OnPopupMenuSelection(IPopupMenu* menu, int valueIndex) override
    {
        // Throws before the base handling so cleanup can be tested when the receiver of a
        // selection fails.
        if (throwOnSelection)
            throw std::runtime_error("receiver failed");
        IWidget::OnPopupMenuSelection(menu, valueIndex);
    }
    void OnTextEntryCompletion(const char* text, int valueIndex) override
    {
        completions.push_back(std::string(text) + " " + std::to_string(valueIndex));
    }
    void OnContextMenuSelection(int tag) override { contextChoices.push_back(tag); }
    // Adds only the items the test sets, so with none the menu is empty.
    void CreateContextMenu(IPopupMenu& menu) override
    {
        for (const std::string& text : contextItems)
            menu.AddItem(text.c_str());
    }

    bool throwOnSelection = false;
    std::vector<std::string> completions;
    std::vector<int> contextChoices;
    std::vector<std::string> contextItems;
};

struct PromptFixture {
    PromptFixture() : delegate(kParamCount)
    {
        // Freq is continuous with a unit label, Mode a four-item choice, Enabled a toggle without
        // texts, and Bypass a toggle with the texts off and on. The tests pick each kind by index.
        delegate.GetParam(kFreq)->DefineContinuous("Freq", 700.0, 20.0, 20000.0, 0.01, "Hz");
        delegate.GetParam(kMode)->DefineChoice("Mode", 2, 4, "", 0, "", "A", "B", "C", "D");
        delegate.GetParam(kEnabled)->DefineToggle("Enabled", false);
        delegate.GetParam(kBypass)->DefineToggle("Bypass", true, "", 0, "", "off", "on");
        gfx = std::make_unique<MenuGfx>(&delegate);
        // Lets the menu stub copy the delegate's log while a menu is up.
        gfx->delegateLog = &delegate.log;
        // Keys never reach the background, so the controls under test sit above one.
        gfx->AddControl(new PromptControl({0, 0, 1100, 760}, -1));
    }
    // The graphics object is released in the body, while the delegate it was given is still alive.
    ~PromptFixture() { gfx.reset(); }

    PromptControl* Add(int paramIndex)
    {
        auto* control = new PromptControl({0, 0, 100, 40}, paramIndex);
        gfx->AddControl(control);
        return control;
    }
    void Press(float x, float y)
    {
        MouseEvent e{x, y, 0, 0, {}};
        e.modifiers.left = true;
        gfx->OnMouseDown({e});
    }
    void Release(float x, float y) { gfx->OnMouseUp({MouseEvent{x, y, 0, 0, {}}}); }
    void Key(float x, float y)
    {
        KeyPress key;
        key.key = 13;
        gfx->OnKeyDown(x, y, key);
    }

    RecordingDelegate delegate;
    std::unique_ptr<MenuGfx> gfx;
};

TEST(Prompts, ChoiceLikeParametersGetAMenuOthersATextEntry)
{
    struct Case {
        const char* name;
        int param;
        bool labelInEntry;
        std::vector<std::string> items;
        std::vector<int> flags;
        const char* title;
        const char* entryCall;
    };
    // Choices and toggles with texts get a menu of those texts titled with the parameter name.
    // Others open a platform text entry holding the current value as text, 700.00 for Freq and 0
    // for Enabled, with the unit added when the label is asked for.
    const Case cases[] = {
        {"choice at 2", kMode, false, {"A", "B", "C", "D"}, {0, 0, 4, 0}, "Mode", nullptr},
        {"toggle with texts", kBypass, false, {"off", "on"}, {0, 4}, "Bypass", nullptr},
        {"toggle without texts", kEnabled, false, {}, {}, nullptr, "ShowPlatformTextEntry(\"0\",2,30,12,70,28,7)"},
        {"continuous", kFreq, false, {}, {}, nullptr, "ShowPlatformTextEntry(\"700.00\",0,30,12,70,28,7)"},
        {"continuous with its label", kFreq, true, {}, {}, nullptr,
         "ShowPlatformTextEntry(\"700.00 Hz\",0,30,12,70,28,7)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PromptFixture f;
        PromptControl* control = f.Add(c.param);
        control->SetLabelInTextEntry(c.labelInEntry);
        // Drops the calls recorded while adding the control, so only the prompt's remain.
        f.gfx->Clear();
        control->PromptUserInput(0);
        if (c.title) {
            ASSERT_EQ(f.gfx->menus.size(), 1u);
            EXPECT_EQ(f.gfx->menus[0].items, c.items);
            EXPECT_EQ(f.gfx->menus[0].flags, c.flags);
            EXPECT_EQ(f.gfx->menus[0].title, c.title);
            EXPECT_TRUE(f.gfx->CallsStartingWith("ShowPlatformTextEntry").empty());
        } else {
            EXPECT_TRUE(f.gfx->menus.empty());
            // The entry stays owned by the control that asked for it until a result is applied.
            EXPECT_EQ(f.gfx->CallsStartingWith("ShowPlatformTextEntry"), std::vector<std::string>{c.entryCall});
            EXPECT_EQ(f.gfx->GetTextEntryOwner(), control);
        }
    }
}

TEST(Prompts, MenusAndTypedValuesSendEachGestureOnce)
{
    struct Case {
        const char* name;
        bool byKey;
        int choose;
        std::vector<std::string> whileOpen;
        std::vector<std::string> log;
    };
    // Item 1 of Mode ("B") is 1/3 of the way.
    const Case cases[] = {
        {"press, chosen", false, 1, {"begin 1"}, {"begin 1", "set 1 0.333333", "end 1"}},
        {"press, cancelled", false, -1, {"begin 1"}, {"begin 1", "end 1"}},
        {"key, chosen", true, 1, {}, {"begin 1", "set 1 0.333333", "end 1"}},
        {"key, cancelled", true, -1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PromptFixture f;
        f.Add(kMode);
        f.gfx->choose = c.choose;
        if (c.byKey) {
            f.Key(50, 20);
        } else {
            f.Press(50, 20);
            f.Release(50, 20);
        }
        ASSERT_EQ(f.gfx->menus.size(), 1u);
        EXPECT_EQ(f.gfx->menus[0].logWhileOpen, c.whileOpen);
        EXPECT_EQ(f.delegate.log, c.log);
        // In every case the popup owner is cleared once the menu answers.
        EXPECT_EQ(f.gfx->GetPopupOwner(), nullptr);
    }
}

TEST(Prompts, ATypedBoundValueIsItsOwnGesture)
{
    PromptFixture f;
    f.Add(kFreq)->PromptUserInput(0);
    // A number typed for a bound slot goes out as one begin, set, end gesture with the normalized
    // value, and the entry owner is cleared.
    f.gfx->ApplyTextEntryResult("1000");
    char set[64];
    std::snprintf(set, sizeof set, "set 0 %g", f.delegate.GetParam(kFreq)->NormalizeValue(1000.0));
    EXPECT_EQ(f.delegate.log, (std::vector<std::string>{"begin 0", set, "end 0"}));
    EXPECT_EQ(f.gfx->GetTextEntryOwner(), nullptr);
}

TEST(Prompts, TextWithoutAValueLeavesTheParameter)
{
    PromptFixture f;
    PromptControl* control = f.Add(kFreq);
    control->PromptUserInput(0);
    // Text that gives no value sends nothing and is not handed to the control's completion either.
    f.gfx->ApplyTextEntryResult("abc");
    EXPECT_TRUE(f.delegate.log.empty());
    EXPECT_TRUE(control->completions.empty());
}

TEST(Prompts, AnEntryForNoBoundSlotCompletesOnTheControl)
{
    // The knob's own value entry opens with index -1: no slot, no parameter.
    for (int valueIndex : {-1, 0, 3}) {
        SCOPED_TRACE(valueIndex);
        PromptFixture f;
        PromptControl* control = f.Add(valueIndex == 0 ? -1 : kFreq);
        f.gfx->ShowTextEntry(control, control->GetTextStyle(), {0, 0, 10, 10}, "12", valueIndex);
        EXPECT_EQ(f.gfx->CallsStartingWith("ShowPlatformTextEntry"),
                  std::vector<std::string>{"ShowPlatformTextEntry(\"12\",-1,0,0,10,10,7)"});
        f.gfx->ApplyTextEntryResult("abc");
        EXPECT_EQ(control->completions, std::vector<std::string>{"abc " + std::to_string(valueIndex)});
        EXPECT_TRUE(f.delegate.log.empty());
    }
}

TEST(Prompts, AThrowingReceiverLeavesNoOwnerAndNoOpenGesture)
{
    PromptFixture f;
    f.Add(kMode)->throwOnSelection = true;
    f.gfx->choose = 0;
    // The exception from OnPopupMenuSelection comes out of the press, yet the popup owner is
    // cleared and the gesture begun by the press is ended.
    EXPECT_THROW(f.Press(50, 20), std::runtime_error);
    EXPECT_EQ(f.gfx->GetPopupOwner(), nullptr);
    EXPECT_EQ(f.delegate.log, (std::vector<std::string>{"begin 1", "end 1"}));
    EXPECT_FALSE(f.gfx->Gestures().IsOpen(kMode));
}

#ifdef IKIT_STANDALONE
TEST(Prompts, TheProgramShowsTheControlsOwnContextMenu)
{
    PromptFixture f;
    PromptControl* control = f.Add(kMode);
    f.gfx->choose = 1;
    MouseEvent right{30, 10, 0, 0, {}};
    right.modifiers.right = true;
    // A right press asks the control for its context menu; with no items, nothing is shown.
    f.gfx->OnMouseDown({right});
    EXPECT_TRUE(f.gfx->menus.empty()) << "nothing to show without items";

    control->contextItems = {"Reset", "Learn"};
    f.gfx->OnMouseDown({right});
    ASSERT_EQ(f.gfx->menus.size(), 1u);
    EXPECT_EQ(f.gfx->menus[0].items, (std::vector<std::string>{"Reset", "Learn"}));
    // The menu is anchored at an empty rect at the press point, and the preset choice 1 reaches
    // OnContextMenuSelection as tag 1.
    EXPECT_EQ(f.gfx->menus[0].anchor, IRect(30, 10, 30, 10));
    EXPECT_EQ(control->contextChoices, std::vector<int>{1});
    EXPECT_TRUE(f.delegate.log.empty()) << "no gesture for a context menu";
}
#endif

}  // namespace
}  // namespace ikit::igfx::testing

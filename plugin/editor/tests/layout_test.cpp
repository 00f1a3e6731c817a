/*
 * Checks the built editor's layout. It covers the control count and order, the rects and bound
 * parameters of sampled controls, and which cells and section tabs show on each page. It also
 * checks tooltips, prompts and mouse handling per class, that the text entry and resizer stay out
 * of the control list, and the texts drawn on the opening page. ClassOf and VisibleNow turn live
 * controls into names and sets that can be compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "plugin/editor/backdrop.h"
#include "plugin/editor/brand.h"
#include "plugin/editor/button.h"
#include "plugin/editor/context_help.h"
#include "plugin/editor/enum_menu.h"
#include "plugin/editor/knob.h"
#include "plugin/editor/meters.h"
#include "plugin/editor/preset_menu.h"
#include "plugin/editor/sweep_display.h"
#include "plugin/editor/tests/editor_fixture.h"
#include "plugin/editor/value_entry.h"

using namespace ikit::igfx;

namespace {

std::string ClassOf(IWidget* c)
{
    // Casts are tried in this order and the first match wins, so a class deriving from one tested
    // earlier would report the earlier name.
    if (dynamic_cast<Backdrop*>(c)) return "Backdrop";
    if (dynamic_cast<Brand*>(c)) return "Brand";
    if (dynamic_cast<Button*>(c)) return "Button";
    if (dynamic_cast<ContextHelp*>(c)) return "ContextHelp";
    if (dynamic_cast<EnumMenu*>(c)) return "EnumMenu";
    if (dynamic_cast<Knob*>(c)) return "Knob";
    if (dynamic_cast<Meters*>(c)) return "Meters";
    if (dynamic_cast<PresetMenu*>(c)) return "PresetMenu";
    if (dynamic_cast<SweepDisplay*>(c)) return "SweepDisplay";
    if (dynamic_cast<ValueEntry*>(c)) return "ValueEntry";
    return "other";
}

// The parameters of the knobs and menus that show, and whether any section tab shows.
struct Visible {
    std::set<int> cells;
    int sectionTabs = 0;
};

Visible VisibleNow(const EditorFixture& e)
{
    Visible v;
    for (int i = 0; i < e.gfx.NControls(); ++i) {
        IWidget* c = e.gfx.GetControl(i);
        if (c->IsHidden())
            continue;
        const IRect& r = c->GetRect();
        // Cells are knobs and menus lying wholly between 369 and 649 vertically. Hidden controls
        // are skipped above, so where pages share one rect only the shown control counts.
        if (r.top >= 369 && r.bottom <= 649 && (dynamic_cast<Knob*>(c) || dynamic_cast<EnumMenu*>(c)))
            v.cells.insert(c->GetParamIdx(0));
        // Section tabs are buttons whose top is 324 and whose left is at least 390; this leaves
        // out buttons further left on that row.
        if (dynamic_cast<Button*>(c) && r.top == 324 && r.left >= 390)
            ++v.sectionTabs;
    }
    return v;
}

std::set<int> GroupOf(int page)
{
    // Indexes kPageGroups directly by page number, so the page must be a valid index.
    const PageGroup& g = kPageGroups[page];
    return std::set<int>(g.params, g.params + g.count);
}

}  // namespace

TEST(Layout, ListsEveryControlInDrawingOrder)
{
    EditorFixture e;
    // Every control the layout adds, counted in drawing order.
    ASSERT_EQ(e.gfx.NControls(), 85);

    struct Listed {
        int index;
        const char* cls;
        IRect rect;
        int param;
    };
    // Indexes 15 and 31 share the rect {55, 369, 274, 503}: cells of different pages occupy the
    // same slots, and only the shown page's control is visible. The ValueEntry has an empty rect.
    const Listed cases[] = {
        {0, "Backdrop", {0, 0, 1100, 760}, -1},
        {1, "Brand", {28, 0, 238, 42}, -1},
        {2, "EnumMenu", {36, 112, 294, 156}, kPhaserType},
        {3, "EnumMenu", {105, 166, 294, 202}, kStages},
        {4, "PresetMenu", {624, 40, 921, 82}, -1},
        {7, "SweepDisplay", {36, 110, 1064, 313}, -1},
        {8, "Meters", {36, 254, 294, 318}, -1},
        {14, "Button", {903, 324, 1064, 358}, -1},  // the ROUTING tab
        {15, "Knob", {55, 369, 274, 503}, kRate},
        {16, "ValueEntry", {0, 0, 0, 0}, -1},
        {29, "Knob", {826, 515, 1045, 649}, kWidth},
        {31, "EnumMenu", {55, 369, 274, 503}, kWaveform},
        {32, "Knob", {312, 369, 531, 503}, kSkew},
        {78, "ContextHelp", {36, 663, 1064, 700}, -1},
        {79, "Button", {36, 714, 155, 750}, kModulationHold},
        {82, "Button", {438, 714, 538, 750}, kTempoSync},
        {83, "EnumMenu", {550, 714, 827, 750}, kNoteDivision},
        {84, "Button", {850, 714, 1064, 750}, -1},
    };
    for (const Listed& c : cases) {
        SCOPED_TRACE(c.index);
        IWidget* control = e.gfx.GetControl(c.index);
        EXPECT_EQ(ClassOf(control), c.cls);
        EXPECT_EQ(control->GetRect(), c.rect);
        EXPECT_EQ(control->GetParamIdx(0), c.param);
    }
}

TEST(Layout, EachPageShowsItsCellsAndTheSectionTabsOnlyOnAdvancedPages)
{
    EditorFixture e;
    Visible opened = VisibleNow(e);
    EXPECT_EQ(opened.cells, GroupOf(kBasicPage));
    EXPECT_EQ(opened.sectionTabs, 0);
    EXPECT_EQ(e.HelpText(), "BASIC / YOUR MAIN CONTROLS / Start at 50% Mix. Choose a family and Stages, then shape "
                            "Rate, Depth, Center and Range. Sync follows the host tempo.");

    // The loop ends on the basic page to check that the section tabs hide again after the advanced
    // pages.
    for (const int page : {kMotionPage, kSpectrumPage, kDynamicsPage, kRoutingPage, kBasicPage}) {
        SCOPED_TRACE(page);
        e.ShowPage(page);
        const Visible v = VisibleNow(e);
        EXPECT_EQ(v.cells, GroupOf(page));
        EXPECT_EQ(v.sectionTabs, page == kBasicPage ? 0 : 4);
        // Nothing outside the pages ever hides.
        for (const int index : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 78, 79, 80, 81, 82, 83, 84})
            EXPECT_FALSE(e.gfx.GetControl(index)->IsHidden()) << index;
    }
}

TEST(Layout, TheSeventhRoutingCellSitsInTheSecondRowThirdColumn)
{
    EditorFixture e;
    // Columns start at 55, 312, 569 and 826, which are 257 apart, and rows start at 369 and 515.
    // The offset knob takes row two, column three, and the routing menu takes row one, column
    // four.
    EXPECT_EQ(e.Find<Knob>(kBankOffset)->GetRect(), IRect(569, 515, 788, 649));
    EXPECT_EQ(e.Find<EnumMenu>(kRouting)->GetRect(), IRect(826, 369, 1045, 503));
}

TEST(Layout, BoundControlsExplainTheirParameterAndMenusPrompt)
{
    EditorFixture e;
    int menus = 0;
    for (int i = 0; i < e.gfx.NControls(); ++i) {
        IWidget* c = e.gfx.GetControl(i);
        SCOPED_TRACE(i);
        const int param = c->GetParamIdx(0);
        if (param >= 0) {
            // Every bound control's tooltip is its parameter's help text.
            EXPECT_STREQ(c->GetTooltip(), kParamHelpTexts[param]);
        }
        if (dynamic_cast<EnumMenu*>(c)) {
            ++menus;
            EXPECT_FALSE(c->GetPromptDisabled());
        } else {
            EXPECT_TRUE(c->GetPromptDisabled());
        }
        const std::string cls = ClassOf(c);
        // Display-only classes ignore the mouse; every other class must take it.
        const bool passive = cls == "Backdrop" || cls == "SweepDisplay" || cls == "Meters" || cls == "ContextHelp" ||
                             cls == "ValueEntry";
        EXPECT_EQ(c->GetIgnoreMouse(), passive);
    }
    // Exactly six enum menus exist, and they are the only controls whose prompt is enabled.
    EXPECT_EQ(menus, 6);
    EXPECT_STREQ(e.Find<Brand>()->GetTooltip(), "Open VELDRANIX plugins and support.");
    EXPECT_STREQ(e.Find<PresetMenu>()->GetTooltip(),
                 "Twenty-four factory starting points. Edits and host automation display Custom when values no longer "
                 "match.");
}

TEST(Layout, TheTextEntryAndTheResizerAreHeldOutsideTheList)
{
    EditorFixture e;
    IWidget* entry = e.gfx.GetTextEntryControl();
    // Both exist but are held by the graphics object rather than listed, so loops over NControls
    // never visit them.
    IWidget* resizer = e.gfx.GetCornerResizer();
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(resizer, nullptr);
    for (int i = 0; i < e.gfx.NControls(); ++i) {
        EXPECT_NE(e.gfx.GetControl(i), entry);
        EXPECT_NE(e.gfx.GetControl(i), resizer);
    }
    // The editor may scale between 0.85 and 1.5 of its size.
    EXPECT_FLOAT_EQ(e.gfx.GetMinScale(), 0.85f);
    EXPECT_FLOAT_EQ(e.gfx.GetMaxScale(), 1.5f);
    EXPECT_TRUE(e.gfx.MouseOverEnabled());
    EXPECT_TRUE(e.gfx.TooltipsEnabled());
}

TEST(Layout, TheDefaultPageShowsItsTexts)
{
    EditorFixture e;
    std::vector<std::string> drawn;
    for (int i = 0; i < e.gfx.NControls(); ++i) {
        IWidget* c = e.gfx.GetControl(i);
        c->NeedsRedraw();
        if (c->IsHidden())
            continue;
        // Each shown control is drawn alone in list order, so the texts are collected in drawing
        // order; hidden ones add none.
        e.gfx.DrawOnly(*c);
        for (const std::string& text : e.gfx.Texts())
            drawn.push_back(text);
    }
    const char* expected[] = {
        "QUILLORN", "Custom", "A", "COPY", "JFET Sweep", "4", "BASIC", "ADVANCED",
        "0.30 Hz", "65 %", "700 Hz", "4.00 oct", "15 %", "50 %", "0 %", "100 %",
        "-inf", "0%", "LIVE SWEEP / STAGE CENTRES", "BASIC / YOUR MAIN CONTROLS",
    };
    for (const char* text : expected)
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), text), drawn.end()) << text;
    EXPECT_EQ(std::find(drawn.begin(), drawn.end(), "MOTION"), drawn.end()) << "section tabs stay hidden";
}

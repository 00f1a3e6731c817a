/*
 * Builds an editor view with the basic and advanced buttons, four section tabs and two cells on
 * each page, then checks page switching through button presses and through direct SelectPage
 * calls. The fixture registers tabs under kSectionTabPage and cells under their own page in
 * view->entries. The basic and advanced buttons stay out of the entries, so the tests can check
 * that they never hide. Each test builds a fresh fixture, which starts on the basic page.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "graphics/tests/recording_delegate.h"
#include "plugin/editor/button.h"
#include "plugin/editor/tests/editor_test_gfx.h"
#include "plugin/editor/view_state.h"

using namespace ikit::igfx;

namespace {

// A widget that draws nothing; it only gives the view state something to hide and show.
class Cell final : public IWidget {
public:
    using IWidget::IWidget;
    void Draw(IGfx&) override {}
};

// An editor with the four section tabs and two cells on each of the five
// pages, registered in the view state as the layout registers them.
struct PagedEditor {
    ikit::igfx::testing::RecordingDelegate delegate{kNumParams};
    EditorTestGfx gfx{&delegate};
    ViewStateRef view = std::make_shared<ViewState>();
    std::vector<IWidget*> tabs;
    std::vector<IWidget*> cells[kNumEditorPages];
    Button* basic = nullptr;
    Button* advanced = nullptr;

    // The tab loop starts at kMotionPage while the cell loop starts at kBasicPage, so the basic
    // page gets cells but no section tab.
    PagedEditor()
    {
        basic = gfx.Add(new Button({36, 324, 158, 358}, "BASIC", nullptr, view, kPageTab, -1, kBasicPage));
        advanced = gfx.Add(new Button({170, 324, 337, 358}, "ADVANCED", nullptr, view, kAdvanced, -1, 0));
        for (int page = kMotionPage; page < kNumEditorPages; ++page) {
            // Tabs are 161 wide and step 171, leaving a 10-unit gap: for page - 1 of 0 the tab
            // spans x 390 to 551, and the next one starts at 561.
            const float left = 390.0f + 171.0f * static_cast<float>(page - 1);
            IWidget* tab = gfx.Add(new Button({left, 324, left + 161, 358}, kPageTabCaptions[page], nullptr, view,
                                          kPageTab, -1, page));
            view->entries.push_back({tab, kSectionTabPage});
            tabs.push_back(tab);
        }
        for (int page = kBasicPage; page < kNumEditorPages; ++page) {
            for (int k = 0; k < 2; ++k) {
                IWidget* cell = gfx.Add(new Cell(IRect(55, 369, 274, 503)));
                view->entries.push_back({cell, page});
                cells[page].push_back(cell);
            }
        }
        // Selecting the basic page here gives every test the same starting state: section tabs
        // hidden and only the basic cells shown.
        SelectPage(*view, kBasicPage, gfx);
    }

    // Calls OnMouseDown directly at the centre with empty modifiers, so no hit testing and no
    // mouse-up are involved.
    void Press(Button* button) { button->OnMouseDown(button->GetRect().CentreX(), button->GetRect().CentreY(), {}); }
    // Tabs are stored from kMotionPage onward, so a section page maps to its tab by subtracting
    // one from the page number.
    Button* TabOf(int page) { return static_cast<Button*>(tabs[static_cast<size_t>(page - 1)]); }
};

}  // namespace

// Expects the advanced button to open the first section right after construction, and afterwards
// to reopen whichever section was shown last, as recorded in lastAdvancedPage.
TEST(Pages, AdvancedReturnsToTheLastSection)
{
    PagedEditor editor;
    editor.Press(editor.advanced);
    EXPECT_EQ(editor.view->page, kMotionPage) << "right after opening";

    editor.Press(editor.TabOf(kDynamicsPage));
    editor.Press(editor.basic);
    EXPECT_EQ(editor.view->page, kBasicPage);
    editor.Press(editor.advanced);
    EXPECT_EQ(editor.view->page, kDynamicsPage);
    EXPECT_EQ(editor.view->lastAdvancedPage, kDynamicsPage);
}

TEST(Pages, SelectPageShowsTheTabsAndCellsOfThePage)
{
    struct PageCase {
        int page;
        bool tabsShown;
        int cellsShown;  // the page whose cells show; -1 none
        const char* heading;
    };
    // Page 7 matches no registered cell page, so every cell is expected to hide while the section
    // tabs and the advanced heading still show.
    const PageCase cases[] = {
        {kBasicPage, false, kBasicPage, "BASIC / YOUR MAIN CONTROLS"},
        {kDynamicsPage, true, kDynamicsPage, "ADVANCED / REFINE THE CHARACTER"},
        {kRoutingPage, true, kRoutingPage, "ADVANCED / REFINE THE CHARACTER"},
        {7, true, -1, "ADVANCED / REFINE THE CHARACTER"},  // no such page: every cell hides
    };
    PagedEditor editor;
    for (const PageCase& c : cases) {
        // Cleaning before each switch means the IsDirty check on the advanced button can only pass
        // if this switch dirtied it, not an earlier case.
        editor.gfx.MarkAllControlsClean();
        SelectPage(*editor.view, c.page, editor.gfx);
        EXPECT_EQ(editor.view->page, c.page);
        EXPECT_EQ(editor.view->heading, c.heading) << c.page;
        for (IWidget* tab : editor.tabs)
            EXPECT_EQ(tab->IsHidden(), !c.tabsShown) << "page " << c.page;
        for (int page = kBasicPage; page < kNumEditorPages; ++page)
            for (IWidget* cell : editor.cells[page])
                EXPECT_EQ(cell->IsHidden(), page != c.cellsShown) << "page " << c.page << ", cell of " << page;
        EXPECT_FALSE(editor.basic->IsHidden()) << "controls outside the entries never hide";
        EXPECT_TRUE(editor.advanced->IsDirty()) << "every control redraws after a page switch";
    }
}

// Expects a section tab press to select both that tab and the advanced button, and a basic press
// to move the selection back.
TEST(Pages, TabsShowWhichPageIsSelected)
{
    PagedEditor editor;
    editor.Press(editor.TabOf(kSpectrumPage));
    EXPECT_TRUE(editor.TabOf(kSpectrumPage)->IsSelected());
    EXPECT_TRUE(editor.advanced->IsSelected());
    EXPECT_FALSE(editor.basic->IsSelected());
    EXPECT_FALSE(editor.TabOf(kMotionPage)->IsSelected());

    editor.Press(editor.basic);
    EXPECT_TRUE(editor.basic->IsSelected());
    EXPECT_FALSE(editor.advanced->IsSelected());
}

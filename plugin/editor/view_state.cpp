/*
 * Switches the editor between Basic and the Advanced pages. SelectPage records the page and the
 * last Advanced one, sets every registered control's visibility, swaps the help texts through
 * SetPageTexts, then asks the graphics object to redraw every control.
 */
#include "plugin/editor/view_state.h"

#include "graphics/igfx.h"

const char* const kPageTabCaptions[kNumEditorPages] = {"BASIC", "MOTION", "SPECTRUM", "DYNAMICS", "ROUTING"};

void SetPageTexts(ViewState& view, int page)
{
    if (page == kBasicPage) {
        view.heading = "BASIC / YOUR MAIN CONTROLS";
        view.text = "Start at 50% Mix. Choose a family and Stages, then shape Rate, Depth, Center and Range. "
                    "Sync follows the host tempo.";
    } else {
        view.heading = "ADVANCED / REFINE THE CHARACTER";
        view.text = "Choose an Advanced section. Dimmed special controls become active when their matching "
                    "phaser family is selected.";
    }
}

void SelectPage(ViewState& view, int page, ikit::igfx::IGfx& graphics)
{
    view.page = page;
    if (page > kBasicPage)
        view.lastAdvancedPage = page;
    for (const PageEntry& entry : view.entries) {
        // Section tabs show on every Advanced page; any other entry shows only when its own page
        // is the one selected.
        const bool hidden = entry.page == kSectionTabPage ? page == kBasicPage : entry.page != page;
        entry.control->SetHidden(hidden);
    }
    SetPageTexts(view, page);
    graphics.MarkAllControlsDirty();
}

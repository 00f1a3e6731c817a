// What every control of the editor shares: the page shown, the help panel's
// heading and text, and the controls whose visibility follows the page. One
// per open editor, held by the controls that use it. UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ikit::igfx {
class IGfx;
class IWidget;
}  // namespace ikit::igfx

enum EEditorPage : int32_t {
    kBasicPage = 0,
    kMotionPage,
    kSpectrumPage,
    kDynamicsPage,
    kRoutingPage,
    kNumEditorPages
};

// The tab caption of each page.
extern const char* const kPageTabCaptions[kNumEditorPages];

// Page -1 marks a section tab: shown on every Advanced page, hidden on Basic.
inline constexpr int32_t kSectionTabPage = -1;

struct PageEntry {
    ikit::igfx::IWidget* control = nullptr;  // owned by the graphics object
    int32_t page = kSectionTabPage;
};

struct ViewState {
    int32_t page = kBasicPage;
    int32_t lastAdvancedPage = kMotionPage;  // never Basic
    std::string heading = "FOLLOW THE SWEEP";
    std::string text =
        "Drag a knob, click a value to type, or double-click to reset. Shift-drag gives fine control. "
        "Advanced exposes motion, spectrum, dynamics and routing. The stage guide shows actual engine centers.";
    std::vector<PageEntry> entries;  // in the order they were added
};

using ViewStateRef = std::shared_ptr<ViewState>;

// The help panel's heading and text for a page: Basic's for 0, the Advanced ones otherwise.
void SetPageTexts(ViewState& view, int page);

// Shows the page: its cells, the section tabs on Advanced pages, its texts; then
// every control redraws.
void SelectPage(ViewState& view, int page, ikit::igfx::IGfx& graphics);

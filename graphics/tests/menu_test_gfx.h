// A recording graphics object that answers menus, text and the clipboard the
// way a user and a window would: its platform menu shows nothing but chooses
// a set item (or none), every character measures 7 units wide, the clipboard
// is a string, and filled rects are kept. Test thread only.
#pragma once

#include <string>
#include <vector>

#include "graphics/tests/recording_gfx.h"

namespace ikit::igfx::testing {

// What a platform menu was asked to show.
struct ShownMenu {
    std::string title;
    std::vector<std::string> items;
    std::vector<int> flags;
    IRect anchor;
    // The delegate's log while the menu was up, when a log was given.
    std::vector<std::string> logWhileOpen;
};

class MenuGfx : public RecordingGfx {
public:
    using RecordingGfx::RecordingGfx;

    // Item of the shown menu to choose; -1 closes the menu without a choice.
    int choose = -1;
    std::vector<ShownMenu> menus;
    const std::vector<std::string>* delegateLog = nullptr;

    std::string clipboard;
    bool clipboardReadable = true;
    int clipboardWrites = 0;

    struct FilledRect {
        IRect rect;
        float weight;
    };
    std::vector<FilledRect> filled;

    IPopupMenu* ShowPlatformPopupMenu(IPopupMenu& menu, const IRect& anchor, bool& asynchronous) override;
    bool GetClipboardText(HeapString& text) override;
    bool SetClipboardText(const char* text) override;
    float MeasureText(const ITextStyle& style, const char* text, IRect& bounds) override;
    void FillRect(const IColour& colour, const IRect& bounds, const BlendSpec* blend = nullptr) override;
};

}  // namespace ikit::igfx::testing

// A recording graphics object for the editor's tests: it keeps the drawing
// operations the editor's controls use, with their colours, rects and texts,
// logs the URLs it is asked to open (never opening one) and answers popup
// menus with a set choice. Test thread only.
#pragma once

#include <string>
#include <vector>

#include "graphics/tests/recording_gfx.h"

struct DrawOp {
    std::string op;  // "FillRoundRect", "DrawRoundRect", "DrawLine", "FillCircle", "DrawCircle", "Text", "TextBox"
    ikit::igfx::IColour colour;
    ikit::igfx::IRect rect;  // lines: x1, y1, x2, y2; circles: cx, cy, r, r
    std::string text;
    int align = -1;  // texts: horizontal alignment
    float size = 0;  // texts: font size
};

class EditorTestGfx : public ikit::igfx::testing::RecordingGfx {
public:
    using RecordingGfx::RecordingGfx;

    std::vector<DrawOp> ops;
    std::vector<std::string> urls;
    // The item a popup menu chooses; -1 closes it without a choice.
    int choose = -1;
    int menusShown = 0;

    // Adds the control and hands it back.
    template <class T>
    T* Add(T* control)
    {
        AddControl(control);
        return control;
    }

    // The control's drawing alone.
    void DrawOnly(ikit::igfx::IWidget& control);
    std::vector<DrawOp> OpsNamed(const std::string& op) const;
    // Every text drawn, in order.
    std::vector<std::string> Texts() const;
    // The first text op with this text; null when none.
    const DrawOp* FindText(const std::string& text) const;

    void FillRoundRect(const ikit::igfx::IColour& colour, const ikit::igfx::IRect& bounds, float radius,
                       const ikit::igfx::BlendSpec* blend = nullptr) override;
    void DrawRoundRect(const ikit::igfx::IColour& colour, const ikit::igfx::IRect& bounds, float radius,
                       const ikit::igfx::BlendSpec* blend = nullptr, float thickness = 1.0f) override;
    void DrawLine(const ikit::igfx::IColour& colour, float x1, float y1, float x2, float y2,
                  const ikit::igfx::BlendSpec* blend = nullptr, float thickness = 1.0f) override;
    void FillCircle(const ikit::igfx::IColour& colour, float cx, float cy, float r,
                    const ikit::igfx::BlendSpec* blend = nullptr) override;
    void DrawCircle(const ikit::igfx::IColour& colour, float cx, float cy, float r,
                    const ikit::igfx::BlendSpec* blend = nullptr, float thickness = 1.0f) override;
    void RenderDrawText(const ikit::igfx::ITextStyle& style, const char* text, const ikit::igfx::IRect& bounds,
                        const ikit::igfx::BlendSpec* blend) override;
    void DrawTextBox(const ikit::igfx::ITextStyle& style, const char* text, const ikit::igfx::IRect& bounds,
                     const ikit::igfx::BlendSpec* blend = nullptr) override;
    bool OpenUrlInBrowser(const char* url, const char* title = nullptr, const char* confirmation = nullptr,
                          const char* errorText = nullptr) override;
    ikit::igfx::IPopupMenu* ShowPlatformPopupMenu(ikit::igfx::IPopupMenu& menu, const ikit::igfx::IRect& anchor,
                                                  bool& asynchronous) override;
};

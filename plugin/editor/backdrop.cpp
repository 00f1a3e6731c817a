/*
 * Paints the editor's fixed background in one draw: a vertical gradient over the widget's rect,
 * faint horizontal lines, the titles and the two large panels with their dividers. Everything
 * except the gradient uses fixed editor units, not the rect, so the widget only lines up when its
 * bounds cover the whole 1100 by 760 editor. It ignores the mouse.
 */
#include "plugin/editor/backdrop.h"

#include "graphics/igfx.h"
#include "plugin/editor/editor_style.h"

using namespace ikit::igfx;

namespace {

constexpr float kEditorWidth = 1100.0f;
constexpr float kEditorHeight = 760.0f;

// A rounded panel with the outline every panel shares.
void DrawPanelArea(IGfx& g, const IColour& fill, const IRect& r)
{
    g.FillRoundRect(fill, r, 8.0f);
    g.DrawRoundRect(kOutlineColour, r, 8.0f, nullptr, 1.0f);
}

}  // namespace

Backdrop::Backdrop(const IRect& bounds) : IWidget(bounds)
{
    SetIgnoreMouse(true);
}

void Backdrop::Draw(IGfx& g)
{
    const IRect& r = GetRect();
    const FillPattern gradient = FillPattern::MakeLinearGradient(
        r.CentreX(), r.top, r.CentreX(), r.bottom, {{{255, 38, 46, 51}, 0.0f}, {{255, 19, 25, 29}, 1.0f}});
    g.PathClear();
    g.PathRect(r);
    g.PathFill(gradient, FillOptions{}, nullptr);

    // Every third scan line is a little brighter.
    for (int y = 0; y < static_cast<int>(kEditorHeight); y += 4) {
        // The first value is alpha: lines at y 0, 12, 24 get 3, and the others get 1.
        const IColour line{y % 12 == 0 ? 3 : 1, 255, 255, 255};
        g.DrawLine(line, 0.0f, static_cast<float>(y), kEditorWidth, static_cast<float>(y), nullptr, 1.0f);
    }

    DrawLabel(g, "QUILLORN", {36, 37, 360, 86}, 42.0f, kTextColour, kAlignLeft);
    DrawLabel(g, "PHASE  /  SPECTRUM  /  MOTION", {330, 52, 616, 80}, 15.0f, kMutedColour, kAlignLeft);
    DrawLabel(g, "STAGES", {36, 167, 101, 202}, 12.0f, kMutedColour, kAlignLeft);
    g.DrawLine(kOutlineColour, 36, 97, 1064, 97, nullptr, 1.0f);

    DrawPanelArea(g, {255, 24, 32, 36}, {316, 110, 1064, 313});
    DrawPanelArea(g, {255, 32, 40, 44}, {36, 365, 1064, 655});

    // Dividers at x 293, 550 and 807 split the page panel into the four 257-unit columns that
    // PageCellRect uses.
    for (int i = 1; i <= 3; ++i) {
        const float x = 36.0f + 257.0f * static_cast<float>(i);
        g.DrawLine(kOutlineColour, x, 382, x, 638, nullptr, 1.0f);
    }
    // This horizontal line falls in the gap between the upper row of cells (369 to 503) and the
    // lower one (515 to 649).
    g.DrawLine(kOutlineColour, 54, 508, 1046, 508, nullptr, 1.0f);
    g.DrawLine(kOutlineColour, 36, 704, 1064, 704, nullptr, 1.0f);
}

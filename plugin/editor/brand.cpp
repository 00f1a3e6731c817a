/*
 * Draws the logo, or the name as text when the logo has no image, and underlines it while hovered.
 * Acting opens the maker's web address, and hovering writes the maker's heading and help text into
 * the shared view state for the help panel to show.
 */
#include "plugin/editor/brand.h"

#include "graphics/igfx.h"
#include "plugin/editor/editor_style.h"
#include "plugin/editor/maker_links.h"

using namespace ikit::igfx;

Brand::Brand(const SvgHandle& logo, ViewStateRef view)
    : PressableWidget(IRect(28, 0, 238, 42)), mLogo(logo), mView(std::move(view))
{
    SetTooltip("Open VELDRANIX plugins and support.");
}

// GetUI can be null when the widget is not attached; then the press does nothing.
void Brand::Act()
{
    // Offline or without a handler nothing happens: no title, question or error text.
    if (IGfx* g = GetUI())
        g->OpenUrlInBrowser(kMakerWebUrl);
}

void Brand::OnMouseOver(float x, float y, const MouseModifiers& mod)
{
    mView->heading = "VELDRANIX";
    mView->text = kMakerHelpText;
    IWidget::OnMouseOver(x, y, mod);
}

void Brand::Draw(IGfx& g)
{
    if (mLogo.image)
        g.DrawSvg(mLogo, GetRect());
    else
        DrawLabel(g, "VELDRANIX", {36, 0, 238, 42}, 23.0f, kTextColour, kAlignLeft);
    if (GetMouseIsOver())
        g.DrawLine(kAmberColour, 37, 39, 230, 39, nullptr, 1.0f);
}

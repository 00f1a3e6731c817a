/*
 * Builds the editor's text style from its font id and palette, and draws the shared button panel
 * and single-line labels with it. Every label goes through EditorTextStyle, so all text is
 * vertically centred and shares the entry colours.
 */
#include "plugin/editor/editor_style.h"

#include <cstring>

#include "graphics/igfx.h"

using namespace ikit::igfx;

ITextStyle EditorTextStyle(float size, const IColour& colour, int horizontalAlign)
{
    ITextStyle style;
    // At most size-1 bytes are copied, so the final byte of fontName is left as constructed.
    std::strncpy(style.fontName, kEditorFontId, sizeof style.fontName - 1);
    style.size = size;
    style.textColour = colour;
    style.entryBackgroundColour = kEntryBackgroundColour;
    style.entryTextColour = kTextColour;
    style.angle = 0.0f;
    style.horizontalAlign = horizontalAlign;
    style.verticalAlign = kVAlignMiddle;
    return style;
}

void DrawPanel(IGfx& g, const IRect& r, bool selected, bool hover, bool alt)
{
    // The alt (teal) variant and the amber variant differ in both the selected fill and the hover
    // outline. When neither selected nor hovered, both look the same.
    const IColour selectedFill = alt ? IColour{255, 37, 65, 65} : IColour{255, 70, 54, 38};
    g.FillRoundRect(selected ? selectedFill : kPanelColour, r, 5.0f);
    const IColour outline = hover ? (alt ? kTealColour : kAmberColour) : kOutlineColour;
    g.DrawRoundRect(outline, r.Padded(-0.5f), 5.0f, nullptr, 1.0f);
}

void DrawLabel(IGfx& g, const char* text, const IRect& r, float size, const IColour& colour, int horizontalAlign)
{
    g.DrawText(EditorTextStyle(size, colour, horizontalAlign), text, r);
}

/*
 * Records the editor's drawing as a list of named operations instead of painting, and stands in
 * for the platform's URL opening and popup menus. Tests call DrawOnly to capture one control, then
 * read the list through OpsNamed, Texts or FindText. The text queries treat Text and TextBox
 * alike.
 */
#include "plugin/editor/tests/editor_test_gfx.h"

using namespace ikit::igfx;

void EditorTestGfx::DrawOnly(IWidget& control)
{
    // Clearing first leaves only this control's operations in the list.
    ops.clear();
    control.Draw(*this);
}

std::vector<DrawOp> EditorTestGfx::OpsNamed(const std::string& op) const
{
    std::vector<DrawOp> found;
    for (const DrawOp& o : ops)
        if (o.op == op)
            found.push_back(o);
    return found;
}

std::vector<std::string> EditorTestGfx::Texts() const
{
    std::vector<std::string> texts;
    for (const DrawOp& o : ops)
        if (o.op == "Text" || o.op == "TextBox")
            texts.push_back(o.text);
    return texts;
}

const DrawOp* EditorTestGfx::FindText(const std::string& text) const
{
    for (const DrawOp& o : ops)
        if ((o.op == "Text" || o.op == "TextBox") && o.text == text)
            return &o;
    return nullptr;
}

void EditorTestGfx::FillRoundRect(const IColour& colour, const IRect& bounds, float, const BlendSpec*)
{
    ops.push_back({"FillRoundRect", colour, bounds, ""});
}

void EditorTestGfx::DrawRoundRect(const IColour& colour, const IRect& bounds, float, const BlendSpec*, float)
{
    ops.push_back({"DrawRoundRect", colour, bounds, ""});
}

void EditorTestGfx::DrawLine(const IColour& colour, float x1, float y1, float x2, float y2, const BlendSpec*, float)
{
    // The line's two end points are packed into the rect's four fields.
    ops.push_back({"DrawLine", colour, {x1, y1, x2, y2}, ""});
}

void EditorTestGfx::FillCircle(const IColour& colour, float cx, float cy, float r, const BlendSpec*)
{
    ops.push_back({"FillCircle", colour, {cx, cy, r, r}, ""});
}

void EditorTestGfx::DrawCircle(const IColour& colour, float cx, float cy, float r, const BlendSpec*, float)
{
    ops.push_back({"DrawCircle", colour, {cx, cy, r, r}, ""});
}

void EditorTestGfx::RenderDrawText(const ITextStyle& style, const char* text, const IRect& bounds, const BlendSpec*)
{
    ops.push_back({"Text", style.textColour, bounds, text, style.horizontalAlign, style.size});
}

void EditorTestGfx::DrawTextBox(const ITextStyle& style, const char* text, const IRect& bounds, const BlendSpec*)
{
    ops.push_back({"TextBox", style.textColour, bounds, text ? text : "", style.horizontalAlign, style.size});
}

bool EditorTestGfx::OpenUrlInBrowser(const char* url, const char*, const char*, const char*)
{
    // A null URL is logged as an empty string; returning true reports success without opening
    // anything.
    urls.push_back(url ? url : "");
    return true;
}

IPopupMenu* EditorTestGfx::ShowPlatformPopupMenu(IPopupMenu& menu, const IRect&, bool&)
{
    ++menusShown;
    // The default choose of -1, or any index past the menu's items, returns null as a dismissed
    // menu; the count still rises.
    if (choose < 0 || choose >= menu.NItems())
        return nullptr;
    // The menu is answered at once, so the caller applies the choice within the same click.
    menu.SetChosenIndex(choose);
    return &menu;
}

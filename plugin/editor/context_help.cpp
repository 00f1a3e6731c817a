/*
 * Shows the heading and text from the shared view state in fixed editor units. It ignores the
 * mouse, and each redraw tick compares the text with the copy last drawn to decide whether to
 * redraw.
 */
#include "plugin/editor/context_help.h"

#include "graphics/igfx.h"
#include "plugin/editor/editor_style.h"
#include "plugin/editor/poll_change.h"

using namespace ikit::igfx;

ContextHelp::ContextHelp(const IRect& bounds, ViewStateRef view) : IWidget(bounds), mView(std::move(view))
{
    SetIgnoreMouse(true);
}

bool ContextHelp::NeedsRedraw()
{
    if (TakeIfChanged(mDrawnText, mView->text))
        MarkDirty(false, -1);
    return IWidget::NeedsRedraw();
}

void ContextHelp::Draw(IGfx& g)
{
    DrawLabel(g, mView->heading.c_str(), {36, 663, 259, 700}, 13.0f, kAmberColour, kAlignLeft);
    g.DrawTextBox(EditorTextStyle(14.0f, kMutedColour, kAlignLeft), mView->text.c_str(), {279, 663, 1064, 700});
}

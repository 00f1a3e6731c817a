/*
 * Draws the corner handle and makes it start a resize. The constructor places it inside the
 * editor's bottom-right corner. Pressing it asks the graphics object to begin resizing, and a
 * double-click restores the size at creation with draw scale 1. Hovering swaps in a diagonal
 * cursor and puts back the saved one on leaving. OnRescale rebuilds the rect from the graphics
 * object's size and draw scale. IGfx::AddCornerResizer installs the first handle, wiring delegate
 * and graphics before its init, resize and rescale calls.
 */
#include "graphics/corner_resizer_widget.h"

#include "graphics/igfx.h"

namespace ikit::igfx {

namespace {

constexpr int kDiagonalResizeCursor = 5;

}  // namespace

// The rect is inset by 1 from the right and bottom edges. With bounds 1100 x 760 and size 20, it
// is (1081, 741, 1099, 759).
ICornerResizerWidget::ICornerResizerWidget(const IRect& editorBounds, float size, const IColour& colour,
                                           const IColour& mouseOverColour, const IColour& dragColour)
    : IWidget(IRect(editorBounds.right - size + 1.0f, editorBounds.bottom - size + 1.0f, editorBounds.right - 1.0f,
                    editorBounds.bottom - 1.0f)),
      size_(size),
      initialBounds_(editorBounds),
      colour_(colour),
      mouseOverColour_(mouseOverColour),
      dragColour_(dragColour)
{
}

void ICornerResizerWidget::OnMouseDown(float /*x*/, float /*y*/, const MouseModifiers& /*mod*/)
{
    if (graphics_)
        graphics_->SetResizing(true);
}

void ICornerResizerWidget::OnMouseDblClick(float /*x*/, float /*y*/, const MouseModifiers& /*mod*/)
{
    if (graphics_)
        graphics_->ResizeEditor(static_cast<int>(initialBounds_.Width()), static_cast<int>(initialBounds_.Height()),
                                1.0f, true);
}

void ICornerResizerWidget::OnMouseOver(float x, float y, const MouseModifiers& mod)
{
    // The cursor is saved only on entry, so repeated over events never overwrite the saved cursor
    // with the resize cursor.
    if (!hovered_ && graphics_)
        savedCursor_ = graphics_->SetPlatformCursor(kDiagonalResizeCursor);
    hovered_ = true;
    IWidget::OnMouseOver(x, y, mod);
}

void ICornerResizerWidget::OnMouseOut()
{
    if (hovered_ && graphics_)
        graphics_->SetPlatformCursor(savedCursor_);
    hovered_ = false;
    IWidget::OnMouseOut();
}

void ICornerResizerWidget::OnRescale()
{
    if (!graphics_)
        return;
    // Dividing by the draw scale keeps the on-screen size fixed. With size 20, scale 2 and 1100 x
    // 760, s is 10 and the rect is (1090, 750, 1100, 760).
    const float s = size_ / graphics_->DrawScale();
    const float w = static_cast<float>(graphics_->Width()), h = static_cast<float>(graphics_->Height());
    rect_ = targetRect_ = IRect(w - s, h - s, w, h);
    // Cleared so the handle does not keep the hover colour after it moves.
    mouseIsOver_ = false;
    OnResize();
}

void ICornerResizerWidget::Draw(IGfx& g)
{
    // The drag colour takes precedence over the hover colour.
    const IColour& colour = g.IsResizing() ? dragColour_ : mouseIsOver_ ? mouseOverColour_ : colour_;
    // The corners are bottom-left, top-right and bottom-right, so the lower-right half of the rect
    // is filled.
    g.FillTriangle(colour, rect_.left, rect_.bottom, rect_.right, rect_.top, rect_.right, rect_.bottom);
}

void IGfx::AddCornerResizer(int mode, bool layoutOnResize, const IColour& colour, const IColour& mouseOverColour,
                            const IColour& dragColour, float size)
{
    const IRect editor(0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_));
    OwnedControl control(new ICornerResizerWidget(editor, size, colour, mouseOverColour, dragColour));
    // Only the first handle is kept; the new one goes when it leaves scope.
    if (cornerResizer_)
        return;
    cornerResizer_ = std::move(control);
    resizeMode_ = mode;
    layoutOnResize_ = layoutOnResize;
    // Delegate and graphics are set before OnInit. OnRescale runs last and replaces the
    // constructor's rect with one based on the current draw scale.
    cornerResizer_->SetDelegate(delegate_);
    cornerResizer_->SetGraphics(this);
    cornerResizer_->OnInit();
    cornerResizer_->OnResize();
    cornerResizer_->OnRescale();
}

}  // namespace ikit::igfx

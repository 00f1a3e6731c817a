// The triangular handle in the editor's bottom-right corner that starts a
// resize drag; the graphics object carries out the drag. UI thread only.
#pragma once

#include "graphics/iwidget.h"

namespace ikit::igfx {

class ICornerResizerWidget : public IWidget {
public:
    // editorBounds: (0, 0, editor width, editor height); size in window units.
    ICornerResizerWidget(const IRect& editorBounds, float size, const IColour& colour,
                         const IColour& mouseOverColour, const IColour& dragColour);

    void OnMouseDown(float x, float y, const MouseModifiers& mod) override;
    // Back to the size at creation and draw scale 1.
    void OnMouseDblClick(float x, float y, const MouseModifiers& mod) override;
    void OnMouseOver(float x, float y, const MouseModifiers& mod) override;
    void OnMouseOut() override;
    // Keeps the handle's size on screen whatever the draw scale.
    void OnRescale() override;
    void Draw(IGfx& g) override;

private:
    float size_;
    bool hovered_ = false;
    int savedCursor_ = 0;
    IRect initialBounds_;
    IColour colour_;
    IColour mouseOverColour_;
    IColour dragColour_;
};

}  // namespace ikit::igfx

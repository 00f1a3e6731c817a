// Drag and wheel behaviour of rotary controls: a press starts following the
// value, a drag moves it by the distance over the drag bounds (geared), the
// wheel moves it in small steps or by one parameter step. UI thread only.
#pragma once

#include "graphics/iwidget.h"

namespace ikit::igfx {

class IKnobWidgetBase : public IWidget {
public:
    using IWidget::IWidget;

    void OnMouseDown(float x, float y, const MouseModifiers& mod) override;
    void OnMouseUp(float x, float y, const MouseModifiers& mod) override;
    void OnMouseDrag(float x, float y, float dX, float dY, const MouseModifiers& mod) override;
    void OnMouseWheel(float x, float y, const MouseModifiers& mod, float delta) override;
    // The rect whose size gears a drag.
    virtual IRect KnobDragBounds() const { return rect_; }

    void SetHideCursorOnDrag(bool on) { hideCursor_ = on; }
    // 0 vertical, anything else horizontal.
    void SetDirection(int direction) { direction_ = direction; }
    // Drag distance, in drag-bounds sizes, for the full range.
    void SetGearing(double gearing) { gearing_ = gearing; }
    bool IsMouseDown() const { return mouseDown_; }

protected:
    bool hideCursor_ = false;
    int32_t direction_ = 0;
    double gearing_ = 1.0;
    bool mouseDown_ = false;
    double dragValue_ = 0.0;

private:
    // The parameter of slot 0 when it moves in steps, else null.
    const IParam* SteppedParam() const;
};

}  // namespace ikit::igfx

// A control that acts on a press of any mouse button and on Enter or Space,
// as the editor's buttons, logo and preset box do. UI thread only.
#pragma once

#include "graphics/iwidget.h"
#include "plugin/editor/editor_keys.h"

class PressableWidget : public ikit::igfx::IWidget {
public:
    using IWidget::IWidget;

    void OnMouseDown(float, float, const ikit::igfx::MouseModifiers&) override { Act(); }
    // Other keys are not handled.
    bool OnKeyDown(float, float, const ikit::igfx::KeyPress& key) override
    {
        if (!IsActivationKey(key))
            return false;
        Act();
        return true;
    }

protected:
    virtual void Act() = 0;
};

// The invisible receiver of a knob's typed text: the in-editor text entry opens
// over the knob's value box with this control as its owner, and the committed
// text goes to the completion function. UI thread only.
#pragma once

#include <functional>

#include "graphics/iwidget.h"

class ValueEntry final : public ikit::igfx::IWidget {
public:
    using Completion = std::function<void(const char* text)>;

    explicit ValueEntry(Completion completion);

    // Without a completion function the text is dropped: nothing may throw out
    // of the window procedure that delivers it.
    void OnTextEntryCompletion(const char* text, int valueIndex) override;
    void Draw(ikit::igfx::IGfx&) override {}

private:
    Completion mCompletion;
};

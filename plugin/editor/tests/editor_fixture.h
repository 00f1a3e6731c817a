// The whole editor built on a recording graphics object around a real plug-in
// behind a recording host: no window, every control of the layout in place and
// the parameter values pushed to the controls as the editor delegate does.
// Test thread only.
#pragma once

#include <string>
#include <vector>

#include "graphics/text_entry_widget.h"
#include "plugin/editor/editor_layout.h"
#include "plugin/editor/quillorn_editor_plugin.h"
#include "plugin/editor/tests/editor_test_gfx.h"
#include "plugin/tests/vst3/quillorn_host.h"

struct EditorFixture {
    QuillornHost host;
    QuillornEditorPlugin link{host.plugin()};
    EditorTestGfx gfx{&host.plugin()};

    EditorFixture();

    // The first listed control of class T, bound to the parameter when one is given.
    template <class T>
    T* Find(int paramIndex = -1) const
    {
        for (int i = 0; i < gfx.NControls(); ++i)
            if (auto* control = dynamic_cast<T*>(gfx.GetControl(i)))
                if (paramIndex < 0 || control->GetParamIdx(0) == paramIndex)
                    return control;
        return nullptr;
    }

    // The parameter's real value and setting it as the host would, with the controls told.
    double Value(int paramIndex);
    void SetValue(int paramIndex, double value);

    // Presses and releases the left button (or the right one) at (x, y).
    void Click(float x, float y, bool right = false);
    void ClickControl(const ikit::igfx::IWidget& control);
    bool Key(int code, bool shift = false);
    // Selects the page through its tab.
    void ShowPage(int page);
    // What the help panel shows.
    std::string HelpText();

    ikit::igfx::ITextEntryWidget& Entry();
};

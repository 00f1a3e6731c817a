// An editor delegate for tests: logs edits and resize requests as text, holds
// the editor's size limits 366..3300 x 253..2280 and makes recording graphics
// objects. UI (test) thread.
#pragma once

#include <string>
#include <vector>

#include "framework/gfx_editor_bridge.h"

namespace ikit::igfx::testing {

class RecordingDelegate : public IGfxEditorBridge {
public:
    explicit RecordingDelegate(int paramCount = 4);

    // "begin 1", "set 1 0.5", "end 1", "resize 1100x760 host".
    std::vector<std::string> log;
    // What RequestEditorResize answers.
    bool resizeAnswer = true;

    void BeginParamChangeFromUI(int paramIndex) override;
    void SetParamFromUserInterface(int paramIndex, double normalized) override;
    void EndParamChangeFromUI(int paramIndex) override;
    bool RequestEditorResize(int width, int height, bool tellHost) override;
};

}  // namespace ikit::igfx::testing

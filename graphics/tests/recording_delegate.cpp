/*
 * Logs each UI-side parameter edit and resize request as one text line in log, so a test can
 * compare the exact sequence. A resize request changes nothing and answers resizeAnswer.
 */
#include "graphics/tests/recording_delegate.h"

#include <cstdio>

namespace ikit::igfx::testing {

RecordingDelegate::RecordingDelegate(int paramCount) : IGfxEditorBridge(paramCount)
{
    SetEditorSizeLimits(366, 3300, 253, 2280);
}

void RecordingDelegate::BeginParamChangeFromUI(int paramIndex)
{
    log.push_back("begin " + std::to_string(paramIndex));
}

void RecordingDelegate::SetParamFromUserInterface(int paramIndex, double normalized)
{
    char value[32];
    std::snprintf(value, sizeof value, "%g", normalized);
    log.push_back("set " + std::to_string(paramIndex) + " " + value);
    // Logged first, then passed on, so the base bridge still receives the value.
    IGfxEditorBridge::SetParamFromUserInterface(paramIndex, normalized);
}

void RecordingDelegate::EndParamChangeFromUI(int paramIndex)
{
    log.push_back("end " + std::to_string(paramIndex));
}

bool RecordingDelegate::RequestEditorResize(int width, int height, bool tellHost)
{
    log.push_back("resize " + std::to_string(width) + "x" + std::to_string(height) + (tellHost ? " host" : ""));
    return resizeAnswer;
}

}  // namespace ikit::igfx::testing

/*
 * Default behaviour of the UI-side base: it creates the parameters, relays values, MIDI, SysEx and
 * tagged messages to its overridable On... hooks, and keeps the editor size with its clamping
 * limits. Most push operations only forward to a hook, so a subclass that overrides the hook
 * receives them even without an editor. OnParamChange serves the plug-in side and OnUIParamChange
 * serves the controls, and a full refresh calls both.
 */
#include "framework/editor_bridge.h"

#include <algorithm>

#include "framework/trace.h"

namespace ikit {

IEditorBridge::IEditorBridge(int paramCount) : params_(4096)
{
    for (int i = 0; i < paramCount; ++i) {
        // A parameter that the list refuses is deleted at once, so ParamCount can end up below
        // paramCount.
        IParam* param = new IParam();
        if (!params_.Add(param))
            delete param;
    }
}

IEditorBridge::~IEditorBridge() = default;  // the list destroys the parameters last to first

void* IEditorBridge::OpenEditorWindow(void* /*parent*/)
{
    OnEditorOpened();
    return nullptr;
}

void IEditorBridge::CloseEditorWindow()
{
    OnEditorClosing();
}

void IEditorBridge::OnParamChange(int paramIndex, ParamChangeSource source, int /*sampleOffset*/)
{
    TraceCall("ikit::IEditorBridge::OnParamChange", __LINE__, "idx:%i src:%s\n", paramIndex,
              ParamChangeSourceText(source));
    OnParamValueChanged(paramIndex);
}

void IEditorBridge::NotifyAllParamsChanged(ParamChangeSource source)
{
    for (int i = 0; i < ParamCount(); ++i) {
        // Each index reaches both hooks, with sampleOffset -1 because no audio position applies.
        OnParamChange(i, source, -1);
        OnUIParamChange(i, source);
    }
}

void IEditorBridge::PushMessageToTaggedControl(int controlTag, int messageTag, int size, const void* data)
{
    OnTaggedMessage(messageTag, controlTag, size, data);
}

void IEditorBridge::SendMessageToUI(int messageTag, int size, const void* data)
{
    // A control tag of -1 marks a message that is not aimed at any one control.
    OnTaggedMessage(messageTag, -1, size, data);
}

void IEditorBridge::PushMidiToControls(const MidiMessage& message)
{
    OnUIMidiMessage(message);
}

void IEditorBridge::PushSysExToUI(const SysExMessage& message)
{
    OnUISysEx(message);
}

void IEditorBridge::PushParamValueToControls(int paramIndex, double /*value*/, bool /*normalized*/)
{
    // The base ignores the value; the UI hook learns only which index changed.
    OnUIParamChange(paramIndex, kSourceEditorDelegate);
}

void IEditorBridge::SetParamFromUserInterface(int paramIndex, double normalized)
{
    // An unknown index is not applied to any parameter but still reaches OnUIParamChange.
    if (IParam* param = GetParam(paramIndex))
        param->SetFromNormalized(normalized);
    OnUIParamChange(paramIndex, kSourceUI);
}

bool IEditorBridge::ConstrainEditorSize(int& width, int& height) const
{
    // With the default limits 10..100000, a request of 5 x 300 becomes 10 x 300 and the function
    // answers false.
    if (width >= minWidth_ && width <= maxWidth_ && height >= minHeight_ && height <= maxHeight_)
        return true;
    width = std::clamp(width, minWidth_, maxWidth_);
    height = std::clamp(height, minHeight_, maxHeight_);
    return false;
}

void IEditorBridge::PushAllParamValuesToEditor()
{
    for (int i = 0; i < ParamCount(); ++i)
        PushParamValueToControls(i, GetParam(i)->NormalizedValue(), true);
}

void IEditorBridge::SetEditorSize(int width, int height)
{
    editorWidth_ = width;
    editorHeight_ = height;
}

void IEditorBridge::SetEditorSizeLimits(int widthA, int widthB, int heightA, int heightB)
{
    // SetEditorSizeLimits(800, 400, ...) gives min 400 and max 800.
    minWidth_ = std::min(widthA, widthB);
    maxWidth_ = std::max(widthA, widthB);
    minHeight_ = std::min(heightA, heightB);
    maxHeight_ = std::max(heightA, heightB);
}

}  // namespace ikit

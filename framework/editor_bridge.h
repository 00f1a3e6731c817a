// UI-facing bottom layer of every plug-in object: owns the parameters, knows
// the editor's size and limits, and is the hub between the plug-in and the
// editor: values, MIDI, SysEx and tagged messages flow to the controls through
// it, edits flow back through its edit operations (implemented by the API base).
// Everything here runs on the UI thread; parameter values are atomic.
#pragma once

#include "framework/gfx_surface.h"
#include "framework/heap_buffer.h"
#include "framework/iparam.h"
#include "framework/param_change_source.h"
#include "framework/ring_records.h"
#include "framework/state_chunk.h"

namespace ikit {

class IEditorBridge {
public:
    explicit IEditorBridge(int paramCount);
    virtual ~IEditorBridge();
    IEditorBridge(const IEditorBridge&) = delete;
    IEditorBridge& operator=(const IEditorBridge&) = delete;

    virtual void* OpenEditorWindow(void* parent);
    virtual void CloseEditorWindow();
    virtual void OnHostResizedEditor(int /*width*/, int /*height*/) {}
    virtual void OnEditorOpened() { PushAllParamValuesToEditor(); }
    virtual void OnEditorClosing() {}
    virtual void OnParamValueChanged(int /*paramIndex*/) {}
    virtual void OnParamChange(int paramIndex, ParamChangeSource source, int sampleOffset);
    virtual void OnUIParamChange(int /*paramIndex*/, ParamChangeSource /*source*/) {}
    virtual void NotifyAllParamsChanged(ParamChangeSource source);
    virtual void OnUIMidiMessage(const MidiMessage& /*message*/) {}
    virtual void OnUISysEx(const SysExMessage& /*message*/) {}
    virtual bool OnTaggedMessage(int /*messageTag*/, int /*controlTag*/, int /*size*/, const void* /*data*/)
    {
        return false;
    }
    virtual void OnStateRestored() { PushAllParamValuesToEditor(); }
    virtual bool OnHostKeyDown(const igfx::KeyPress& /*key*/) { return false; }
    virtual bool OnHostKeyUp(const igfx::KeyPress& /*key*/) { return false; }
    virtual void PushValueToTaggedControl(int /*controlTag*/, double /*normalized*/) {}
    virtual void PushMessageToTaggedControl(int controlTag, int messageTag, int size, const void* data);
    virtual void SendMessageToUI(int messageTag, int size, const void* data);
    virtual void PushMidiToControls(const MidiMessage& message);
    virtual void PushSysExToUI(const SysExMessage& message);
    virtual void PushParamValueToControls(int paramIndex, double value, bool normalized);
    virtual void SendParamsToHostFromUI() {}
    virtual void BeginParamChangeFromUI(int paramIndex) = 0;
    virtual void SetParamFromUserInterface(int paramIndex, double normalized);
    virtual void EndParamChangeFromUI(int paramIndex) = 0;
    virtual bool RequestEditorResize(int /*width*/, int /*height*/, bool /*tellHost*/) { return false; }
    virtual void SendMidiFromUI(const MidiMessage& /*message*/) {}
    virtual void SendSysExFromUI(const SysExMessage& /*message*/) {}
    virtual void SendMessageFromUI(int /*messageTag*/, int /*controlTag*/, int /*size*/, const void* /*data*/) {}
    virtual void QueueMidiFromUI(const MidiMessage& /*message*/) {}
    virtual void QueueSysExFromUI(const SysExMessage& /*message*/) {}
    // True when the size is within the limits; otherwise clamps it and answers false.
    virtual bool ConstrainEditorSize(int& width, int& height) const;
    virtual bool WriteEditorSize(StateChunk& /*chunk*/) const { return true; }
    virtual int ReadEditorSize(const StateChunk& /*chunk*/, int pos) { return pos; }
    virtual void OnScreenScaleChanged(float /*scale*/) {}

    // Every parameter's current value to the editor, normalised, in index order.
    void PushAllParamValuesToEditor();

    int ParamCount() const { return params_.Count(); }
    IParam* GetParam(int paramIndex) const { return params_.Get(paramIndex); }
    const PointerList<IParam>& Params() const { return params_; }

    int EditorWidth() const { return editorWidth_; }
    int EditorHeight() const { return editorHeight_; }
    void SetEditorSize(int width, int height);
    // Each pair may come in either order.
    void SetEditorSizeLimits(int widthA, int widthB, int heightA, int heightB);
    int MinEditorWidth() const { return minWidth_; }
    int MaxEditorWidth() const { return maxWidth_; }
    int MinEditorHeight() const { return minHeight_; }
    int MaxEditorHeight() const { return maxHeight_; }

private:
    PointerList<IParam> params_;
    int editorWidth_ = 0;
    int editorHeight_ = 0;
    int minWidth_ = 10;
    int maxWidth_ = 100000;
    int minHeight_ = 10;
    int maxHeight_ = 100000;
};

}  // namespace ikit

// Host-facing layer of the plug-in object, common base of the VST3 and the
// standalone API classes: takes the configuration, identifies the host, carries
// parameter edits from the editor to the host, moves MIDI and SysEx between the
// editor and audio threads through lock-free rings, and runs a 20 ms timer on
// the UI thread that empties the rings towards the editor.
// Threads: UI thread, except the rings (one producer and one consumer thread
// each, see the accessors) and QueueParamValueForUI (its ring's producer).
#pragma once

#include <memory>

#include "framework/heap_string.h"
#include "framework/message_ring.h"
#include "framework/plugin_base.h"
#include "framework/plugin_config.h"
#include "framework/ring_records.h"
#include "framework/timer.h"

namespace ikit {

class IKitAPIBase : public IPluginBase {
public:
    static constexpr int kEditorTimerMs = 20;
    static constexpr int kParamRingSlots = 513;
    static constexpr int kMidiRingSlots = 33;
    static constexpr int kSysExRingSlots = 5;

    IKitAPIBase(const PluginConfig& config, int api);
    ~IKitAPIBase() override;

    // True when every value matches the parameters' at single precision.
    virtual bool ParamValuesMatch(const double* values, int start) const;
    virtual bool OnAboutCommand() { return false; }
    virtual bool OnManualCommand() { return false; }
    virtual void OnHostSet() {}
    virtual void OnEditorIdle() {}
    virtual void GetChannelColor(int& red, int& green, int& blue) const { red = green = blue = 0; }
    virtual void GetChannelName(HeapString& out) const { out.Set(""); }
    virtual int GetChannelIndex() const { return 0; }
    virtual void GetChannelIndexNamespace(HeapString& out) const { out.Set(""); }
    virtual int GetChannelIndexNamespaceOrder() const { return 0; }
    // Non-finite values are dropped.
    virtual void QueueParamValueForUI(int paramIndex, double value, bool normalized);
    virtual void LogMessage(int /*line*/, const char* /*format*/, ...) {}
    virtual bool ResizeHostView(int /*width*/, int /*height*/) { return false; }
    virtual void BeginParamEdit(int /*paramIndex*/) {}
    virtual void EndParamEdit(int /*paramIndex*/) {}
    virtual void PerformParamEdit(int /*paramIndex*/, double /*normalized*/) {}

    void SendParamsToHostFromUI() override;
    void BeginParamChangeFromUI(int paramIndex) override { BeginParamEdit(paramIndex); }
    void SetParamFromUserInterface(int paramIndex, double normalized) override;
    void EndParamChangeFromUI(int paramIndex) override { EndParamEdit(paramIndex); }
    bool RequestEditorResize(int width, int height, bool tellHost) override;
    void SendMidiFromUI(const MidiMessage& message) override { QueueMidiFromUI(message); }
    void SendSysExFromUI(const SysExMessage& message) override { QueueSysExFromUI(message); }
    void SendMessageFromUI(int messageTag, int controlTag, int size, const void* data) override;
    void QueueMidiFromUI(const MidiMessage& message) override;
    // A payload of more than 512 bytes, or a negative size, is dropped.
    void QueueSysExFromUI(const SysExMessage& message) override;

    // Sets the parameter, tells the host and raises the change hook (source "UI").
    void ApplyParamChangeFromEditor(int paramIndex, double normalized);

    void SetHost(const char* name, int version);
    // Called last by the API class's constructor, once the object is complete.
    void StartEditorTimer();
    // Drains the to-UI rings into the editor, then OnEditorIdle. A SysEx record
    // whose size does not fit its field is dropped.
    void OnEditorTimer();

    // Rings, each with its producer -> consumer thread.
    MessageRing<ParamValueRecord>& ParamValueRing() { return paramValues_; }  // audio -> UI
    MessageRing<MidiMessage>& MidiFromUIRing() { return midiFromUI_; }        // UI -> audio
    MessageRing<MidiMessage>& MidiToUIRing() { return midiToUI_; }            // audio -> UI
    MessageRing<SysExRecord>& SysExFromUIRing() { return sysExFromUI_; }      // UI -> audio
    MessageRing<SysExRecord>& SysExToUIRing() { return sysExToUI_; }          // audio -> UI
    // One record for the audio thread while it sends SysEx to the host.
    SysExRecord& SysExScratch() { return sysExScratch_; }

    bool ReservedSwitch() const { return reservedSwitch_; }

private:
    bool reservedSwitch_;
    std::unique_ptr<Timer> editorTimer_;
    MessageRing<ParamValueRecord> paramValues_{kParamRingSlots};
    MessageRing<MidiMessage> midiFromUI_{kMidiRingSlots};
    MessageRing<MidiMessage> midiToUI_{kMidiRingSlots};
    MessageRing<SysExRecord> sysExFromUI_{kSysExRingSlots};
    MessageRing<SysExRecord> sysExToUI_{kSysExRingSlots};
    SysExRecord sysExScratch_;
};

}  // namespace ikit

// The VST3 face of a plug-in object: processor and controller in one object.
// The framework's API base carries parameters, presets and editor roads; the
// VST3 processor base carries the audio; the single-component effect carries
// the host interfaces, whose calls this class turns into framework operations.
// Threads: process, and everything it calls, on the host's audio thread;
// setProcessing where the host calls it (it may be the audio thread); every
// other method on the host's UI (main) thread.
#pragma once

#include <atomic>

#include "abi/channel_context.h"
#include "abi/midi_mapping.h"
#include "base/single_component_effect.h"
#include "framework/api_base.h"
#include "ikit_vst3_channel_context.h"
#include "ikit_vst3_ids.h"
#include "ikit_vst3_parameter.h"
#include "ikit_vst3_processor_base.h"

namespace ikit {

class IKitVST3View;

class IKitVST3 : public IKitAPIBase,
                 public IKitVST3ProcessorBase,
                 public vst3::SingleComponentEffect,
                 public vst3::IMidiMapping,
                 public vst3::ChannelContext::IInfoListener {
public:
    explicit IKitVST3(const PluginConfig& config);
    ~IKitVST3() override;

    // Identity and reference counting, shared by every interface of the object.
    vst3::tresult VST3_CALL queryInterface(const vst3::TUID iid, void** obj) override;
    vst3::uint32 VST3_CALL addRef() override { return vst3::FObject::addRef(); }
    vst3::uint32 VST3_CALL release() override { return vst3::FObject::release(); }
    const char* className() const override { return "IKitVST3"; }
    bool isTypeOf(const char* name, bool includeBases = true) const override;

    // Component.
    vst3::tresult VST3_CALL initialize(vst3::FUnknown* context) override;
    vst3::tresult VST3_CALL terminate() override;
    vst3::tresult VST3_CALL setActive(vst3::TBool state) override;
    // The default state: the plug-in's serialized state and a bypass word.
    vst3::tresult VST3_CALL setState(vst3::IBStream* state) override;
    vst3::tresult VST3_CALL getState(vst3::IBStream* state) override;

    // Audio processor.
    vst3::tresult VST3_CALL setBusArrangements(vst3::SpeakerArrangement* inputs, vst3::int32 numIns,
                                               vst3::SpeakerArrangement* outputs, vst3::int32 numOuts) override;
    vst3::tresult VST3_CALL canProcessSampleSize(vst3::int32 symbolicSampleSize) override;
    vst3::uint32 VST3_CALL getLatencySamples() override;
    vst3::tresult VST3_CALL setupProcessing(vst3::ProcessSetup& setup) override;
    vst3::tresult VST3_CALL setProcessing(vst3::TBool state) override;
    vst3::tresult VST3_CALL process(vst3::ProcessData& data) override;
    vst3::uint32 VST3_CALL getTailSamples() override;

    // Controller.
    vst3::tresult VST3_CALL setParamNormalized(vst3::ParamID id, vst3::ParamValue value) override;
    vst3::tresult VST3_CALL getProgramName(vst3::ProgramListID listId, vst3::int32 programIndex,
                                           vst3::String128 name) override;
    vst3::tresult VST3_CALL getMidiControllerAssignment(vst3::int32 busIndex, vst3::int16 channel,
                                                        vst3::CtrlNumber midiControllerNumber,
                                                        vst3::ParamID& id) override;
    vst3::tresult VST3_CALL setChannelContextInfos(vst3::IAttributeList* list) override;
    // A new "editor" view for the host, when the plug-in has an editor.
    vst3::IPlugView* VST3_CALL createView(vst3::FIDString name) override;

    // Framework operations that reach the host through this class.
    void SendParamsToHostFromUI() override;
    void SetParamFromUserInterface(int paramIndex, double normalized) override;
    void NotifyParamInfoChanged() override;
    void GetChannelColor(int& red, int& green, int& blue) const override;
    void GetChannelName(HeapString& out) const override { out.Set(channel_.name.Get()); }
    int GetChannelIndex() const override { return channel_.index; }
    void GetChannelIndexNamespace(HeapString& out) const override { out.Set(channel_.indexNamespace.Get()); }
    int GetChannelIndexNamespaceOrder() const override { return channel_.namespaceOrder; }
    bool ResizeHostView(int width, int height) override;
    void BeginParamEdit(int paramIndex) override { beginEdit(static_cast<vst3::ParamID>(paramIndex)); }
    void EndParamEdit(int paramIndex) override { endEdit(static_cast<vst3::ParamID>(paramIndex)); }
    void PerformParamEdit(int paramIndex, double normalized) override
    {
        performEdit(static_cast<vst3::ParamID>(paramIndex), normalized);
    }
    void OnEditorIdle() override;
    void SetLatencySamples(int samples) override { NotifyLatencyChanged(samples); }

    // The roads behind the interface methods, for plug-ins that override those.
    bool ApplyBusArrangements(const vst3::SpeakerArrangement* inputs, int numIns,
                              const vst3::SpeakerArrangement* outputs, int numOuts);
    bool SupportsSampleSize(int symbolicSampleSize) const;
    bool ApplyProcessSetup(const vst3::ProcessSetup& setup);
    void ProcessVST3Block(vst3::ProcessData& data);
    // The last point of each queue: plug-in parameters, bypass (through
    // OnHostBypass), MIDI controllers.
    void ProcessParameterChanges(vst3::ProcessData& data);
    // Stores the latency and tells the host, only when it changed. While the
    // plug-in is active, or from the audio thread, both wait: the editor timer
    // tells the host and the next setActive stores it.
    void NotifyLatencyChanged(int samples);
    vst3::tresult WriteDefaultState(vst3::IBStream* stream);
    vst3::tresult ReadDefaultState(vst3::IBStream* stream);
    // Parameter objects follow the parameters' values and the given bypass.
    void SyncParameterObjects(bool bypassed);
    // The controller's copy of one parameter takes the given value.
    void SetParameterObject(int paramIndex, double normalized);

    // The view that shows the editor, else the newest view while it lives,
    // or null; a view clears it as it goes. The editor's size requests go there.
    IKitVST3View* OpenView() const { return view_; }
    void ForgetView(const IKitVST3View* view);
    // An attached view takes the editor's size requests, also from a view
    // created after it.
    void AdoptAttachedView(IKitVST3View* view) { view_ = view; }

    IKitVST3BypassParameter* BypassParameter() const { return bypass_; }
    const ChannelContextInfo& ChannelContext() const { return channel_; }

protected:
    // The host moved its bypass parameter (audio thread). By default the
    // wrapper's bypass follows it; a plug-in with its own dry path takes it.
    virtual void OnHostBypass(bool bypassed) { SetBypassed(bypassed); }

private:
    void CreateBuses();
    void AddAudioBuses(int inputConfig, int outputConfig);
    void AddAudioBusesFrom(int direction, int configIndex);
    void CreateVST3Parameters(bool isInstrument, bool takesMidi);
    void CreateMidiParameters();
    void SyncParameterObjectValues();
    bool ApplyPendingLatency();

    static constexpr int kNoPendingLatency = -1;

    IKitVST3BypassParameter* bypass_ = nullptr;  // owned by the parameter container
    ChannelContextInfo channel_;
    std::atomic<int> pendingLatency_{kNoPendingLatency};
    std::atomic<bool> pendingAnnounced_{false};
    std::atomic<bool> active_{false};
    IKitVST3View* view_ = nullptr;  // held by the host
};

}  // namespace ikit

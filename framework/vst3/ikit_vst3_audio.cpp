// Processing set-up, the process road, latency and tail.
#include "base/last_param_points.h"
#include "ikit_vst3.h"
#include "ikit_vst3_midi_events.h"

namespace ikit {

namespace {

// Larger blocks are a host's mistake, not a size worth allocating for.
constexpr int kMaxBlockSize = 1 << 20;
constexpr int kInfiniteTailSamples = 0x7FFFFFFF;

}  // namespace

vst3::tresult VST3_CALL IKitVST3::canProcessSampleSize(vst3::int32 symbolicSampleSize)
{
    return SupportsSampleSize(symbolicSampleSize) ? vst3::kResultOk : vst3::kResultFalse;
}

bool IKitVST3::SupportsSampleSize(int symbolicSampleSize) const
{
    return symbolicSampleSize == vst3::kSample32 || symbolicSampleSize == vst3::kSample64;
}

vst3::uint32 VST3_CALL IKitVST3::getLatencySamples()
{
    const int pending = pendingLatency_.load();
    const int latency = pending != kNoPendingLatency ? pending : LatencySamples();
    return latency > 0 ? static_cast<vst3::uint32>(latency) : 0;
}

vst3::uint32 VST3_CALL IKitVST3::getTailSamples()
{
    const int tail = TailSamples();
    if (tail == kInfiniteTailSamples)
        return vst3::kInfiniteTail;
    return tail > 0 ? static_cast<vst3::uint32>(tail) : vst3::kNoTail;
}

vst3::tresult VST3_CALL IKitVST3::setupProcessing(vst3::ProcessSetup& setup)
{
    return GuardedCall<vst3::tresult>(vst3::kResultFalse, [&] {
        return ApplyProcessSetup(setup) ? vst3::kResultOk : vst3::kResultFalse;
    });
}

bool IKitVST3::ApplyProcessSetup(const vst3::ProcessSetup& setup)
{
    if (!SupportsSampleSize(setup.symbolicSampleSize) || setup.maxSamplesPerBlock < 0 ||
        setup.maxSamplesPerBlock > kMaxBlockSize)
        return false;
    processSetup_ = setup;
    SetSampleRate(setup.sampleRate);
    ApplyBlockSize(setup.maxSamplesPerBlock);
    ResizeMidiOutQueue(setup.maxSamplesPerBlock);
    OnReset();
    return true;
}

vst3::tresult VST3_CALL IKitVST3::setProcessing(vst3::TBool state)
{
    return GuardedCall<vst3::tresult>(vst3::kResultOk, [&] {
        AudioCallScope scope(*this);  // some hosts switch processing from the audio thread
        if (!state)
            OnReset();
        return vst3::kResultOk;
    });
}

vst3::tresult VST3_CALL IKitVST3::process(vst3::ProcessData& data)
{
    return GuardedCall<vst3::tresult>(vst3::kResultOk, [&] {
        ProcessVST3Block(data);
        return vst3::kResultOk;
    });
}

void IKitVST3::ProcessVST3Block(vst3::ProcessData& data)
{
    AudioCallScope scope(*this);
    TranslateProcessContext(data, data.processMode);
    ProcessParameterChanges(data);
    if (TakesMidiIn())
        ProcessMidiIn(data);
    ProcessAudio(data);
    if (ProducesMidiOut())
        ProcessMidiOut(data);
}

void IKitVST3::ProcessParameterChanges(vst3::ProcessData& data)
{
    auto apply = [this](vst3::ParamID id, vst3::ParamValue value, vst3::int32 offset) {
        if (id == kBypassParamId) {
            OnHostBypass(value > 0.5);
        } else if (id < static_cast<vst3::ParamID>(ParamCount())) {
            const int index = static_cast<int>(id);
            GetParam(index)->SetFromNormalized(value);
            OnParamChange(index, kSourceHost, offset);
        } else if (TakesMidiIn() && id >= kMidiCCParamBase) {
            const vst3::ParamID k = id - kMidiCCParamBase;
            const int channel = static_cast<int>(k / kMidiCCsPerChannel);
            if (channel > 15)
                return;
            const MidiMessage message =
                MidiMessageFromController(static_cast<int>(k % kMidiCCsPerChannel), channel, value, offset);
            MidiToUIRing().Push(message);
            ProcessMidiMessage(message);
        }
    };
    vst3::ForEachLastParamPoint(data.inputParameterChanges, apply);
}

void IKitVST3::NotifyLatencyChanged(int samples)
{
    if (samples == LatencySamples()) {
        // Activations and resets repeat the value: the bypass delay restarts
        // (without allocating) and the host hears nothing.
        pendingLatency_.store(kNoPendingLatency);
        IKitProcessor::SetLatencySamples(samples);
        return;
    }
    if (InAudioCall() || active_.load()) {
        // Resizing the delay allocates and must not happen under a running
        // audio thread, and hosts answer a restart by stopping processing:
        // the editor timer tells the host, the next setActive resizes.
        if (pendingLatency_.exchange(samples) != samples)
            pendingAnnounced_.store(false);
        return;
    }
    pendingLatency_.store(kNoPendingLatency);
    IKitProcessor::SetLatencySamples(samples);
    if (componentHandler())
        restartComponent(vst3::kLatencyChanged);
}

bool IKitVST3::ApplyPendingLatency()
{
    const int pending = pendingLatency_.exchange(kNoPendingLatency);
    if (pending == kNoPendingLatency || pending == LatencySamples())
        return false;
    IKitProcessor::SetLatencySamples(pending);
    return true;
}

void IKitVST3::OnEditorIdle()
{
    // A latency set on the audio thread is announced here; the host then
    // stops processing and reactivates, where setActive stores it.
    const int pending = pendingLatency_.load();
    if (pending != kNoPendingLatency && !pendingAnnounced_.exchange(true)) {
        if (pending == LatencySamples())
            pendingLatency_.store(kNoPendingLatency);
        else if (componentHandler())
            restartComponent(vst3::kLatencyChanged);
    }
    IKitAPIBase::OnEditorIdle();
}

}  // namespace ikit

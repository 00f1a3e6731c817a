/*
 * Turns one host process call into the processor base's terms in four parts: transport and offline
 * mode from the process context, MIDI in, audio, and MIDI out. Host bus buffers are attached to
 * one flat channel list per direction. The main input comes first, the side chain starts at
 * sideChainFirst_, and outputs are laid end to end. Outgoing MIDI gathered during a block waits in
 * a sorted queue and reaches the host only in ProcessMidiOut, together with at most one editor
 * SysEx per block.
 */
#include "ikit_vst3_processor_base.h"

#include "ikit_vst3.h"
#include "ikit_vst3_midi_events.h"

namespace ikit {

namespace {

constexpr int kInitialBlockSize = 512;

}  // namespace

IKitVST3ProcessorBase::IKitVST3ProcessorBase(const PluginConfig& config, IKitVST3* plugin)
    : IKitProcessor(config), plugin_(plugin)
{
    // Every channel counts as connected until the first block's buses say otherwise.
    MarkChannelsConnected(kInput, 0, ChannelCount(kInput), true);
    MarkChannelsConnected(kOutput, 0, ChannelCount(kOutput), true);
    // The main input bus's width is where the side-chain channels begin in the flat input list;
    // with no input bus it is 0.
    sideChainFirst_ = MaxBusCount(kInput, nullptr) > 0 ? MaxBusChannels(kInput, 0) : 0;
    CreateLatencyDelayLine();
    ApplyBlockSize(kInitialBlockSize);
}

bool IKitVST3ProcessorBase::ResizeMidiOutQueue(int maxBlockSize)
{
    return midiOut_.Reserve(maxBlockSize);
}

void IKitVST3ProcessorBase::TranslateProcessContext(const vst3::ProcessData& data, int processMode)
{
    // A call without a context keeps the previous one, so the transport fields repeat the last
    // block's values.
    if (data.processContext)
        context_ = *data.processContext;
    TimeInfo& info = GetTimeInfo();
    const bool musicValid = (context_.state & vst3::ProcessContext::kProjectTimeMusicValid) != 0;
    info.tempo = context_.tempo;
    // samplePos is -1 unless the music-valid flag is set; every other field is copied whatever the
    // flags say.
    info.samplePos = musicValid ? static_cast<double>(context_.projectTimeSamples) : -1.0;
    info.ppqPos = context_.projectTimeMusic;
    info.lastBarPos = context_.barPositionMusic;
    info.cycleStart = context_.cycleStartMusic;
    info.cycleEnd = context_.cycleEndMusic;
    info.numerator = context_.timeSigNumerator;
    info.denominator = context_.timeSigDenominator;
    info.transportRunning = (context_.state & vst3::ProcessContext::kPlaying) != 0;
    info.loopEnabled = (context_.state & vst3::ProcessContext::kCycleActive) != 0;
    SetRenderingOffline(processMode == vst3::kOffline);
}

void IKitVST3ProcessorBase::ProcessMidiIn(vst3::ProcessData& data)
{
    if (data.inputEvents) {
        const int count = data.inputEvents->getEventCount();
        for (int i = 0; i < count; ++i) {
            vst3::Event event{};
            // An event the host fails to deliver is skipped, and the remaining events are still
            // read.
            if (data.inputEvents->getEvent(i, event) != vst3::kResultOk)
                continue;
            MidiMessage message;
            if (MidiMessageFromEvent(event, message)) {
                ProcessMidiMessage(message);
                plugin_->MidiToUIRing().Push(message);
            } else if (event.type == vst3::Event::kDataEvent && event.data.type == vst3::DataEvent::kMidiSysEx) {
                // The record points at the host event's bytes rather than a copy of them.
                ProcessSysExMessage({event.sampleOffset, static_cast<int32_t>(event.data.size), event.data.bytes});
            }
        }
    }
    MidiMessage fromEditor;
    // Editor messages follow all host events of the block, and the ring is emptied every block.
    // They are not pushed back to the editor ring.
    while (plugin_->MidiFromUIRing().Pop(fromEditor))
        ProcessMidiMessage(fromEditor);
}

void IKitVST3ProcessorBase::AttachBus(int direction, int start, const vst3::AudioBusBuffers& bus, bool doubles,
                                      int frames)
{
    if (doubles)
        AttachHostDoubleBuffers(direction, start, bus.numChannels, bus.channelBuffers64, frames);
    else
        AttachHostBuffers(direction, start, bus.numChannels, bus.channelBuffers32);
}

void IKitVST3ProcessorBase::ConnectInputs(const vst3::ProcessData& data, bool doubles)
{
    // Without host buses nothing of an earlier block may stay attached.
    MarkChannelsConnected(kInput, 0, ChannelCount(kInput), false);
    if (data.numInputs < 1 || !data.inputs)
        return;
    const bool hasSideChain = plugin_->getBusCount(vst3::kAudio, vst3::kInput) > 1;
    vst3::AudioBusBuffers main = data.inputs[0];
    // A main bus wider than ours must not spill into the side-chain channels.
    if (hasSideChain && main.numChannels > sideChainFirst_)
        main.numChannels = sideChainFirst_;
    MarkChannelsConnected(kInput, 0, main.numChannels, true);
    AttachBus(kInput, 0, main, doubles, data.numSamples);
    if (!hasSideChain)
        return;
    const vst3::AudioBus* sideBus = plugin_->audioBus(vst3::kInput, 1);
    const bool sideActive = data.numInputs > 1 && sideBus && sideBus->isActive();
    if (sideActive) {
        const vst3::AudioBusBuffers& side = data.inputs[1];
        MarkChannelsConnected(kInput, sideChainFirst_, side.numChannels, true);
        AttachBus(kInput, sideChainFirst_, side, doubles, data.numSamples);
    } else if (sideChainWasActive_) {
        // The scratch buffers are cleared once, on the first block after the side chain stops
        // being active.
        ClearScratchBuffers();
    }
    sideChainWasActive_ = sideActive;
}

void IKitVST3ProcessorBase::ConnectOutputs(const vst3::ProcessData& data, bool doubles)
{
    MarkChannelsConnected(kOutput, 0, ChannelCount(kOutput), false);
    if (data.numOutputs < 1 || !data.outputs)
        return;
    int channel = 0;
    // The channel moves on by each bus's width even when that bus is inactive, so later buses keep
    // their place. With two stereo buses and the first inactive, the second still starts at
    // channel 2. Zero-width buses are skipped without taking any room.
    for (int i = 0; i < data.numOutputs && channel < ChannelCount(kOutput); ++i) {
        const vst3::AudioBusBuffers& bus = data.outputs[i];
        if (bus.numChannels < 1)
            continue;
        const vst3::AudioBus* ours = plugin_->audioBus(vst3::kOutput, i);
        if (ours && ours->isActive()) {
            MarkChannelsConnected(kOutput, channel, bus.numChannels, true);
            AttachBus(kOutput, channel, bus, doubles, data.numSamples);
        }
        channel += bus.numChannels;
    }
}

void IKitVST3ProcessorBase::ProcessAudio(vst3::ProcessData& data)
{
    const bool doubles = data.symbolicSampleSize == vst3::kSample64;
    if (!doubles && data.symbolicSampleSize != vst3::kSample32)
        return;
    // While the scope lives, InAudioCall is true for everything below, including the block itself.
    AudioCallScope scope(*this);
    ConnectInputs(data, doubles);
    ConnectOutputs(data, doubles);
    // Connections are refreshed before this test, so even a zero-sample call updates which
    // channels count as connected.
    if (data.numSamples < 1)
        return;
    // Whatever the host marked, the outputs are written now; "not silent" is
    // never wrong, while a stale silent mark would make hosts skip them.
    for (int i = 0; data.outputs && i < data.numOutputs; ++i)
        data.outputs[i].silenceFlags = 0;
    if (IsBypassed())
        doubles ? PassThroughDelayedDouble(data.numSamples) : PassThroughDelayed(data.numSamples);
    else
        doubles ? RunProcessBlockDouble(data.numSamples) : RunProcessBlock(data.numSamples);
}

void IKitVST3ProcessorBase::SendMidiEvent(vst3::IEventList& events, const MidiMessage& message)
{
    vst3::Event event;
    if (EventFromMidiMessage(message, event))
        events.addEvent(event);
}

void IKitVST3ProcessorBase::ProcessMidiOut(vst3::ProcessData& data)
{
    // A negative sample count is taken as 0, so no message is sent and no offset is shifted.
    const int frames = data.numSamples > 0 ? data.numSamples : 0;
    MidiMessage message;
    // Without a host list the messages of this block have nowhere to go.
    while (midiOut_.TakeFrontBefore(frames, message))
        if (data.outputEvents)
            SendMidiEvent(*data.outputEvents, message);
    // Offsets are shifted whether or not the host gave a list, so the waiting messages count from
    // the next block's start.
    midiOut_.Advance(frames);

    // The host reads event bytes after process returns, and there is one
    // scratch record to point at: one editor SysEx per block, the rest wait.
    SysExRecord& scratch = plugin_->SysExScratch();
    if (!data.outputEvents) {
        // Without a host list, every waiting editor SysEx is discarded, so none of them waits for
        // a later block.
        while (plugin_->SysExFromUIRing().Pop(scratch)) {
        }
        return;
    }
    if (!plugin_->SysExFromUIRing().Pop(scratch))
        return;
    vst3::Event event{};
    event.busIndex = 0;
    event.sampleOffset = scratch.offset;
    event.type = vst3::Event::kDataEvent;
    event.data.type = vst3::DataEvent::kMidiSysEx;
    event.data.size = static_cast<vst3::uint32>(scratch.size);
    event.data.bytes = scratch.data;
    data.outputEvents->addEvent(event);
}

}  // namespace ikit

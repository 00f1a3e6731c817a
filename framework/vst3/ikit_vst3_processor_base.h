// Audio side of the VST3 plug-in object: turns the host's process data into
// the processor base's terms (transport, connected channels and buffers in 32
// or 64 bits), carries MIDI in and out, and keeps the last process context.
// Threads: the constructor and ResizeMidiOutQueue on the host's main thread
// while processing is stopped; everything else on the host's audio thread.
#pragma once

#include <atomic>

#include "abi/audio_processor.h"
#include "framework/processor_base.h"
#include "ikit_vst3_midi_out_queue.h"

namespace ikit {

class IKitVST3;

class IKitVST3ProcessorBase : public IKitProcessor {
public:
    IKitVST3ProcessorBase(const PluginConfig& config, IKitVST3* plugin);

    // Outgoing MIDI waits in the queue until the end of the block.
    bool SendMidiMessage(const MidiMessage& message) override { return QueueMidiOut(message); }
    bool QueueMidiOut(const MidiMessage& message) { return midiOut_.Insert(message); }
    int QueuedMidiOutCount() const { return midiOut_.Count(); }

    // Keeps the host's context (the previous one when the host passes none) and
    // fills the time info from it.
    void TranslateProcessContext(const vst3::ProcessData& data, int processMode);
    // Host events and the editor's MIDI to the plug-in's MIDI hooks.
    void ProcessMidiIn(vst3::ProcessData& data);
    // Connects and attaches the host's buffers, then runs the block (or the
    // delayed pass-through while bypassed).
    void ProcessAudio(vst3::ProcessData& data);
    // Queued messages of this block and the editor's SysEx to the host.
    void ProcessMidiOut(vst3::ProcessData& data);

    // Room for a block's worth of outgoing messages; false keeps the old room.
    bool ResizeMidiOutQueue(int maxBlockSize);

protected:
    // True while the audio road of a block or a processing switch runs, so
    // that work that must not happen on the audio thread can be put off.
    bool InAudioCall() const { return audioCalls_.load(std::memory_order_relaxed) > 0; }

    class AudioCallScope {
    public:
        explicit AudioCallScope(IKitVST3ProcessorBase& owner) : owner_(owner) { owner_.audioCalls_.fetch_add(1); }
        ~AudioCallScope() { owner_.audioCalls_.fetch_sub(1); }
        AudioCallScope(const AudioCallScope&) = delete;
        AudioCallScope& operator=(const AudioCallScope&) = delete;

    private:
        IKitVST3ProcessorBase& owner_;
    };

private:
    void ConnectInputs(const vst3::ProcessData& data, bool doubles);
    void ConnectOutputs(const vst3::ProcessData& data, bool doubles);
    void AttachBus(int direction, int start, const vst3::AudioBusBuffers& bus, bool doubles, int frames);
    void SendMidiEvent(vst3::IEventList& events, const MidiMessage& message);

    int sideChainFirst_ = 0;
    IKitVST3* plugin_;
    vst3::ProcessContext context_{};
    MidiOutQueue midiOut_;
    bool sideChainWasActive_ = false;
    std::atomic<int> audioCalls_{0};
};

}  // namespace ikit

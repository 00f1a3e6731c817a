// The standalone build's API class: the plug-in runs inside the program's own
// host (StandaloneHost) instead of a VST3 host. It runs one 512-frame block per
// call from the host's audio callback, takes MIDI and SysEx from the host's MIDI
// input through two rings of its own, sends MIDI out through the host's RtMidiOut
// and answers editor-resize requests itself (there is no host window).
// Threads: RunAudioBlock and SendMidiMessage on the audio callback thread; the
// input rings are filled on the MIDI input thread; everything else on the GUI thread.
#pragma once

#include <exception>
#include <new>

#include "framework/api_base.h"
#include "framework/message_ring.h"
#include "framework/mutex.h"
#include "framework/processor_base.h"

namespace ikit {

class StandaloneHost;

class IKitAPP : public IKitAPIBase, public IKitProcessor {
public:
    static constexpr int kBlockSize = 512;

    IKitAPP(StandaloneHost* host, const PluginConfig& config);
    ~IKitAPP() override;

    // One block of the processor's block size from the host's 64-bit,
    // non-interleaved channels; either pointer array may be null.
    void RunAudioBlock(double** inputs, double** outputs, int frames);

    // False with MIDI out switched off, without an RtMidiOut, for an empty
    // message, or when RtMidi refuses it.
    bool SendMidiMessage(const MidiMessage& message) override;
    bool SendSysExMessage(const SysExMessage& message) override;
    // Sent at once on the calling (UI) thread.
    void SendSysExFromUI(const SysExMessage& message) override { SendSysExMessage(message); }
    // Records the size; the main window follows the editor itself.
    bool ResizeHostView(int width, int height) override;

    using IPluginBase::PluginVersion;
    // Packed (major << 16 | minor << 8 | patch), or major * 10000 + minor * 100 + patch.
    int PluginVersion(bool decimal) const;

    // Filled by the host's MIDI input thread, emptied by RunAudioBlock.
    MessageRing<MidiMessage>& MidiInputRing() { return midiInput_; }
    MessageRing<SysExRecord>& SysExInputRing() { return sysExInput_; }
    StandaloneHost* Host() const { return host_; }

private:
    StandaloneHost* host_;
    MessageRing<MidiMessage> midiInput_{kMidiRingSlots};
    MessageRing<SysExRecord> sysExInput_{kSysExRingSlots};
};

// The product's factory: one plug-in object over IKitAPP for the host.
IKitAPP* CreatePluginInstance(StandaloneHost* host);

// Held while a plug-in object is constructed (process-wide, made on first use).
Mutex& PluginInstanceLock();

// What a product's CreatePluginInstance does: construct under the lock; a
// constructor that throws gives null.
template <class Plugin>
IKitAPP* CreatePluginUnderAppLock(StandaloneHost* host)
{
    ScopedLock hold(PluginInstanceLock());
    try {
        return new (std::nothrow) Plugin(host);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace ikit

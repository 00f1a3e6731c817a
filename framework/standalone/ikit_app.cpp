/*
 * Runs the plug-in's processor inside the standalone program. The constructor marks every channel
 * connected and fixes the block size at kBlockSize. Each RunAudioBlock then attaches the host's
 * 64-bit buffers, drains the MIDI and SysEx input rings plus the editor's MIDI ring, and processes
 * one block. Outgoing MIDI and SysEx go through the host's RtMidiOut, and any RtMidi exception
 * becomes a false return. PluginInstanceLock supplies the process-wide mutex that guards plug-in
 * construction.
 */
#include "framework/standalone/ikit_app.h"

#include <RtMidi.h>

#include "framework/standalone/standalone_host.h"
#include "framework/trace.h"

namespace ikit {

IKitAPP::IKitAPP(StandaloneHost* host, const PluginConfig& config)
    : IKitAPIBase(config, kApiStandalone), IKitProcessor(config), host_(host)
{
    TraceCall("ikit::IKitAPP::IKitAPP", __LINE__, "%s", "");
    MarkChannelsConnected(kInput, 0, ChannelCount(kInput), true);
    MarkChannelsConnected(kOutput, 0, ChannelCount(kOutput), true);
    ApplyBlockSize(kBlockSize);
    StartEditorTimer();
}

IKitAPP::~IKitAPP() = default;

// The frames argument is unused; the length always comes from BlockSize(), which the constructor
// set to 512, so the host's buffers must hold at least that many frames.
void IKitAPP::RunAudioBlock(double** inputs, double** outputs, int /*frames*/)
{
    // An instrument reads silence from its inputs.
    MarkChannelsConnected(kInput, 0, ChannelCount(kInput), PluginType() != kPluginInstrument);
    MarkChannelsConnected(kOutput, 0, ChannelCount(kOutput), true);
    AttachHostDoubleBuffers(kInput, 0, ChannelCount(kInput), inputs, BlockSize());
    AttachHostDoubleBuffers(kOutput, 0, ChannelCount(kOutput), outputs, BlockSize());

    MidiMessage midi;
    while (midiInput_.Pop(midi)) {
        ProcessMidiMessage(midi);
        MidiToUIRing().Push(midi);  // dropped when the editor falls behind
    }
    // One scratch record is reused for every popped SysEx message, so nothing is allocated here.
    // Each message is pushed to the editor's ring before the next pop overwrites it.
    SysExRecord& sysEx = SysExScratch();
    while (sysExInput_.Pop(sysEx)) {
        ProcessSysExMessage(sysEx.View());
        SysExToUIRing().Push(sysEx);
    }
    // Editor MIDI is processed but not echoed back to the editor. All three rings are drained
    // before RunProcessBlockDouble runs.
    while (MidiFromUIRing().Pop(midi))
        ProcessMidiMessage(midi);
    RunProcessBlockDouble(BlockSize());
}

bool IKitAPP::SendMidiMessage(const MidiMessage& message)
{
    RtMidiOut* out = host_ ? host_->MidiOut() : nullptr;
    if (!ProducesMidiOut() || !out)
        return false;
    // Always three bytes, whatever the status.
    const unsigned char bytes[3] = {message.status, message.data1, message.data2};
    try {
        out->sendMessage(bytes, sizeof(bytes));
    } catch (...) {
        return false;
    }
    return true;
}

bool IKitAPP::SendSysExMessage(const SysExMessage& message)
{
    RtMidiOut* out = host_ ? host_->MidiOut() : nullptr;
    if (!ProducesMidiOut() || !out || message.size <= 0 || !message.data)
        return false;
    try {
        // Straight from the caller's bytes: no copy, no allocation on the audio thread.
        out->sendMessage(message.data, static_cast<size_t>(message.size));
    } catch (...) {
        return false;
    }
    return true;
}

bool IKitAPP::ResizeHostView(int width, int height)
{
    // The size is stored only when it differs, and the result is false either way.
    if (width != EditorWidth() || height != EditorHeight())
        SetEditorSize(width, height);
    return false;
}

int IKitAPP::PluginVersion(bool decimal) const
{
    const int packed = PluginVersion();
    if (!decimal)
        return packed;
    // For example, packed 0x010203 gives 1 * 10000 + 2 * 100 + 3 = 10203.
    return (packed >> 16) * 10000 + ((packed >> 8) & 0xFF) * 100 + (packed & 0xFF);
}

Mutex& PluginInstanceLock()
{
    static Mutex lock;  // made thread-safely on first use, gone at process exit
    return lock;
}

}  // namespace ikit

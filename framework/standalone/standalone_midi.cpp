// The host's MIDI ports and its MIDI input.
#include <RtMidi.h>

#include <cstring>

#include "framework/standalone/ikit_app.h"
#include "framework/standalone/standalone_host.h"

namespace ikit {

namespace {

// Used both as the first entry of each port list and as the stored name for a closed port.
constexpr char kOff[] = "off";

// Replaces the stored object with a new one; on an RtMidi error the slot is emptied.
template <class Midi, class... Args>
bool MakeMidiObject(Midi*& slot, const Args&... args)
{
    // The new object is made before the old one is deleted. If construction throws, the old object
    // is still deleted and the slot is set to null.
    try {
        Midi* made = new Midi(RtMidi::UNSPECIFIED, args...);
        delete slot;
        slot = made;
        return true;
    } catch (const RtMidiError& error) {
        delete slot;
        slot = nullptr;
        error.printMessage();
        return false;
    }
}

}  // namespace

bool StandaloneHost::CreateMidiEngine()
{
    if (WithoutDevices())
        return true;
    // If the input cannot be made, the output is not tried and midiOut_ keeps what it held. The
    // 100 is RtMidi's input queue size limit.
    if (!MakeMidiObject(midiIn_, "RtMidi Input Client", 100u) || !MakeMidiObject(midiOut_, "RtMidi Output Client"))
        return false;
    // The callback is installed only after both objects exist.
    ListenToMidiInput();
    return true;
}

void StandaloneHost::AdoptMidiEngine(RtMidiIn* midiIn, RtMidiOut* midiOut)
{
    // The input first, as the destructor does: its callback runs until it is gone.
    delete midiIn_;
    midiIn_ = midiIn;
    delete midiOut_;
    midiOut_ = midiOut;
    if (midiIn_)
        ListenToMidiInput();
}

void StandaloneHost::ListenToMidiInput()
{
    midiIn_->setCallback(&StandaloneHost::MidiInputCallback, this);
    // SysEx and active sensing are passed on; MIDI timing messages are dropped.
    midiIn_->ignoreTypes(false, true, false);
}

void StandaloneHost::ProbeMidiPorts()
{
    if (!midiIn_ || !midiOut_)
        return;
    // "off" is entry 0, so entry i of each list is port i - 1. That matches the numbers
    // FindMidiPort returns.
    midiInNames_.push_back(kOff);
    for (unsigned int i = 0; i < midiIn_->getPortCount(); ++i)
        midiInNames_.push_back(midiIn_->getPortName(i));
    midiOutNames_.push_back(kOff);
    for (unsigned int i = 0; i < midiOut_->getPortCount(); ++i)
        midiOutNames_.push_back(midiOut_->getPortName(i));
}

int StandaloneHost::FindMidiPort(bool isOutput, const char* name) const
{
    // "off" gives 0 even without a MIDI object.
    if (std::strcmp(name, kOff) == 0)
        return 0;
    RtMidi* midi = isOutput ? static_cast<RtMidi*>(midiOut_) : static_cast<RtMidi*>(midiIn_);
    // Without a MIDI object nothing can be looked up: the stored name stays.
    if (!midi)
        return 0;
    const unsigned int count = midi->getPortCount();
    for (unsigned int i = 0; i < count; ++i)
        if (midi->getPortName(i) == name)
            return static_cast<int>(i) + 1;
    return -1;
}

bool StandaloneHost::SelectMidiPort(bool isOutput, const char* name)
{
    // Example: a stored name that is no longer present gives -1. "off" is then saved, and port 0
    // only closes the port.
    int port = FindMidiPort(isOutput, name);
    if (port == -1) {
        (isOutput ? current_.midiOutputPort : current_.midiInputPort).Set(kOff);
        SaveSettings();
        port = 0;
    }
    RtMidi* midi = isOutput ? static_cast<RtMidi*>(midiOut_) : static_cast<RtMidi*>(midiIn_);
    if (!midi)
        return false;
    try {
        // Any open port is released first; port 0 leaves it closed.
        midi->closePort();
        if (port > 0)
            midi->openPort(static_cast<unsigned int>(port - 1), isOutput ? "RtMidi Output" : "RtMidi Input");
    } catch (const RtMidiError& error) {
        // A busy or vanished port: it stays closed and the stored name stays.
        error.printMessage();
        try {
            midi->closePort();
        } catch (const RtMidiError&) {
        }
        return false;
    }
    return true;
}

void StandaloneHost::MidiInputCallback(double /*timeStamp*/, std::vector<unsigned char>* bytes, void* user)
{
    auto* host = static_cast<StandaloneHost*>(user);
    // Input is dropped once closing has begun, and when the bytes are empty or there is no
    // plug-in.
    if (!host || !bytes || bytes->empty() || host->closing_.load(std::memory_order_acquire) || !host->plugin_)
        return;
    const size_t size = bytes->size();
    // Messages of one to three bytes become a MidiMessage. Missing data bytes are 0; a two-byte
    // program change, for example, gets data2 = 0.
    if (size <= 3) {
        MidiMessage message;
        message.status = (*bytes)[0];
        message.data1 = size > 1 ? (*bytes)[1] : 0;
        message.data2 = size > 2 ? (*bytes)[2] : 0;
        host->plugin_->MidiInputRing().Push(message);  // dropped when full
        return;
    }
    // Longer messages, such as SysEx, are dropped whole when they exceed SysExRecord::kMaxSize.
    if (size > static_cast<size_t>(SysExRecord::kMaxSize))
        return;
    SysExRecord record;
    record.size = static_cast<int32_t>(size);
    std::memcpy(record.data, bytes->data(), size);
    // The result of Push is not checked.
    host->plugin_->SysExInputRing().Push(record);
}

}  // namespace ikit

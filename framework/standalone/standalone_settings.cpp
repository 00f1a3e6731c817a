/*
 * Sets up the default audio devices ("Default Device") and MIDI ports ("off"), and copies every
 * setting from one object to another. The copy constructor in the header is built on operator=.
 * Strings are copied as text through AssignString, which sets the destination from the source's
 * characters rather than assigning the HeapString objects themselves.
 */
#include "framework/standalone/standalone_settings.h"

namespace ikit {

StandaloneSettings::StandaloneSettings()
{
    audioInputDevice.Set("Default Device");
    audioOutputDevice.Set("Default Device");
    midiInputPort.Set("off");
    midiOutputPort.Set("off");
}

StandaloneSettings& StandaloneSettings::operator=(const StandaloneSettings& other)
{
    // Self-assignment returns at once, so no string is ever set from its own buffer.
    if (this == &other)
        return *this;
    AssignString(audioInputDevice, other.audioInputDevice);
    AssignString(audioOutputDevice, other.audioOutputDevice);
    AssignString(midiInputPort, other.midiInputPort);
    AssignString(midiOutputPort, other.midiOutputPort);
    driver = other.driver;
    sampleRate = other.sampleRate;
    bufferSize = other.bufferSize;
    midiInputChannel = other.midiInputChannel;
    midiOutputChannel = other.midiOutputChannel;
    input1 = other.input1;
    input2 = other.input2;
    output1 = other.output1;
    output2 = other.output2;
    return *this;
}

void StandaloneSettings::AssignString(HeapString& to, const HeapString& from)
{
    to.Set(from.Get());
}

}  // namespace ikit

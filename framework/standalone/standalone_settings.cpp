#include "framework/standalone/standalone_settings.h"

#include <cstring>

namespace ikit {

namespace {

bool SameText(const HeapString& a, const HeapString& b)
{
    return std::strcmp(a.Get(), b.Get()) == 0;
}

}  // namespace

StandaloneSettings::StandaloneSettings()
{
    audioInputDevice.Set("Default Device");
    audioOutputDevice.Set("Default Device");
    midiInputPort.Set("off");
    midiOutputPort.Set("off");
}

StandaloneSettings& StandaloneSettings::operator=(const StandaloneSettings& other)
{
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

bool StandaloneSettings::operator==(const StandaloneSettings& other) const
{
    return driver == other.driver && bufferSize == other.bufferSize && sampleRate == other.sampleRate &&
           midiInputChannel == other.midiInputChannel && midiOutputChannel == other.midiOutputChannel &&
           SameText(audioInputDevice, other.audioInputDevice) && SameText(audioOutputDevice, other.audioOutputDevice) &&
           SameText(midiInputPort, other.midiInputPort) && SameText(midiOutputPort, other.midiOutputPort) &&
           input1 == other.input1 && input2 == other.input2 && output1 == other.output1 && output2 == other.output2;
}

void StandaloneSettings::AssignString(HeapString& to, const HeapString& from)
{
    to.Set(from.Get());
}

}  // namespace ikit

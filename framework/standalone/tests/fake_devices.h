// RtAudio and RtMidi objects over fixed device and port lists, for the host's
// lookups: the system back ends are swapped for lists, openings are recorded
// and no sound or MIDI flows. An opened stream never runs, so closing it needs
// no fade-out.
#pragma once

#include <RtAudio.h>
#include <RtMidi.h>

#include <memory>
#include <string>
#include <vector>

namespace ikit {

struct FakeAudioDevice {
    unsigned int id;
    std::string name;
    unsigned int inputChannels;
    unsigned int outputChannels;
};

// What the fakes saw opened; shared, so it outlives the host's objects.
struct FakeOpenings {
    unsigned int audioInput = 0;  // device ids of the last stream opened
    unsigned int audioOutput = 0;
    int midiInputPort = -1;  // port numbers open now; -1 when closed
    int midiOutputPort = -1;
};

RtAudio* MakeFakeAudioEngine(const std::vector<FakeAudioDevice>& devices, std::shared_ptr<FakeOpenings> openings);
RtMidiIn* MakeFakeMidiIn(const std::vector<std::string>& ports, std::shared_ptr<FakeOpenings> openings);
RtMidiOut* MakeFakeMidiOut(const std::vector<std::string>& ports, std::shared_ptr<FakeOpenings> openings);

}  // namespace ikit

/*
 * Builds RtAudio and RtMidi front ends whose back-end objects are swapped, just after
 * construction, for fakes over fixed device and port lists. The fakes report names and channel
 * counts from those lists. They write each device id or port number they are asked to open into a
 * shared FakeOpenings, which the test reads afterwards. Each Make function returns a new front end
 * that owns its fake back end, and the caller owns the front end.
 */
#include "fake_devices.h"

#include <iterator>
#include <utility>

namespace ikit {

namespace {

// Every fake device offers both of these rates.
constexpr unsigned int kRates[] = {44100, 48000};

class FakeAudioApi final : public RtApi {
public:
    FakeAudioApi(const std::vector<FakeAudioDevice>& devices, std::shared_ptr<FakeOpenings> openings)
        : openings_(std::move(openings))
    {
        for (const FakeAudioDevice& device : devices) {
            RtAudio::DeviceInfo info;
            info.ID = device.id;
            info.name = device.name;
            info.inputChannels = device.inputChannels;
            info.outputChannels = device.outputChannels;
            info.sampleRates.assign(std::begin(kRates), std::end(kRates));
            deviceList_.push_back(info);
        }
    }
    RtAudio::Api getCurrentApi() override { return RtAudio::RTAUDIO_DUMMY; }
    // Opened streams stay stopped: nothing calls back.
    RtAudioErrorType startStream() override { return RTAUDIO_NO_ERROR; }
    RtAudioErrorType stopStream() override { return RTAUDIO_NO_ERROR; }
    RtAudioErrorType abortStream() override { return RTAUDIO_NO_ERROR; }
    // Only the stream state is changed to closed, so a later open of another stream is allowed.
    void closeStream() override { stream_.state = STREAM_CLOSED; }

protected:
    // Left empty because deviceList_ is filled once in the constructor and probing must keep it.
    void probeDevices() override {}
    // Called once for each direction of a stream, so both the input and the output device id are
    // recorded.
    bool probeDeviceOpen(unsigned int id, StreamMode mode, unsigned int, unsigned int, unsigned int, RtAudioFormat,
                         unsigned int*, RtAudio::StreamOptions*) override
    {
        (mode == INPUT ? openings_->audioInput : openings_->audioOutput) = id;
        return SUCCESS;
    }

private:
    std::shared_ptr<FakeOpenings> openings_;
};

// The engine's back end is chosen by its constructor; this one replaces it.
class FakeAudioEngine final : public RtAudio {
public:
    // The base constructor makes a DirectSound back end, which is deleted and replaced by the
    // given fake; the engine then owns the fake.
    explicit FakeAudioEngine(RtApi* api) : RtAudio(RtAudio::WINDOWS_DS)
    {
        delete rtapi_;
        rtapi_ = api;
    }
};

// One MIDI direction's back end over a list of port names.
template <class Base>
class FakeMidiApi : public Base {
public:
    // openPort selects which FakeOpenings field this direction writes. baseArgs are forwarded to
    // the base constructor; for input this is the 100u passed to MidiInApi as its queue size
    // limit.
    template <class... BaseArgs>
    FakeMidiApi(const std::vector<std::string>& ports, std::shared_ptr<FakeOpenings> openings,
                int FakeOpenings::*openPort, BaseArgs... baseArgs)
        : Base(baseArgs...), ports_(ports), openings_(std::move(openings)), openPort_(openPort)
    {
    }
    RtMidi::Api getCurrentApi() override { return RtMidi::RTMIDI_DUMMY; }
    void openPort(unsigned int number, const std::string&) override
    {
        (*openings_).*openPort_ = static_cast<int>(number);
    }
    void openVirtualPort(const std::string&) override {}
    // -1 is the value FakeOpenings uses for a closed port.
    void closePort() override { (*openings_).*openPort_ = -1; }
    void setClientName(const std::string&) override {}
    void setPortName(const std::string&) override {}
    unsigned int getPortCount() override { return static_cast<unsigned int>(ports_.size()); }
    // A number past the list end yields an empty name.
    std::string getPortName(unsigned int number) override { return number < ports_.size() ? ports_[number] : ""; }

protected:
    void initialize(const std::string&) override {}

private:
    std::vector<std::string> ports_;
    std::shared_ptr<FakeOpenings> openings_;
    int FakeOpenings::*openPort_;
};

// The output back end must also implement sendMessage; messages are dropped.
class FakeMidiOutApi final : public FakeMidiApi<MidiOutApi> {
public:
    using FakeMidiApi::FakeMidiApi;
    void sendMessage(const unsigned char*, size_t) override {}
};

template <class Midi>
class FakeMidi final : public Midi {
public:
    // Same swap as FakeAudioEngine, over a Windows multimedia back end; this->rtapi_ is needed
    // because the base class is a template parameter.
    explicit FakeMidi(MidiApi* api) : Midi(RtMidi::WINDOWS_MM)
    {
        delete this->rtapi_;
        this->rtapi_ = api;
    }
};

}  // namespace

RtAudio* MakeFakeAudioEngine(const std::vector<FakeAudioDevice>& devices, std::shared_ptr<FakeOpenings> openings)
{
    return new FakeAudioEngine(new FakeAudioApi(devices, std::move(openings)));
}

RtMidiIn* MakeFakeMidiIn(const std::vector<std::string>& ports, std::shared_ptr<FakeOpenings> openings)
{
    return new FakeMidi<RtMidiIn>(
        new FakeMidiApi<MidiInApi>(ports, std::move(openings), &FakeOpenings::midiInputPort, 100u));
}

RtMidiOut* MakeFakeMidiOut(const std::vector<std::string>& ports, std::shared_ptr<FakeOpenings> openings)
{
    return new FakeMidi<RtMidiOut>(new FakeMidiOutApi(ports, std::move(openings), &FakeOpenings::midiOutputPort));
}

}  // namespace ikit

// The Preferences dialog's lists: devices, buffer sizes, channels, rates, MIDI ports.
#include <RtAudio.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "framework/standalone/preferences_ids.h"
#include "framework/standalone/standalone_host.h"

namespace ikit {

namespace {

// The sizes are kept as text because the combo lists and matches them as strings.
constexpr const char* kBufferSizes[] = {"32", "64", "96", "128", "192", "256", "512", "1024", "2048", "4096", "8192"};

LRESULT Send(HWND dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return SendDlgItemMessageA(dialog, id, message, wParam, lParam);
}

LRESULT AddText(HWND dialog, int id, const char* text)
{
    return Send(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

std::string NumberText(int value)
{
    // Sixteen bytes hold any 32-bit int with its sign and terminator.
    char text[16];
    std::snprintf(text, sizeof(text), "%i", value);
    return text;
}

// Selects the entry that reads exactly as text (letter case ignored); none when none does.
void SelectText(HWND dialog, int id, const char* text)
{
    // Passing -1 searches from the top. When nothing matches, the index is CB_ERR, and
    // CB_SETCURSEL with it clears the selection.
    const LRESULT index = Send(dialog, id, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    Send(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(index));
}

// Left combo 1 .. n - 1, right combo 1 .. n; each shows its stored channel.
void PopulateChannelPair(HWND dialog, int leftId, int rightId, int channels, int left, int right)
{
    // For example, 4 channels give left entries 1 to 3 and right entries 1 to 4, and stored 1 and
    // 2 select indices 0 and 1. With 0 channels both lists stay empty.
    Send(dialog, leftId, CB_RESETCONTENT);
    Send(dialog, rightId, CB_RESETCONTENT);
    for (int k = 1; k < channels; ++k) {
        AddText(dialog, leftId, NumberText(k).c_str());
        AddText(dialog, rightId, NumberText(k).c_str());
    }
    if (channels > 0)
        AddText(dialog, rightId, NumberText(channels).c_str());
    Send(dialog, leftId, CB_SETCURSEL, static_cast<WPARAM>(left - 1));
    Send(dialog, rightId, CB_SETCURSEL, static_cast<WPARAM>(right - 1));
}

// Adds the names; the index of the first one named exactly as stored, -1 when
// none is. Of two with one name that is the one the host opens; the combo's own
// search would also ignore letter case.
int AddNames(HWND dialog, int id, const std::vector<std::string>& names, const char* stored)
{
    for (const std::string& name : names)
        AddText(dialog, id, name.c_str());
    // std::find compares each std::string with the C string exactly.
    const auto match = std::find(names.begin(), names.end(), stored);
    return match == names.end() ? -1 : static_cast<int>(match - names.begin());
}

// Adds the port names and selects the stored one; false when it is not listed.
bool PopulatePortList(HWND dialog, int id, const std::vector<std::string>& names, const char* stored)
{
    const int index = AddNames(dialog, id, names, stored);
    // An unlisted port still shows the first entry, and the false return lets the caller store
    // "off" instead.
    Send(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(std::max(index, 0)));
    return index >= 0;
}

}  // namespace

void GetComboText(HWND dialog, int comboId, int index, std::string& out)
{
    // A bad index gives CB_ERR, which becomes an empty string here. The length excludes the
    // terminator, hence the +1.
    const LRESULT length = Send(dialog, comboId, CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
    if (length < 0) {
        out.clear();
        return;
    }
    std::string text(static_cast<size_t>(length) + 1, '\0');
    Send(dialog, comboId, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    // Assigning from c_str() drops the buffer's trailing nul.
    out.assign(text.c_str());
}

void StandaloneHost::PopulateBufferSizes(HWND dialog)
{
    // Each call also rebuilds the device, channel and rate lists before the sizes.
    PopulateAudioDevices(dialog);
    Send(dialog, kComboBufferSize, CB_RESETCONTENT);
    for (const char* size : kBufferSizes)
        AddText(dialog, kComboBufferSize, size);
    // A stored size that is not in kBufferSizes leaves the combo unselected.
    SelectText(dialog, kComboBufferSize, NumberText(current_.bufferSize).c_str());
}

void StandaloneHost::PopulateAudioDevices(HWND dialog)
{
    // Index 1 of the driver combo disables the input list, enables the Config button and makes the
    // input combo show the output choice.
    const bool secondDriver = Send(dialog, kComboDriverType, CB_GETCURSEL) == 1;
    EnableWindow(GetDlgItem(dialog, kComboAudioInput), !secondDriver);
    EnableWindow(GetDlgItem(dialog, kButtonAudioConfig), secondDriver);

    Send(dialog, kComboAudioInput, CB_RESETCONTENT);
    Send(dialog, kComboAudioOutput, CB_RESETCONTENT);
    // Lists the devices; the index of the stored one, else 0.
    const auto fillDevices = [&](int id, const std::vector<uint32_t>& ids, const HeapString& stored) {
        std::vector<std::string> names;
        for (const uint32_t device : ids)
            names.push_back(AudioDeviceDisplayName(device));
        // A stored name that is not listed falls back to index 0.
        return std::max(AddNames(dialog, id, names, stored.Get()), 0);
    };
    const int inputIndex = fillDevices(kComboAudioInput, inputIds_, current_.audioInputDevice);
    const int outputIndex = fillDevices(kComboAudioOutput, outputIds_, current_.audioOutputDevice);
    Send(dialog, kComboAudioOutput, CB_SETCURSEL, static_cast<WPARAM>(outputIndex));
    Send(dialog, kComboAudioInput, CB_SETCURSEL, static_cast<WPARAM>(secondDriver ? outputIndex : inputIndex));

    std::vector<unsigned int> inputRates, outputRates;
    // Channels are refreshed only for a listed device; otherwise the channel combos keep their old
    // entries and the device's rates stay empty.
    if (audio_ && !inputIds_.empty() && inputIndex < static_cast<int>(inputIds_.size())) {
        const RtAudio::DeviceInfo info = audio_->getDeviceInfo(inputIds_[static_cast<size_t>(inputIndex)]);
        PopulateInputChannels(dialog, static_cast<int>(info.inputChannels));
        inputRates = info.sampleRates;
    }
    if (audio_ && !outputIds_.empty() && outputIndex < static_cast<int>(outputIds_.size())) {
        const RtAudio::DeviceInfo info = audio_->getDeviceInfo(outputIds_[static_cast<size_t>(outputIndex)]);
        PopulateOutputChannels(dialog, static_cast<int>(info.outputChannels));
        outputRates = info.sampleRates;
    }
    PopulateSampleRates(dialog, inputRates, outputRates);
}

void StandaloneHost::PopulateInputChannels(HWND dialog, int inputChannels)
{
    PopulateChannelPair(dialog, kComboInputLeft, kComboInputRight, inputChannels, current_.input1, current_.input2);
}

void StandaloneHost::PopulateOutputChannels(HWND dialog, int outputChannels)
{
    PopulateChannelPair(dialog, kComboOutputLeft, kComboOutputRight, outputChannels, current_.output1,
                        current_.output2);
}

void StandaloneHost::PopulateSampleRates(HWND dialog, const std::vector<unsigned int>& inputRates,
                                         const std::vector<unsigned int>& outputRates)
{
    Send(dialog, kComboSampleRate, CB_RESETCONTENT);
    // Only rates that both devices support are listed, in the input device's order. For example,
    // input {44100, 48000, 96000} and output {48000, 44100} give 44100 and then 48000, each
    // storing its rate as item data.
    for (const unsigned int rate : inputRates) {
        for (const unsigned int other : outputRates) {
            if (other != rate)
                continue;
            const LRESULT index = AddText(dialog, kComboSampleRate, NumberText(static_cast<int>(rate)).c_str());
            Send(dialog, kComboSampleRate, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(rate));
        }
    }
    // Without a matching entry nothing is selected and the stored rate stays.
    SelectText(dialog, kComboSampleRate, NumberText(current_.sampleRate).c_str());
}

bool StandaloneHost::PopulateMidiPorts(HWND dialog)
{
    // Unless both MIDI objects exist, nothing is filled and the result is false.
    if (!midiIn_ || !midiOut_)
        return false;
    // A stored port missing from the list is replaced by "off" and saved straight away.
    if (!PopulatePortList(dialog, kComboMidiInput, midiInNames_, current_.midiInputPort.Get())) {
        current_.midiInputPort.Set("off");
        SaveSettings();
    }
    if (!PopulatePortList(dialog, kComboMidiOutput, midiOutNames_, current_.midiOutputPort.Get())) {
        current_.midiOutputPort.Set("off");
        SaveSettings();
    }
    // Entries are appended without a reset. Each channel combo gets "all" followed by 1 to 16, so
    // index 0 is all and index n is channel n.
    for (const int id : {kComboMidiInputChannel, kComboMidiOutputChannel}) {
        AddText(dialog, id, "all");
        for (int channel = 1; channel <= 16; ++channel)
            AddText(dialog, id, NumberText(channel).c_str());
    }
    Send(dialog, kComboMidiInputChannel, CB_SETCURSEL, static_cast<WPARAM>(current_.midiInputChannel));
    Send(dialog, kComboMidiOutputChannel, CB_SETCURSEL, static_cast<WPARAM>(current_.midiOutputChannel));
    return true;
}

}  // namespace ikit

// Two audio devices or MIDI ports of one name: Preferences shows the one the
// host opens, the first of the list.
#include <gtest/gtest.h>

#include <memory>

#include "fake_devices.h"
#include "framework/standalone/preferences_ids.h"
#include "host_fixture.h"

namespace ikit {
namespace {

int Selection(HWND dialog, int id)
{
    return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0));
}

TEST(DuplicateNamesTest, PreferencesShowsTheDevicesAndPortsTheHostOpens)
{
    TestFolder data("duplicates");
    HostHandle host = MakeHost(true);
    ASSERT_TRUE(host->LoadSettingsFrom(data.Path().c_str()));
    auto opened = std::make_shared<FakeOpenings>();
    // Shown after the first ':', so each pair reads as one name; channel counts
    // differ, so the pair's members are not interchangeable.
    host->AdoptAudioEngine(MakeFakeAudioEngine(
        {{3, "Card A:Line", 2, 0}, {4, "Card B:Line", 8, 0}, {5, "Card A:Speakers", 0, 2}, {6, "Card B:Speakers", 0, 6}},
        opened));
    host->ProbeAudioDevices();
    host->AdoptMidiEngine(MakeFakeMidiIn({"Keys", "KEYS", "Keys"}, opened), MakeFakeMidiOut({"Synth", "Synth"}, opened));
    host->ProbeMidiPorts();
    StandaloneSettings& settings = host->Settings();
    settings.audioInputDevice.Set("Line");
    settings.audioOutputDevice.Set("Speakers");
    settings.midiInputPort.Set("KEYS");  // the combo's own search would take "Keys" for it
    settings.midiOutputPort.Set("Synth");

    ASSERT_TRUE(host->ApplyAudioSettings());
    ASSERT_TRUE(host->SelectMidiPort(false, settings.midiInputPort.Get()));
    ASSERT_TRUE(host->SelectMidiPort(true, settings.midiOutputPort.Get()));
    EXPECT_EQ(opened->audioInput, 3u);
    EXPECT_EQ(opened->audioOutput, 5u);
    EXPECT_EQ(opened->midiInputPort, 1);
    EXPECT_EQ(opened->midiOutputPort, 0);

    HWND dialog = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kDialogPreferences), nullptr,
                                     PreferencesDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    const int input = Selection(dialog, kComboAudioInput);
    const int output = Selection(dialog, kComboAudioOutput);
    ASSERT_GE(input, 0);
    ASSERT_GE(output, 0);
    EXPECT_EQ(host->InputDeviceIds()[static_cast<size_t>(input)], opened->audioInput);
    EXPECT_EQ(host->OutputDeviceIds()[static_cast<size_t>(output)], opened->audioOutput);
    // The port combos hold "off" before the ports.
    EXPECT_EQ(Selection(dialog, kComboMidiInput), opened->midiInputPort + 1);
    EXPECT_EQ(Selection(dialog, kComboMidiOutput), opened->midiOutputPort + 1);
    EXPECT_STREQ(settings.midiInputPort.Get(), "KEYS");
    DestroyWindow(dialog);
}

}  // namespace
}  // namespace ikit

/*
 * Tests StandaloneHost's handling of settings and devices: missing audio devices falling back to
 * the defaults, a host with I/O switched off, MIDI port lookup and selection, and how incoming
 * MIDI bytes are queued. Each test builds its own host, usually loading its settings from a fresh
 * test folder. Stored reads the settings file back so the test can check what was saved as well as
 * what is held in memory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/standalone/ikit_app.h"
#include "host_fixture.h"

namespace ikit {
namespace {

// An absent key reads as an empty string; text longer than 99 characters is cut off.
std::string Stored(const StandaloneHost& host, const char* section, const char* key)
{
    char text[100] = {};
    GetPrivateProfileStringA(section, key, "", text, sizeof(text), host.SettingsPath());
    return text;
}

TEST(StandaloneHostTest, MissingDevicesFallBackToTheDefaultsWhoseNamesAreSaved)
{
    TestFolder data("devices");
    HostHandle host = MakeHost(true);
    ASSERT_TRUE(host->LoadSettingsFrom(data.Path().c_str()));
    ASSERT_TRUE(host->CreateAudioEngine());
    host->ProbeAudioDevices();
    // Runs against the real audio engine, so it depends on the machine's default devices.
    ASSERT_TRUE(host->DefaultInputDevice() && host->DefaultOutputDevice()) << "the session's null sound device is missing";
    const std::string input = host->AudioDeviceDisplayName(*host->DefaultInputDevice());
    const std::string output = host->AudioDeviceDisplayName(*host->DefaultOutputDevice());

    // None of the real devices matches the stored names, so the host falls back to the defaults
    // and writes their display names to both the settings and the file.
    host->ApplyAudioSettings();  // the stored names are "Default Device"
    EXPECT_EQ(std::string(host->Settings().audioInputDevice.Get()), input);
    EXPECT_EQ(std::string(host->Settings().audioOutputDevice.Get()), output);
    EXPECT_EQ(Stored(*host, "audio", "indev"), input);
    EXPECT_EQ(Stored(*host, "audio", "outdev"), output);
}

TEST(StandaloneHostTest, WithoutDevicesNothingIsMadeAndStoredPortsStay)
{
    TestFolder data("no-io");
    HostHandle host = MakeHost(false);
    ASSERT_TRUE(host->LoadSettingsFrom(data.Path().c_str()));
    host->Settings().midiInputPort.Set("Keyboard");
    // With I/O switched off, the create calls still report success but make no objects.
    EXPECT_TRUE(host->CreateAudioEngine());
    EXPECT_TRUE(host->CreateMidiEngine());
    host->ProbeAudioDevices();
    host->ProbeMidiPorts();
    EXPECT_EQ(host->AudioEngine(), nullptr);
    EXPECT_EQ(host->MidiIn(), nullptr);
    EXPECT_EQ(host->MidiOut(), nullptr);
    EXPECT_TRUE(host->ApplyAudioSettings());
    // Without an engine the lookup gives 0 and selection fails, while the stored port name stays
    // as it was.
    EXPECT_EQ(host->FindMidiPort(false, "Keyboard"), 0);
    EXPECT_FALSE(host->SelectMidiPort(false, "Keyboard"));
    EXPECT_STREQ(host->Settings().midiInputPort.Get(), "Keyboard");
}

TEST(StandaloneHostTest, APortThatIsNotThereBecomesOff)
{
    TestFolder data("ports");
    HostHandle host = MakeHost(true);
    ASSERT_TRUE(host->LoadSettingsFrom(data.Path().c_str()));
    ASSERT_TRUE(host->CreateMidiEngine());
    host->ProbeMidiPorts();
    EXPECT_EQ(host->MidiInputPortNames().front(), "off");
    EXPECT_EQ(host->FindMidiPort(true, "off"), 0);
    host->Settings().midiOutputPort.Set("Synth");
    // -1 means no such port; selecting it still succeeds by falling back to "off" and saving that.
    EXPECT_EQ(host->FindMidiPort(true, "Synth"), -1);
    EXPECT_TRUE(host->SelectMidiPort(true, "Synth"));
    EXPECT_STREQ(host->Settings().midiOutputPort.Get(), "off");
    EXPECT_EQ(Stored(*host, "midi", "outdev"), "off");
}

TEST(StandaloneHostTest, IncomingMidiIsSplitByLength)
{
    struct Case {
        size_t size;
        int midi;   // messages queued
        int sysEx;  // records queued
        bool closing = false;
    };
    // One to three bytes give one short message whose missing data bytes read as 0. Four to 512
    // bytes give one SysEx record, while 513 bytes and an empty message queue nothing. A closing
    // host queues nothing at all.
    const Case cases[] = {{0, 0, 0},   {1, 1, 0},   {2, 1, 0},   {3, 1, 0},      {4, 0, 1},
                          {512, 0, 1}, {513, 0, 0}, {3, 0, 0, true}, {8, 0, 0, true}};
    for (const Case& c : cases) {
        HostHandle host = MakeHost(false);
        if (c.closing)
            host->BeginClosing();
        std::vector<unsigned char> bytes(c.size, 0x42);
        // The status byte 0xF0 is the same in every case, and the 0x42 filler is what the data
        // checks expect.
        if (!bytes.empty())
            bytes[0] = 0xF0;
        StandaloneHost::MidiInputCallback(0.0, &bytes, host.get());
        IKitAPP& plugin = *host->Plugin();
        EXPECT_EQ(plugin.MidiInputRing().Count(), c.midi) << c.size;
        EXPECT_EQ(plugin.SysExInputRing().Count(), c.sysEx) << c.size;
        MidiMessage message;
        if (c.midi && plugin.MidiInputRing().Pop(message)) {
            EXPECT_EQ(message.status, 0xF0);
            EXPECT_EQ(message.data1, c.size > 1 ? 0x42 : 0) << c.size;
            EXPECT_EQ(message.data2, c.size > 2 ? 0x42 : 0) << c.size;
        }
        SysExRecord record;
        if (c.sysEx && plugin.SysExInputRing().Pop(record)) {
            EXPECT_EQ(record.size, static_cast<int>(c.size));
            EXPECT_EQ(record.data[c.size - 1], 0x42);
        }
    }
}

}  // namespace
}  // namespace ikit

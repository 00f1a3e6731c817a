/*
 * Checks the host's settings file: a first start writes the defaults, and a later start reads back
 * what was saved, also under a folder with a non-ASCII name. Stored files with missing,
 * out-of-range or overlong values are loaded through StoredSettingsTest::Load, which rewrites
 * settings.ini and makes a fresh host each time. Settings comparisons must see every field, and
 * AudioSettingsEqual and MidiSettingsEqual each see only their own group.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "framework/standalone/win_utf8.h"
#include "framework/utf8.h"
#include "host_fixture.h"

namespace ikit {
namespace {

// Drops the '\r' of CRLF endings and skips empty lines, so file text compares line by line
// regardless of line endings.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

// Opened through a wide path so non-ASCII folders work. Binary mode keeps the "\r\n" of the text
// as given.
void WriteFile(const std::string& path, const std::string& text)
{
    FILE* out = _wfopen(Utf8ToWide(path.c_str()).Get(), L"wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
}

class SettingsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SettingsTest, FirstStartWritesTheDefaultsAndLaterStartsReadThem)
{
    TestFolder data(GetParam());
    HostHandle host = MakeHost(false);
    ASSERT_TRUE(host);
    ASSERT_TRUE(host->LoadSettingsFrom(data.Path().c_str()));
    // The file lives in a Quillorn subfolder of the folder given to LoadSettingsFrom.
    EXPECT_EQ(std::string(host->SettingsPath()), data.Path() + "\\Quillorn\\settings.ini");
    EXPECT_TRUE(host->Settings() == StandaloneSettings());
    if (CheckUtf8(data.Path().c_str()) == 0) {
        const std::vector<std::string> expected = {
            "[audio]", "driver=0", "indev=Default Device", "outdev=Default Device", "in1=1", "in2=2", "out1=1",
            "out2=2", "buffer=512", "sr=44100", "[midi]", "indev=off", "outdev=off", "inchan=0", "outchan=0"};
        EXPECT_EQ(Lines(ReadFileBytes(host->SettingsPath())), expected);
    }

    StandaloneSettings& s = host->Settings();
    // Multi-byte UTF-8 names, so the round trip must keep non-ASCII text intact.
    s.audioInputDevice.Set("In: \xD0\x94\xD0\xB8\xD0\xBD\xD0\xB0\xD0\xBC\xD0\xB8\xD0\xBA\xD0\xB8");
    s.audioOutputDevice.Set("Primary Sound Driver");
    s.midiInputPort.Set("Port \xC3\xA9");
    s.midiOutputPort.Set("off");
    s.sampleRate = 48000;
    s.bufferSize = 256;
    s.midiInputChannel = 16;
    s.midiOutputChannel = 3;
    s.input1 = 3;
    s.input2 = 4;
    s.output1 = 5;
    s.output2 = 6;
    const StandaloneSettings saved = s;
    host->SaveSettings();
    // The first host is gone before the next is made, since only one host exists per process.
    host.reset();

    HostHandle next = MakeHost(false);
    ASSERT_TRUE(next->LoadSettingsFrom(data.Path().c_str()));
    EXPECT_TRUE(next->Settings() == saved);
}

// The second folder name holds a non-ASCII character, so every path goes through the UTF-8
// conversions.
INSTANTIATE_TEST_SUITE_P(Folders, SettingsTest, ::testing::Values("settings", "settings-\xC3\xA9"));

class StoredSettingsTest : public ::testing::Test {
protected:
    // Loads a settings.ini holding the text.
    const StandaloneSettings& Load(const std::string& text)
    {
        const std::string folder = data_.Path() + "\\Quillorn";
        CreateDirectoryUtf8(folder.c_str(), nullptr);
        WriteFile(folder + "\\settings.ini", text);
        host_.reset();  // one host per process
        host_ = MakeHost(false);
        EXPECT_TRUE(host_->LoadSettingsFrom(data_.Path().c_str()));
        return host_->Settings();
    }

    TestFolder data_{"stored"};
    HostHandle host_;
};

TEST_F(StoredSettingsTest, MissingKeysTakeTheReaderDefaults)
{
    const StandaloneSettings& s = Load("[audio]\r\noutdev=Speakers\r\nbuffer=1024\r\n");
    // The reader's defaults for missing keys ("Built-in Input", "no input", "no output") differ
    // from the values a first start writes ("Default Device", "off").
    EXPECT_STREQ(s.audioInputDevice.Get(), "Built-in Input");
    EXPECT_STREQ(s.audioOutputDevice.Get(), "Speakers");
    EXPECT_EQ(s.bufferSize, 1024);
    EXPECT_EQ(s.sampleRate, 44100);
    EXPECT_STREQ(s.midiInputPort.Get(), "no input");
    EXPECT_STREQ(s.midiOutputPort.Get(), "no output");
    EXPECT_EQ(s.input2, 2);
    // The file is written back whole.
    EXPECT_EQ(Lines(ReadFileBytes(host_->SettingsPath())).size(), 15u);
}

TEST_F(StoredSettingsTest, ValuesOutsideTheirRangeTakeTheDefaults)
{
    struct Case {
        const char* section;
        const char* line;
        int32_t StandaloneSettings::*field;
        int expected;
    };
    // The bounds these cases show: buffer sizes 32 to 8192, sample rates such as 96000 kept while
    // 100, 500000 and negatives are not, and channel numbers below 1 replaced. A non-numeric value
    // takes the default. driver 1 is refused, and MIDI channels run from 0 to 16.
    const Case cases[] = {
        {"audio", "buffer=-512", &StandaloneSettings::bufferSize, 512},
        {"audio", "buffer=0", &StandaloneSettings::bufferSize, 512},
        {"audio", "buffer=16", &StandaloneSettings::bufferSize, 512},
        {"audio", "buffer=9000", &StandaloneSettings::bufferSize, 512},
        {"audio", "buffer=lots", &StandaloneSettings::bufferSize, 512},
        {"audio", "buffer=32", &StandaloneSettings::bufferSize, 32},
        {"audio", "buffer=8192", &StandaloneSettings::bufferSize, 8192},
        {"audio", "sr=100", &StandaloneSettings::sampleRate, 44100},
        {"audio", "sr=500000", &StandaloneSettings::sampleRate, 44100},
        {"audio", "sr=-48000", &StandaloneSettings::sampleRate, 44100},
        {"audio", "sr=96000", &StandaloneSettings::sampleRate, 96000},
        {"audio", "in1=0", &StandaloneSettings::input1, 1},
        {"audio", "in2=-3", &StandaloneSettings::input2, 2},
        {"audio", "out1=0", &StandaloneSettings::output1, 1},
        {"audio", "out2=-1", &StandaloneSettings::output2, 2},
        {"audio", "out2=8", &StandaloneSettings::output2, 8},
        {"audio", "driver=1", &StandaloneSettings::driver, 0},
        {"audio", "driver=-2", &StandaloneSettings::driver, 0},
        {"midi", "inchan=17", &StandaloneSettings::midiInputChannel, 0},
        {"midi", "inchan=-1", &StandaloneSettings::midiInputChannel, 0},
        {"midi", "outchan=16", &StandaloneSettings::midiOutputChannel, 16},
        {"midi", "outchan=99", &StandaloneSettings::midiOutputChannel, 0},
    };
    for (const Case& c : cases) {
        // Each case loads a file holding only its one key, so every other field takes its default.
        const StandaloneSettings& s = Load(std::string("[") + c.section + "]\r\n" + c.line + "\r\n");
        EXPECT_EQ(s.*c.field, c.expected) << c.line;
    }
}

TEST_F(StoredSettingsTest, ALongNameIsCutTo99Bytes)
{
    // A 120-byte name is not refused; its first 99 bytes are kept.
    const StandaloneSettings& s = Load("[audio]\r\nindev=" + std::string(120, 'n') + "\r\n");
    EXPECT_EQ(std::string(s.audioInputDevice.Get()), std::string(99, 'n'));
}

TEST(StandaloneSettingsTest, ComparisonsSeeEveryField)
{
    using Change = void (*)(StandaloneSettings&);
    struct Case {
        Change change;
        bool audio;  // an audio difference (else a MIDI one)
    };
    const Case cases[] = {
        {[](StandaloneSettings& s) { s.audioInputDevice.Set("x"); }, true},
        {[](StandaloneSettings& s) { s.audioOutputDevice.Set("x"); }, true},
        {[](StandaloneSettings& s) { s.driver = 1; }, true},
        {[](StandaloneSettings& s) { s.sampleRate = 48000; }, true},
        {[](StandaloneSettings& s) { s.bufferSize = 64; }, true},
        {[](StandaloneSettings& s) { s.input1 = 2; }, true},
        {[](StandaloneSettings& s) { s.input2 = 3; }, true},
        {[](StandaloneSettings& s) { s.output1 = 2; }, true},
        {[](StandaloneSettings& s) { s.output2 = 3; }, true},
        {[](StandaloneSettings& s) { s.midiInputPort.Set("x"); }, false},
        {[](StandaloneSettings& s) { s.midiOutputPort.Set("x"); }, false},
        {[](StandaloneSettings& s) { s.midiInputChannel = 1; }, false},
        {[](StandaloneSettings& s) { s.midiOutputChannel = 1; }, false},
    };
    const StandaloneSettings base;
    // Each case changes one field of the defaults. Full equality must notice it, and exactly one
    // of the group comparisons must, the one for that field's group.
    for (size_t i = 0; i < std::size(cases); ++i) {
        StandaloneSettings changed;
        cases[i].change(changed);
        EXPECT_FALSE(changed == base) << i;
        EXPECT_EQ(StandaloneHost::AudioSettingsEqual(changed, base), !cases[i].audio) << i;
        EXPECT_EQ(StandaloneHost::MidiSettingsEqual(changed, base), cases[i].audio) << i;
        StandaloneSettings copy;
        // Assignment onto a default-constructed object must carry every field over, including the
        // name strings.
        copy = changed;
        EXPECT_TRUE(copy == changed) << i;
    }
}

}  // namespace
}  // namespace ikit

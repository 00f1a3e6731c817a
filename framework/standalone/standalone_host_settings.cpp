// settings.ini: read at start-up, written at every start and after every change.
#include <windows.h>

#include <shlobj.h>

#include <cstdio>
#include <cstring>

#include "framework/standalone/standalone_host.h"
#include "framework/standalone/win_utf8.h"

namespace ikit {

namespace {

// settingsPath_ gets 16 more bytes, room for "\settings.ini" and its terminator.
constexpr int kDataFolderBytes = 2048;
constexpr int kTextBytes = 100;  // a stored text keeps at most 99 bytes
constexpr char kFolderName[] = "Quillorn";

// Both bounds are inclusive.
struct IntRange {
    int low;
    int high;
};

// Values outside their range are not the user's: they take the defaults.
int ReadInt(const char* section, const char* key, int readerDefault, IntRange range, int fallback, const char* file)
{
    // readerDefault is returned when the key is absent. fallback replaces any value outside the
    // range. Example: buffer=16 is below 32, so the default buffer size is used.
    const int value = GetPrivateProfileIntUtf8(section, key, readerDefault, file);
    return value >= range.low && value <= range.high ? value : fallback;
}

void ReadText(const char* section, const char* key, const char* readerDefault, HeapString& out, const char* file)
{
    // Zeroed first. A longer stored value is cut to 99 bytes.
    char text[kTextBytes] = {};
    GetPrivateProfileStringUtf8(section, key, readerDefault, text, kTextBytes, file);
    out.Set(text);
}

void WriteInt(const char* section, const char* key, const char* format, int value, const char* file)
{
    // 16 bytes hold any 32-bit value in these formats.
    char text[16];
    std::snprintf(text, sizeof(text), format, value);
    WritePrivateProfileStringUtf8(section, key, text, file);
}

}  // namespace

bool StandaloneHost::LoadSettings()
{
    char dataFolder[kDataFolderBytes] = {};
    // If the folder lookup fails, dataFolder stays empty and the path becomes "\Quillorn", at the
    // root of the current drive.
    if (!GetSpecialFolderPathUtf8(nullptr, dataFolder, kDataFolderBytes, CSIDL_LOCAL_APPDATA, FALSE))
        dataFolder[0] = 0;
    return LoadSettingsFrom(dataFolder);
}

bool StandaloneHost::LoadSettingsFrom(const char* dataFolder)
{
    // Tested without a trailing backslash: the C runtime's stat fails on one.
    HeapString folder;
    // Example: "C:\Data" gives "C:\Data\Quillorn".
    folder.SetFormatted(kDataFolderBytes, "%s\\%s", dataFolder, kFolderName);
    struct _stat64 status;
    // The folder is only created when stat cannot find it. The result of the creation is not
    // checked.
    if (StatUtf8(folder.Get(), &status) != 0)
        CreateDirectoryUtf8(folder.Get(), nullptr);
    settingsPath_.SetFormatted(kDataFolderBytes + 16, "%s\\settings.ini", folder.Get());
    // Read only when the file exists; otherwise current_ keeps its defaults.
    if (StatUtf8(settingsPath_.Get(), &status) == 0)
        ReadSettings();
    // Always written: a first start creates the file, and values replaced by their defaults are
    // written back.
    SaveSettings();
    return true;
}

void StandaloneHost::ReadSettings()
{
    // A default-built copy supplies the fallback for each out-of-range value.
    const StandaloneSettings defaults;
    const char* file = settingsPath_.Get();
    StandaloneSettings& s = current_;
    // The range {0, 0} turns any stored driver other than 0 into the default.
    s.driver = ReadInt("audio", "driver", 0, {0, 0}, defaults.driver, file);
    ReadText("audio", "indev", "Built-in Input", s.audioInputDevice, file);
    ReadText("audio", "outdev", "Built-in Output", s.audioOutputDevice, file);
    // A channel of 0 or below takes the default.
    constexpr IntRange kChannel{1, 0x7FFFFFFF};
    s.input1 = ReadInt("audio", "in1", 1, kChannel, defaults.input1, file);
    s.input2 = ReadInt("audio", "in2", 2, kChannel, defaults.input2, file);
    s.output1 = ReadInt("audio", "out1", 1, kChannel, defaults.output1, file);
    s.output2 = ReadInt("audio", "out2", 2, kChannel, defaults.output2, file);
    s.bufferSize = ReadInt("audio", "buffer", 512, {32, 8192}, defaults.bufferSize, file);
    s.sampleRate = ReadInt("audio", "sr", 44100, {8000, 384000}, defaults.sampleRate, file);
    ReadText("midi", "indev", "no input", s.midiInputPort, file);
    ReadText("midi", "outdev", "no output", s.midiOutputPort, file);
    // MIDI channels are kept from 0 to 16.
    s.midiInputChannel = ReadInt("midi", "inchan", 0, {0, 16}, defaults.midiInputChannel, file);
    s.midiOutputChannel = ReadInt("midi", "outchan", 0, {0, 16}, defaults.midiOutputChannel, file);
}

void StandaloneHost::SaveSettings()
{
    const char* file = settingsPath_.Get();
    if (!file[0])
        return;  // before LoadSettings there is no file (an empty name means win.ini)
    const StandaloneSettings& s = current_;
    // Every key is written on each save, so the file always holds the full set.
    WriteInt("audio", "driver", "%u", s.driver, file);
    WritePrivateProfileStringUtf8("audio", "indev", s.audioInputDevice.Get(), file);
    WritePrivateProfileStringUtf8("audio", "outdev", s.audioOutputDevice.Get(), file);
    WriteInt("audio", "in1", "%u", s.input1, file);
    WriteInt("audio", "in2", "%u", s.input2, file);
    WriteInt("audio", "out1", "%u", s.output1, file);
    WriteInt("audio", "out2", "%u", s.output2, file);
    WriteInt("audio", "buffer", "%i", s.bufferSize, file);
    WriteInt("audio", "sr", "%i", s.sampleRate, file);
    WritePrivateProfileStringUtf8("midi", "indev", s.midiInputPort.Get(), file);
    WritePrivateProfileStringUtf8("midi", "outdev", s.midiOutputPort.Get(), file);
    WriteInt("midi", "inchan", "%u", s.midiInputChannel, file);
    WriteInt("midi", "outchan", "%u", s.midiOutputChannel, file);
}

// Device names are compared by content. The MIDI fields take no part here; MidiSettingsEqual
// covers them.
bool StandaloneHost::AudioSettingsEqual(const StandaloneSettings& a, const StandaloneSettings& b)
{
    return a.driver == b.driver && std::strcmp(a.audioInputDevice.Get(), b.audioInputDevice.Get()) == 0 &&
           std::strcmp(a.audioOutputDevice.Get(), b.audioOutputDevice.Get()) == 0 && a.sampleRate == b.sampleRate &&
           a.bufferSize == b.bufferSize && a.input1 == b.input1 && a.input2 == b.input2 && a.output1 == b.output1 &&
           a.output2 == b.output2;
}

bool StandaloneHost::MidiSettingsEqual(const StandaloneSettings& a, const StandaloneSettings& b)
{
    return std::strcmp(a.midiInputPort.Get(), b.midiInputPort.Get()) == 0 &&
           std::strcmp(a.midiOutputPort.Get(), b.midiOutputPort.Get()) == 0 &&
           a.midiInputChannel == b.midiInputChannel && a.midiOutputChannel == b.midiOutputChannel;
}

// The audio half and the MIDI half together: every stored choice.
bool StandaloneSettings::operator==(const StandaloneSettings& other) const
{
    return StandaloneHost::AudioSettingsEqual(*this, other) && StandaloneHost::MidiSettingsEqual(*this, other);
}

}  // namespace ikit

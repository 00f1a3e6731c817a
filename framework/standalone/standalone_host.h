// The standalone program's stand-in for a plug-in host: owns the plug-in
// object, the RtAudio engine (DirectSound) and the RtMidi input and output, the
// audio and MIDI settings in three copies, and the device lists the Preferences
// dialog shows. One per process, reached through gStandaloneHost.
// Threads: everything on the GUI thread, except MidiInputCallback (RtMidi's input
// thread); the flags are how the GUI thread and the callbacks hand over.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/heap_buffer.h"
#include "framework/heap_string.h"
#include "framework/standalone/standalone_settings.h"

class RtAudio;
class RtMidiIn;
class RtMidiOut;

namespace ikit {

class IKitAPP;

class StandaloneHost {
public:
    // Makes the host and the plug-in; stores it in gStandaloneHost. Null when the
    // plug-in cannot be made.
    static StandaloneHost* Create();
    ~StandaloneHost();
    StandaloneHost(const StandaloneHost&) = delete;
    StandaloneHost& operator=(const StandaloneHost&) = delete;

    // Audio devices.
    bool CreateAudioEngine();
    void ProbeAudioDevices();
    // The device's name after its first ':' (all of it when there is none).
    std::string AudioDeviceDisplayName(uint32_t id) const;
    // Resolves the stored device names (defaults for missing ones, saved).
    bool ApplyAudioSettings();

    // MIDI ports.
    bool CreateMidiEngine();
    void ProbeMidiPorts();
    // Port number + 1, 0 for "off" (and without a MIDI object), -1 when not found.
    int FindMidiPort(bool isOutput, const char* name) const;
    // Opens the named port; a name not found becomes "off" and is saved. False
    // without a MIDI object or when RtMidi refuses the port (it stays closed).
    bool SelectMidiPort(bool isOutput, const char* name);
    static void MidiInputCallback(double timeStamp, std::vector<unsigned char>* bytes, void* host);

    // settings.ini under the local application data folder; always true.
    bool LoadSettings();
    // The same with the folder that holds the Quillorn folder given.
    bool LoadSettingsFrom(const char* dataFolder);
    void SaveSettings();
    static bool AudioSettingsEqual(const StandaloneSettings& a, const StandaloneSettings& b);
    static bool MidiSettingsEqual(const StandaloneSettings& a, const StandaloneSettings& b);

    // Preferences dialog fillers.
    void PopulateBufferSizes(HWND dialog);
    void PopulateAudioDevices(HWND dialog);
    void PopulateInputChannels(HWND dialog, int inputChannels);
    void PopulateOutputChannels(HWND dialog, int outputChannels);
    void PopulateSampleRates(HWND dialog, const std::vector<unsigned int>& inputRates,
                             const std::vector<unsigned int>& outputRates);
    bool PopulateMidiPorts(HWND dialog);

    IKitAPP* Plugin() const { return plugin_; }
    RtAudio* AudioEngine() const { return audio_; }
    RtMidiIn* MidiIn() const { return midiIn_; }
    RtMidiOut* MidiOut() const { return midiOut_; }
    StandaloneSettings& Settings() { return current_; }
    StandaloneSettings& DialogCopy() { return dialogCopy_; }
    const StandaloneSettings& ActiveSettings() const { return active_; }
    const char* SettingsPath() const { return settingsPath_.Get(); }
    const std::vector<uint32_t>& InputDeviceIds() const { return inputIds_; }
    const std::vector<uint32_t>& OutputDeviceIds() const { return outputIds_; }
    const std::vector<std::string>& MidiInputPortNames() const { return midiInNames_; }
    const std::vector<std::string>& MidiOutputPortNames() const { return midiOutNames_; }
    std::optional<uint32_t> DefaultInputDevice() const { return defaultInput_; }
    std::optional<uint32_t> DefaultOutputDevice() const { return defaultOutput_; }
    // No audio or MIDI objects are made ("--no-io").
    void SetNoIO(bool noIO) { noIO_ = noIO; }
    void SetScreenshotPath(const char* path) { screenshotPath_.Set(path); }

private:
    StandaloneHost() = default;
    bool WithoutDevices() const { return noIO_ || screenshotPath_.Length() > 0; }
    // The first id of the list whose display name equals name.
    std::optional<uint32_t> FindAudioDeviceId(const char* name, const std::vector<uint32_t>& ids) const;
    // A device not found takes the default of its direction, whose name is stored.
    void TakeDefaultDevice(std::optional<uint32_t>& id, std::optional<uint32_t> fallback,
                           const std::vector<uint32_t>& ids, HeapString& name, bool& changed, bool& failed) const;
    void CloseAudioStream();
    void ReadSettings();

    IKitAPP* plugin_ = nullptr;
    RtAudio* audio_ = nullptr;
    RtMidiIn* midiIn_ = nullptr;
    RtMidiOut* midiOut_ = nullptr;
    StandaloneSettings current_;
    StandaloneSettings dialogCopy_;
    StandaloneSettings active_;
    double sampleRate_ = 44100.0;
    uint32_t firstBufferPlayed_ = 0;
    uint32_t bufferFrames_ = 512;
    int32_t blockPosition_ = 0;
    std::atomic<bool> closing_{false};
    std::atomic<bool> exiting_{false};
    std::atomic<bool> audioDone_{false};
    bool noIO_ = false;
    std::optional<uint32_t> defaultInput_;
    std::optional<uint32_t> defaultOutput_;
    HeapString settingsPath_;
    HeapString screenshotPath_;
    std::vector<uint32_t> inputIds_;
    std::vector<uint32_t> outputIds_;
    std::vector<std::string> midiInNames_;
    std::vector<std::string> midiOutNames_;
    PointerList<double> inputChannelPointers_{4096, false};
    PointerList<double> outputChannelPointers_{4096, false};
};

// The process's host: null before creation and after destruction.
extern StandaloneHost* gStandaloneHost;
// The main window; it owns the host's message boxes.
extern HWND gMainWindow;

// The Preferences dialog (40002), run by the main window over gStandaloneHost.
INT_PTR CALLBACK PreferencesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The entry's text of a dialog's combo box.
void GetComboText(HWND dialog, int comboId, int index, std::string& out);

}  // namespace ikit

// The standalone program's stand-in for a plug-in host: owns the plug-in
// object, the RtAudio engine (DirectSound) and the RtMidi input and output, the
// audio and MIDI settings in three copies, and the device lists the Preferences
// dialog shows. One per process, reached through gStandaloneHost. It runs the
// plug-in in 512-frame blocks from the audio callback, with a one-buffer fade at
// the start and the end of every stream.
// Threads: everything on the GUI thread, except AudioCallback (RtAudio's callback
// thread) and MidiInputCallback (RtMidi's input thread); the atomic flags are how
// the GUI thread and the callbacks hand a stream over.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

    // Start-up: settings, audio engine and devices, MIDI ports, plug-in reset
    // and activation. The stream is opened by ApplyAudioSettings afterwards.
    bool Init();

    // Audio devices.
    bool CreateAudioEngine();
    // Takes over an engine made elsewhere (tests bring fake device lists this
    // way): the running stream is closed and the engine before deleted.
    void AdoptAudioEngine(RtAudio* engine);
    void ProbeAudioDevices();
    // The device's name after its first ':' (all of it when there is none).
    std::string AudioDeviceDisplayName(uint32_t id) const;
    // Resolves the stored device names (defaults for missing ones, saved) and
    // opens a stream on them.
    bool ApplyAudioSettings();
    // Opens and starts a duplex stream, closing the one before.
    bool OpenAudioStream(uint32_t inputId, uint32_t outputId, double sampleRate, uint32_t bufferFrames);
    // Fades the running stream out, then stops and closes it.
    void CloseAudioStream();

    // The stream's run. Buffers are 64-bit and non-interleaved; any frame count
    // is taken: multiples of 512 run in place, others through a 512-frame carry
    // that delays the output by 512 frames.
    static int AudioCallback(void* output, void* input, unsigned int frames, double streamTime,
                             unsigned int status, void* host);
    // Ramps every channel over one buffer: up from 0, or down to 0.
    static void ApplyFade(double* samples, int channels, int frames, bool fadeOut);
    static void AudioErrorCallback(int type, const std::string& text);
    // What an opening does before the first callback: the plug-in prepared for
    // 512-frame blocks at the rate, the carry emptied, the flags cleared, so the
    // next buffer fades in and starts a block at its first frame. False when the
    // buffers cannot be made.
    bool PrepareStream(double sampleRate);
    // The GUI thread's half of the fade-out handshake; AudioDone turns true once
    // the callback has played the faded buffer.
    void BeginFadeOut() { exiting_.store(true, std::memory_order_release); }
    bool AudioDone() const { return audioDone_.load(std::memory_order_acquire); }

    // MIDI ports.
    bool CreateMidiEngine();
    // Takes over MIDI objects made elsewhere, as AdoptAudioEngine does.
    void AdoptMidiEngine(RtMidiIn* midiIn, RtMidiOut* midiOut);
    void ProbeMidiPorts();
    // Port number + 1, 0 for "off" (and without a MIDI object), -1 when not found.
    int FindMidiPort(bool isOutput, const char* name) const;
    // Opens the named port; a name not found becomes "off" and is saved. False
    // without a MIDI object or when RtMidi refuses the port (it stays closed).
    bool SelectMidiPort(bool isOutput, const char* name);
    static void MidiInputCallback(double timeStamp, std::vector<unsigned char>* bytes, void* host);
    // The first step of the shut-down: from here on incoming MIDI is ignored.
    void BeginClosing() { closing_.store(true, std::memory_order_release); }

    // The plug-in's editor inside the window; true when it gave a window.
    bool OpenEditor(HWND window);
    void CloseEditor();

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
    const char* ScreenshotPath() const { return screenshotPath_.Get(); }
    double SampleRate() const { return sampleRate_; }
    // The frames per buffer RtAudio settled on at the last opening.
    uint32_t BufferFrames() const { return bufferFrames_; }

private:
    StandaloneHost() = default;
    bool WithoutDevices() const { return noIO_ || screenshotPath_.Length() > 0; }
    // The first id of the list whose display name equals name.
    std::optional<uint32_t> FindAudioDeviceId(const char* name, const std::vector<uint32_t>& ids) const;
    // A device not found takes the default of its direction, whose name is stored.
    void TakeDefaultDevice(std::optional<uint32_t>& id, std::optional<uint32_t> fallback,
                           const std::vector<uint32_t>& ids, HeapString& name, bool& changed, bool& failed) const;
    void ReadSettings();
    void ListenToMidiInput();
    // The callback's work on one buffer of n frames.
    void RunBuffer(double* output, double* input, int n);
    void RunBlocksInPlace(double* output, double* input, int n);
    void RunBlocksCarried(double* output, const double* input, int n);
    void RunBlock(double** inputs, double** outputs);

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
    int32_t blockPosition_ = 0;  // frames gathered in the carry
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
    // Sized when a stream opens, so the callback never allocates.
    std::vector<double*> inputChannelPointers_;
    std::vector<double*> outputChannelPointers_;
    std::vector<double> carryInput_;   // 512 frames per input channel
    std::vector<double> carryOutput_;  // 512 frames per output channel
    bool carrying_ = false;            // once a buffer was not a multiple of 512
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

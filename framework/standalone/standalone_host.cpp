// The host's life and its audio devices.
#include "framework/standalone/standalone_host.h"

#include <RtAudio.h>
#include <RtMidi.h>

#include <cstdio>
#include <cstring>

#include "framework/standalone/ikit_app.h"
#include "framework/standalone/win_utf8.h"

namespace ikit {

StandaloneHost* gStandaloneHost = nullptr;
HWND gMainWindow = nullptr;

// Makes the host with a non-throwing new, then asks the plug-in factory for the plug-in, handing
// it this host. If either step fails, nothing is published and the caller gets null.
StandaloneHost* StandaloneHost::Create()
{
    StandaloneHost* host = new (std::nothrow) StandaloneHost();
    if (!host)
        return nullptr;
    host->plugin_ = CreatePluginInstance(host);
    if (!host->plugin_) {
        delete host;
        return nullptr;
    }
    // The new host goes into gStandaloneHost before the previous one is deleted. The old
    // destructor then sees the global no longer pointing at itself, so it leaves the new value in
    // place.
    StandaloneHost* previous = gStandaloneHost;
    gStandaloneHost = host;
    delete previous;
    return gStandaloneHost;
}

bool StandaloneHost::Init()
{
    // Runs before LoadSettings, so the plug-in knows its host before any settings or devices
    // exist.
    plugin_->SetHost("standalone", plugin_->PluginVersion(false));
    // LoadSettings must come first: it sets settingsPath_, and the steps below call SaveSettings,
    // which writes nothing while that path is empty.
    if (!LoadSettings())
        return false;
    // Each probe needs its engine, and the MIDI ports are chosen by the stored names only after
    // they are probed. A stored port name that is not found is replaced by "off" and saved.
    CreateAudioEngine();
    ProbeAudioDevices();
    CreateMidiEngine();
    ProbeMidiPorts();
    SelectMidiPort(false, current_.midiInputPort.Get());
    SelectMidiPort(true, current_.midiOutputPort.Get());
    plugin_->NotifyAllParamsChanged(kSourceReset);
    plugin_->OnActivate(true);
    return true;
}

StandaloneHost::~StandaloneHost()
{
    // Set first, so MIDI bytes that arrive during the teardown are ignored.
    BeginClosing();
    // The stream stops before the engine and the plug-in are deleted, because the audio callback
    // calls into the plug-in.
    CloseAudioStream();
    // RtMidi errors are caught and printed, so the destructor never lets one escape.
    try {
        if (midiIn_)
            midiIn_->cancelCallback();
        if (midiOut_)
            midiOut_->closePort();
    } catch (const RtMidiError& error) {
        error.printMessage();
    }
    delete midiOut_;
    delete midiIn_;
    delete audio_;
    // The plug-in goes last, after the audio callback and the MIDI input callback can no longer
    // reach it.
    delete plugin_;
    // Cleared only when the global still points here. Create depends on this when it replaces an
    // older host.
    if (gStandaloneHost == this)
        gStandaloneHost = nullptr;
}

bool StandaloneHost::CreateAudioEngine()
{
    // The old stream and engine go even in no-device mode, so audio_ is then null.
    AdoptAudioEngine(nullptr);
    if (WithoutDevices())
        return true;
    current_.driver = 0;
    // On allocation failure AdoptAudioEngine gets null, audio_ stays null and the result is false.
    RtAudio* engine = new (std::nothrow) RtAudio(RtAudio::WINDOWS_DS);
    AdoptAudioEngine(engine);
    return engine != nullptr;
}

void StandaloneHost::AdoptAudioEngine(RtAudio* engine)
{
    // The stream is closed before its engine is deleted.
    CloseAudioStream();
    delete audio_;
    audio_ = engine;
    if (audio_)
        audio_->setErrorCallback(AudioErrorCallback);
}

void StandaloneHost::ProbeAudioDevices()
{
    // A probe reflects the devices present now: a default that has gone is not kept.
    inputIds_.clear();
    outputIds_.clear();
    defaultInput_.reset();
    defaultOutput_.reset();
    if (!audio_)
        return;
    // A device with both input and output channels goes into both lists.
    for (const unsigned int id : audio_->getDeviceIds()) {
        const RtAudio::DeviceInfo info = audio_->getDeviceInfo(id);
        if (info.inputChannels > 0)
            inputIds_.push_back(id);
        if (info.outputChannels > 0)
            outputIds_.push_back(id);
        // A later device with the flag overrides an earlier one.
        if (info.isDefaultInput)
            defaultInput_ = id;
        if (info.isDefaultOutput)
            defaultOutput_ = id;
    }
}

std::string StandaloneHost::AudioDeviceDisplayName(uint32_t id) const
{
    if (!audio_)
        return {};
    const std::string name = audio_->getDeviceInfo(id).name;
    const size_t colon = name.find(':');
    // Example: "A:Speakers" gives "Speakers". Any space after the colon is kept.
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

std::optional<uint32_t> StandaloneHost::FindAudioDeviceId(const char* name, const std::vector<uint32_t>& ids) const
{
    // Searched per direction: an interface's input and output may share a name.
    // Of two devices with one name the first is taken, as Preferences shows it.
    for (const uint32_t id : ids)
        if (AudioDeviceDisplayName(id) == name)
            return id;
    return std::nullopt;
}

void StandaloneHost::TakeDefaultDevice(std::optional<uint32_t>& id, std::optional<uint32_t> fallback,
                                       const std::vector<uint32_t>& ids, HeapString& name, bool& changed,
                                       bool& failed) const
{
    // A device that was found is left as it is.
    if (id)
        return;
    // With no default either, the id stays empty and failed is set.
    if (!fallback) {
        failed = true;
        return;
    }
    id = fallback;
    // The default's name is stored so the settings show the device that was chosen, and changed
    // asks the caller to save.
    if (!ids.empty())
        name.Set(AudioDeviceDisplayName(*id).c_str());
    changed = true;
}

bool StandaloneHost::ApplyAudioSettings()
{
    if (WithoutDevices())
        return true;
    // With driver 1, the input is looked up under the output device's name.
    const char* inputName =
        current_.driver == 1 ? current_.audioOutputDevice.Get() : current_.audioInputDevice.Get();
    std::optional<uint32_t> input = FindAudioDeviceId(inputName, inputIds_);
    std::optional<uint32_t> output = FindAudioDeviceId(current_.audioOutputDevice.Get(), outputIds_);
    bool changed = false;
    bool failed = false;
    // Both directions are resolved even when the first fails, so changed and failed collect from
    // both.
    TakeDefaultDevice(input, defaultInput_, inputIds_, current_.audioInputDevice, changed, failed);
    TakeDefaultDevice(output, defaultOutput_, outputIds_, current_.audioOutputDevice, changed, failed);
    // Saved before the message box, so the defaults taken are kept whatever the user does next.
    if (changed)
        SaveSettings();
    if (failed)
        MessageBoxUtf8(gMainWindow, "Please check the audio settings", "Error", MB_OK);
    // If either side has neither a match nor a default, no stream is opened.
    if (!input || !output)
        return false;
    // RtAudio may settle on another buffer size. BufferFrames reports the size it chose.
    return OpenAudioStream(*input, *output, current_.sampleRate, static_cast<uint32_t>(current_.bufferSize));
}

bool StandaloneHost::OpenEditor(HWND window)
{
    return plugin_->OpenEditorWindow(window) != nullptr;
}

void StandaloneHost::CloseEditor()
{
    plugin_->CloseEditorWindow();
}

}  // namespace ikit

// A small plug-in over the VST3 wrapper for the wrapper's tests: four
// parameters in two groups, a gain, and records of what the wrapper hands it.
// Driven from one test thread, as a host's UI and audio threads would.
#pragma once

#include <vector>

#include "base/ref.h"
#include "ikit_vst3.h"
#include "recording_surface.h"

namespace ikit::testing {

enum TestParams { kGain = 0, kMode, kEnabled, kRate, kNumTestParams };

struct TestPluginOptions {
    const char* channelIO = "1-1 2-2";
    int latency = 3;
    bool midiIn = false;
    bool midiOut = false;
    int pluginType = kPluginEffect;
    int presets = 2;
    // An editor of 1100 x 760 within 366..3300 x 253..2280, drawn by a RecordingSurface.
    bool editor = false;
    bool hostMayResize = true;
};

class WrapperTestPlugin : public IKitVST3 {
public:
    explicit WrapperTestPlugin(const TestPluginOptions& options = {}, bool* destroyed = nullptr);
    ~WrapperTestPlugin() override;

    // Output channel c gets input channel c times the gain.
    void ProcessBlock(float** inputs, float** outputs, int frames) override;
    void ProcessMidiMessage(const MidiMessage& message) override { midiIn.push_back(message); }
    void OnActivate(bool active) override;
    void OnReset() override;
    void OnParamChange(int paramIndex, ParamChangeSource source, int sampleOffset) override;

    struct Change {
        int index;
        ParamChangeSource source;
        int offset;
    };
    std::vector<Change> changes;
    std::vector<MidiMessage> midiIn;
    std::vector<int> blockFrames;
    SurfaceLog surface;  // what the editor's graphics objects saw
    int activations = 0;
    int resets = 0;
    // What activations and resets set as latency; a plug-in repeats its value.
    int latencyOnActivate;
    // When set, the next block asks for this latency from the audio thread.
    int latencyFromBlock = -1;

private:
    bool* destroyed_;
};

// A new plug-in, initialised by a host with this name.
vst3::Ref<WrapperTestPlugin> MakeInitializedPlugin(const TestPluginOptions& options = {},
                                                   const char* hostName = "Test Host");

}  // namespace ikit::testing

// One plug-in instance held the way a host holds it: created from a factory,
// its component, processor and controller interfaces, the host doubles it was
// given, and the calls of a host's processing road. Rendering runs a stereo
// signal through process in blocks of changing sizes, with automation.
// Thread: the test thread that made it, except render, which a test may run
// on a thread of its own (the audio thread) while it holds the instance.
#pragma once

#include <functional>
#include <vector>

#include "abi/audio_processor.h"
#include "abi/component.h"
#include "abi/edit_controller.h"
#include "abi/factory.h"
#include "base/ref.h"
#include "testing/component_handler.h"
#include "testing/host_application.h"
#include "testing/parameter_changes.h"

namespace vst3::host {

struct Stereo {
    std::vector<double> left, right;

    static Stereo sized(size_t frames) { return {std::vector<double>(frames), std::vector<double>(frames)}; }
    size_t frames() const { return left.size(); }
};

// Adds the automation points of the block that starts at frame `start`.
using Automation = std::function<void(int64 start, int32 frames, testing::ParameterChanges& changes)>;

struct Rendered {
    Stereo output;
    bool inputsUntouched = true;  // the plug-in never wrote into the host's input buffers
    bool allResultsOk = true;     // every process call answered kResultOk
};

class HostedPlugin {
public:
    HostedPlugin(IPluginFactory* factory, const char* classId);
    ~HostedPlugin();
    HostedPlugin(const HostedPlugin&) = delete;
    HostedPlugin& operator=(const HostedPlugin&) = delete;

    // Created, and the processor and controller found on the component.
    bool valid() const { return component_ && processor_ && controller_; }
    IComponent* component() const { return component_.get(); }
    IAudioProcessor* processor() const { return processor_.get(); }
    IEditController* controller() const { return controller_.get(); }
    testing::ComponentHandler& handler() { return *handler_; }

    // initialize with the host-application double, then the component handler.
    tresult initialize();
    // setupProcessing, setActive(true) and setProcessing(true); false at the first refusal.
    bool start(double sampleRate, int32 sampleSize, int32 maxBlock);
    // setProcessing(false) and setActive(false).
    void stop();
    // terminate, once, when initialised.
    tresult terminate();

    // The component state, or empty when getState failed.
    std::vector<uint8> saveState();
    tresult loadState(const std::vector<uint8>& bytes);

    // Lets go of every interface; the count the last release reported
    // (0 when the instance is gone).
    uint32 releaseAll();

    // One process call over host buffers of the set-up's sample size.
    tresult processBlock(void** inputs, int32 inChannels, void** outputs, int32 outChannels, int32 frames,
                         IParameterChanges* changes, ProcessContext* context, uint64* outSilenceFlags = nullptr);

    // The input through process, blockSizes used in turn, samples of the
    // set-up's size.
    Rendered render(const Stereo& input, const std::vector<int32>& blockSizes, const Automation& automate = {},
                    ProcessContext* context = nullptr);

private:
    Ref<IComponent> component_;
    Ref<IAudioProcessor> processor_;
    Ref<IEditController> controller_;
    Ref<testing::HostApplication> hostApp_;
    Ref<testing::ComponentHandler> handler_;
    int32 sampleSize_ = kSample32;
    bool initialized_ = false;
};

}  // namespace vst3::host

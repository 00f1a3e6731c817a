/*
 * Drives one plug-in instance through a host's calls. The constructor asks the factory for the
 * component and queries the processor and controller from it. initialize hands over the
 * host-application double and then the handler, start and stop bracket processing, and releaseAll
 * terminates and drops every reference. render copies the stereo input block by block into buffers
 * of the set-up's sample type, fills parameter changes through the automation callback, calls
 * processBlock, and then compares the inputs to catch writes. The sampleSize_ that start stores
 * picks both the buffer type and symbolicSampleSize, so start must come before render.
 */
#include "hosted_plugin.h"

#include <algorithm>

#include "testing/memory_stream.h"

namespace vst3::host {

HostedPlugin::HostedPlugin(IPluginFactory* factory, const char* classId)
    : hostApp_(Ref<testing::HostApplication>::adopt(new testing::HostApplication("Quillorn Test Host"))),
      handler_(Ref<testing::ComponentHandler>::adopt(new testing::ComponentHandler()))
{
    void* made = nullptr;
    // On failure component_ stays empty, so valid() reports false.
    if (factory == nullptr || factory->createInstance(classId, IComponent::iid, &made) != kResultOk) return;
    // The reference that createInstance returned is taken over without an extra addRef.
    component_ = Ref<IComponent>::adopt(static_cast<IComponent*>(made));
    // Either query may come back empty if the component lacks the interface; valid() checks for
    // that.
    processor_ = queryRef<IAudioProcessor>(component_.get());
    controller_ = queryRef<IEditController>(component_.get());
}

HostedPlugin::~HostedPlugin()
{
    releaseAll();
}

tresult HostedPlugin::initialize()
{
    const tresult result = component_->initialize(static_cast<IHostApplication*>(hostApp_.get()));
    // A refused initialize leaves initialized_ false, so terminate will not call the component's
    // terminate.
    if (result != kResultOk) return result;
    initialized_ = true;
    // The handler is handed over only after initialize has succeeded.
    return controller_->setComponentHandler(handler_.get());
}

bool HostedPlugin::start(double sampleRate, int32 sampleSize, int32 maxBlock)
{
    ProcessSetup setup{kRealtime, sampleSize, maxBlock, sampleRate};
    sampleSize_ = sampleSize;
    // The && chain stops at the first refusal: if setupProcessing is refused, setActive is never
    // called.
    return processor_->setupProcessing(setup) == kResultOk && component_->setActive(1) == kResultOk &&
           processor_->setProcessing(1) == kResultOk;
}

void HostedPlugin::stop()
{
    // The reverse of the order that start uses.
    processor_->setProcessing(0);
    component_->setActive(0);
}

tresult HostedPlugin::terminate()
{
    // Makes repeated calls harmless; releaseAll and the destructor both call this.
    if (!initialized_) return kResultOk;
    initialized_ = false;
    // The handler is cleared before terminate so the plug-in lets go of its reference.
    if (controller_) controller_->setComponentHandler(nullptr);
    return component_->terminate();
}

std::vector<uint8> HostedPlugin::saveState()
{
    auto stream = Ref<testing::MemoryStream>::adopt(new testing::MemoryStream());
    // A failed getState gives an empty vector.
    if (component_->getState(stream.get()) != kResultOk) return {};
    return stream->bytes();
}

tresult HostedPlugin::loadState(const std::vector<uint8>& bytes)
{
    auto stream = Ref<testing::MemoryStream>::adopt(new testing::MemoryStream(bytes));
    return component_->setState(stream.get());
}

uint32 HostedPlugin::releaseAll()
{
    // Nothing was created, or everything has already been released.
    if (!component_) return 0;
    terminate();
    // The queried references go first, so component_ holds the last of ours.
    controller_.reset();
    processor_.reset();
    IComponent* last = component_.get();
    // The extra reference keeps the pointer usable after reset, so release reports what remains.
    // If no one else holds the instance, reset leaves 1 and release returns 0.
    last->addRef();
    component_.reset();
    return last->release();
}

tresult HostedPlugin::processBlock(void** inputs, int32 inChannels, void** outputs, int32 outChannels, int32 frames,
                                   IParameterChanges* changes, ProcessContext* context, uint64* outSilenceFlags)
{
    // One bus each way. There is always one output bus, and an input bus only when it has
    // channels.
    AudioBusBuffers in{};
    in.numChannels = inChannels;
    // The buffers arrive untyped; symbolicSampleSize, set below, tells the plug-in their sample
    // size.
    in.channelBuffers32 = reinterpret_cast<Sample32**>(inputs);
    AudioBusBuffers out{};
    out.numChannels = outChannels;
    out.channelBuffers32 = reinterpret_cast<Sample32**>(outputs);
    ProcessData data{};
    data.processMode = kRealtime;
    data.symbolicSampleSize = sampleSize_;
    data.numSamples = frames;
    data.numInputs = inChannels > 0 ? 1 : 0;
    data.numOutputs = 1;
    data.inputs = inChannels > 0 ? &in : nullptr;
    data.outputs = &out;
    data.inputParameterChanges = changes;
    data.processContext = context;
    const tresult result = processor_->process(data);
    // silenceFlags starts at zero from value-initialisation and holds whatever the plug-in wrote.
    if (outSilenceFlags != nullptr) *outSilenceFlags = out.silenceFlags;
    return result;
}

namespace {

template <class Sample>
Rendered RenderAs(HostedPlugin& plugin, const Stereo& input, const std::vector<int32>& blockSizes,
                  const Automation& automate, ProcessContext* context)
{
    Rendered rendered{Stereo::sized(input.frames())};
    // blockSizes must not be empty. The buffers take the largest block and at least one sample.
    const int32 largest = *std::max_element(blockSizes.begin(), blockSizes.end());
    std::vector<Sample> inBuffer[2], outBuffer[2];
    for (auto* buffers : {inBuffer, outBuffer})
        for (int c = 0; c < 2; ++c) buffers[c].resize(static_cast<size_t>(std::max(largest, 1)));
    auto changes = Ref<testing::ParameterChanges>::adopt(new testing::ParameterChanges());
    size_t done = 0;
    // Sizes are used in turn, and the last block is cut to what is left. 4000 frames with {512, 1,
    // 77, 300} run four full cycles to 3560 and end with a block of 440.
    for (size_t block = 0; done < input.frames(); ++block) {
        const int32 frames = static_cast<int32>(
            std::min<size_t>(static_cast<size_t>(blockSizes[block % blockSizes.size()]), input.frames() - done));
        for (int32 i = 0; i < frames; ++i) {
            inBuffer[0][i] = static_cast<Sample>(input.left[done + i]);
            inBuffer[1][i] = static_cast<Sample>(input.right[done + i]);
        }
        // Cleared each block so earlier points do not carry over.
        changes->clear();
        if (automate) automate(static_cast<int64>(done), frames, *changes);
        void* ins[2] = {inBuffer[0].data(), inBuffer[1].data()};
        void* outs[2] = {outBuffer[0].data(), outBuffer[1].data()};
        // Project time follows the frames already rendered.
        if (context != nullptr) context->projectTimeSamples = static_cast<int64>(done);
        // A failed call is recorded but rendering goes on, copying whatever the output buffers
        // hold.
        if (plugin.processBlock(ins, 2, outs, 2, frames, changes.get(), context) != kResultOk)
            rendered.allResultsOk = false;
        for (int32 i = 0; i < frames; ++i) {
            // The comparison runs after process and in the sample type itself, so any write by the
            // plug-in shows.
            if (inBuffer[0][i] != static_cast<Sample>(input.left[done + i]) ||
                inBuffer[1][i] != static_cast<Sample>(input.right[done + i]))
                rendered.inputsUntouched = false;
            rendered.output.left[done + i] = outBuffer[0][i];
            rendered.output.right[done + i] = outBuffer[1][i];
        }
        done += static_cast<size_t>(frames);
    }
    return rendered;
}

}  // namespace

Rendered HostedPlugin::render(const Stereo& input, const std::vector<int32>& blockSizes, const Automation& automate,
                              ProcessContext* context)
{
    // A 64-bit set-up renders through double buffers; anything else goes through float.
    return sampleSize_ == kSample64 ? RenderAs<double>(*this, input, blockSizes, automate, context)
                                    : RenderAs<float>(*this, input, blockSizes, automate, context);
}

}  // namespace vst3::host

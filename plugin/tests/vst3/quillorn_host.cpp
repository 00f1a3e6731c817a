/*
 * Implements the test host: the constructor takes one Quillorn through initialise, bus
 * arrangement, processing setup, activation and processing start, and the destructor undoes them
 * in reverse order. Process wraps float vectors into one input and one output bus of 32-bit
 * buffers for one VST3 process call, while TestSignal and CurrentValues give tests a fixed input
 * and the values to compare.
 */
#include "plugin/tests/vst3/quillorn_host.h"

#include <cmath>

#include "framework/vst3/testing/host_application.h"

namespace {

vst3::SpeakerArrangement ArrangementFor(int channels)
{
    // Exactly one channel gives mono; any other count, 0 or 3 included, gives stereo.
    return channels == 1 ? vst3::kArrangementMono : vst3::kArrangementStereo;
}

}  // namespace

QuillornHost::QuillornHost(const HostSetup& setup)
    : mSetup(setup),
      mPlugin(vst3::Ref<Quillorn>::adopt(new Quillorn())),
      mHandler(vst3::Ref<vst3::testing::ComponentHandler>::adopt(new vst3::testing::ComponentHandler()))
{
    auto host = vst3::Ref<vst3::testing::HostApplication>::adopt(new vst3::testing::HostApplication("Test Host"));
    mPlugin->initialize(static_cast<vst3::FUnknown*>(static_cast<vst3::IHostApplication*>(host.get())));
    mPlugin->setComponentHandler(mHandler.get());
    vst3::SpeakerArrangement in = ArrangementFor(setup.inputs);
    vst3::SpeakerArrangement out = ArrangementFor(setup.outputs);
    mPlugin->setBusArrangements(&in, 1, &out, 1);
    // 32-bit samples here match the channelBuffers32 pointers that Process hands over.
    vst3::ProcessSetup processSetup{vst3::kRealtime, vst3::kSample32, setup.maxBlock, setup.sampleRate};
    mPlugin->setupProcessing(processSetup);
    mPlugin->setActive(true);
    mPlugin->setProcessing(true);
}

QuillornHost::~QuillornHost()
{
    mPlugin->setProcessing(false);
    mPlugin->setActive(false);
    mPlugin->terminate();
}

void QuillornHost::Process(const Channels& in, Channels& out, vst3::IParameterChanges* changes,
                           vst3::ProcessContext* context)
{
    // The block length comes from the first input channel; with no input channels the block has
    // zero frames.
    const int frames = in.empty() ? 0 : static_cast<int>(in[0].size());
    // Output channels follow the setup, not the input, and start at 0.0 for each block.
    out.assign(static_cast<size_t>(mSetup.outputs), std::vector<float>(static_cast<size_t>(frames), 0.0f));
    std::vector<float*> inPointers, outPointers;
    for (const auto& channel : in)
        inPointers.push_back(const_cast<float*>(channel.data()));
    for (auto& channel : out)
        outPointers.push_back(channel.data());

    vst3::AudioBusBuffers inBus{};
    inBus.numChannels = static_cast<vst3::int32>(inPointers.size());
    inBus.channelBuffers32 = inPointers.data();
    vst3::AudioBusBuffers outBus{};
    outBus.numChannels = static_cast<vst3::int32>(outPointers.size());
    outBus.channelBuffers32 = outPointers.data();

    vst3::ProcessData data{};
    data.processMode = vst3::kRealtime;
    data.symbolicSampleSize = vst3::kSample32;
    data.numSamples = frames;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &inBus;
    data.outputs = &outBus;
    data.inputParameterChanges = changes;
    data.processContext = context;
    mPlugin->process(data);
}

Channels TestSignal(int channels, int frames)
{
    Channels signal(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(frames)));
    // A linear congruential generator with a fixed seed, so every call gives the same noise; its
    // state runs on across channels, so each channel gets different noise.
    uint32_t noise = 12345;
    for (int c = 0; c < channels; ++c) {
        for (int i = 0; i < frames; ++i) {
            noise = noise * 1664525u + 1013904223u;
            const double t = i / 48000.0;
            // Channel c gets a sine at 220 + 110 * c Hz plus a shared 1870 Hz sine, timed at 48000
            // Hz; noise >> 8 keeps 24 bits and dividing by 2^24 gives [0, 1), so the noise term
            // stays within 0.025 either way and peaks stay under 0.525.
            signal[c][i] = static_cast<float>(0.3 * std::sin(2.0 * 3.14159265 * (220.0 + 110.0 * c) * t) +
                                              0.2 * std::sin(2.0 * 3.14159265 * 1870.0 * t) +
                                              0.05 * (static_cast<double>(noise >> 8) / 16777216.0 - 0.5));
        }
    }
    return signal;
}

std::vector<float> CurrentValues(Quillorn& plugin)
{
    std::vector<float> values;
    for (int i = 0; i < kNumParams; ++i)
        values.push_back(static_cast<float>(plugin.GetParam(i)->Value()));
    return values;
}

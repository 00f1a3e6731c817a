/*
 * Builds the plug-in the wrapper tests drive. ConfigFor turns test options into the wrapper's
 * PluginConfig. The constructor defines four parameters and installs a graphics factory whose
 * RecordingSurface logs into the public surface field. The overrides append frame counts, MIDI,
 * activations, resets and parameter changes to public members that tests read back. Latency is set
 * again on each activation and reset from latencyOnActivate, and on each block while
 * latencyFromBlock is not negative. MakeInitializedPlugin pairs a new plug-in with a new host of
 * the given name and calls initialize.
 */
#include "wrapper_test_plugin.h"

#include "testing/host_application.h"

namespace ikit::testing {

namespace {

PluginConfig ConfigFor(const TestPluginOptions& options)
{
    PluginConfig config;
    // kNumTestParams is 4, so the indices kGain to kRate used in the constructor all fall inside
    // the parameter list.
    config.paramCount = kNumTestParams;
    config.presetCount = options.presets;
    config.channelIO = options.channelIO;
    config.pluginName = "Wrapper Test";
    config.productName = "Wrapper Test";
    config.makerName = "Tests";
    config.version = 0x10203;
    config.uniqueId = 0x57725473;  // "WrTs"
    config.makerId = 0x54657374;  // "Test"
    config.latency = options.latency;
    config.midiIn = options.midiIn;
    config.midiOut = options.midiOut;
    config.pluginType = options.pluginType;
    config.hasEditor = options.editor;
    config.hostMayResize = options.hostMayResize;
    // The view tests assert against these figures: a new view reports 1100 x 760, and
    // checkSizeConstraint clamps to them, for example a width of 5000 to 3300 and a height of 100
    // to 253.
    config.editorWidth = 1100;
    config.editorHeight = 760;
    config.minWidth = 366;
    config.maxWidth = 3300;
    config.minHeight = 253;
    config.maxHeight = 2280;
    return config;
}

}  // namespace

// latencyOnActivate starts at options.latency (3 by default), so the first activation reports the
// configured latency.
WrapperTestPlugin::WrapperTestPlugin(const TestPluginOptions& options, bool* destroyed)
    : IKitVST3(ConfigFor(options)), latencyOnActivate(options.latency), destroyed_(destroyed)
{
    GetParam(kGain)->DefineContinuous("Gain", 1.0, 0.0, 2.0, 0.01, "x", 0, "Level");
    GetParam(kMode)->DefineChoice("Mode", 0, 3, "", 0, "Shape", "Soft", "Hard", "Fold");
    GetParam(kEnabled)->DefineToggle("Enabled", true, "", 0, "Level", "off", "on");
    GetParam(kRate)->DefineContinuous("Rate", 1.0, 0.1, 10.0, 0.001, "Hz", kFlagCannotAutomate, "",
                                      IParam::ShapeExp());
    // EditorWidth and EditorHeight are read each time the factory runs, so an editor opened after
    // a resize starts at the current size, and its log goes to this plug-in's surface.
    SetGraphicsFactory([this] { return new RecordingSurface(surface, *this, EditorWidth(), EditorHeight()); });
}

WrapperTestPlugin::~WrapperTestPlugin()
{
    // Tests pass a flag to learn when reference counting deletes the plug-in, without holding a
    // reference themselves.
    if (destroyed_)
        *destroyed_ = true;
}

void WrapperTestPlugin::ProcessBlock(float** inputs, float** outputs, int frames)
{
    // Recorded first, so a block is counted even when there are no output channels.
    blockFrames.push_back(frames);
    // The value is not cleared here: every block calls SetLatencySamples with it until a test sets
    // it back to -1.
    if (latencyFromBlock >= 0)
        SetLatencySamples(latencyFromBlock);
    // The gain is read once per block, so a change that arrives mid-block takes effect from the
    // next block.
    const float gain = static_cast<float>(GetParam(kGain)->Value());
    for (int c = 0; c < ChannelCount(kOutput); ++c) {
        if (!outputs[c])
            continue;
        for (int i = 0; i < frames; ++i)
            outputs[c][i] = (c < ChannelCount(kInput) && inputs[c] ? inputs[c][i] : 0.0f) * gain;
    }
}

void WrapperTestPlugin::OnActivate(bool active)
{
    // Counts deactivations as well as activations; only activation sets the latency.
    ++activations;
    if (active)
        SetLatencySamples(latencyOnActivate);
}

void WrapperTestPlugin::OnReset()
{
    ++resets;
    // Resetting restores latencyOnActivate and replaces any value a block asked for.
    SetLatencySamples(latencyOnActivate);
}

void WrapperTestPlugin::OnParamChange(int paramIndex, ParamChangeSource source, int sampleOffset)
{
    // Recorded, then forwarded, so the base class's own handling still runs.
    changes.push_back({paramIndex, source, sampleOffset});
    IKitVST3::OnParamChange(paramIndex, source, sampleOffset);
}

vst3::Ref<WrapperTestPlugin> MakeInitializedPlugin(const TestPluginOptions& options, const char* hostName)
{
    auto plugin = vst3::Ref<WrapperTestPlugin>::adopt(new WrapperTestPlugin(options));
    auto host = vst3::Ref<vst3::testing::HostApplication>::adopt(new vst3::testing::HostApplication(hostName));
    // The host is converted to IHostApplication first, so the FUnknown pointer handed over is the
    // one reached through that interface.
    plugin->initialize(static_cast<vst3::FUnknown*>(static_cast<vst3::IHostApplication*>(host.get())));
    return plugin;
}

}  // namespace ikit::testing

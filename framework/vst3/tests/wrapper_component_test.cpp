// The wrapper's object as a host meets it: interfaces and reference counting,
// initialisation, buses and their arrangements, set-up, latency and tail.
#include <gtest/gtest.h>

#include "base/strings.h"
#include "framework/known_host.h"
#include "ikit_vst3_speakers.h"
#include "testing/component_handler.h"
#include "wrapper_test_plugin.h"

namespace ikit::testing {
namespace {

using vst3::kResultFalse;
using vst3::kResultOk;
using vst3::testing::ComponentHandler;

// Returns the interface together with the reference that queryInterface added, or null on failure.
// The caller must release it.
template <class I>
I* Query(vst3::FUnknown* object)
{
    void* obj = nullptr;
    return object->queryInterface(I::iid, &obj) == kResultOk ? static_cast<I*>(obj) : nullptr;
}

template <class I>
void ExpectAnswers(WrapperTestPlugin& plugin, vst3::FUnknown* from, I* expected)
{
    // The count is read on the whole object, so every interface must share a single counter.
    const vst3::uint32 before = plugin.referenceCount();
    I* answer = Query<I>(from);
    EXPECT_EQ(answer, expected);
    EXPECT_EQ(plugin.referenceCount(), before + 1);
    answer->release();
}

TEST(WrapperObject, AnswersEveryInterfaceFromEveryInterfaceAndDiesAtTheLastRelease)
{
    bool destroyed = false;
    // Raw new starts the count at one, held by the test until the release through IAudioProcessor
    // below. The destructor sets destroyed.
    auto* plugin = new WrapperTestPlugin({}, &destroyed);
    // A host may start from any interface it holds.
    vst3::FUnknown* starts[] = {static_cast<vst3::IAudioProcessor*>(plugin), static_cast<vst3::IMidiMapping*>(plugin),
                                static_cast<vst3::ChannelContext::IInfoListener*>(plugin),
                                static_cast<vst3::IEditController*>(plugin)};
    // Each interface must be reachable from each starting interface, and each query must touch the
    // one shared count.
    for (vst3::FUnknown* from : starts) {
        ExpectAnswers<vst3::IComponent>(*plugin, from, plugin);
        ExpectAnswers<vst3::IAudioProcessor>(*plugin, from, plugin);
        ExpectAnswers<vst3::IEditController>(*plugin, from, plugin);
        ExpectAnswers<vst3::IEditController2>(*plugin, from, plugin);
        ExpectAnswers<vst3::IUnitInfo>(*plugin, from, plugin);
        ExpectAnswers<vst3::IConnectionPoint>(*plugin, from, plugin);
        ExpectAnswers<vst3::IProcessContextRequirements>(*plugin, from, plugin);
        ExpectAnswers<vst3::IMidiMapping>(*plugin, from, plugin);
        ExpectAnswers<vst3::ChannelContext::IInfoListener>(*plugin, from, plugin);
        // IPluginBase is answered with the IComponent base's pointer, so that is the pointer
        // expected here.
        ExpectAnswers<vst3::IPluginBase>(*plugin, from, static_cast<vst3::IComponent*>(plugin));
    }
    // One identity for the whole object.
    vst3::FUnknown* a = Query<vst3::FUnknown>(static_cast<vst3::IMidiMapping*>(plugin));
    // Both queries for FUnknown must return the same pointer, whichever interface they start from.
    vst3::FUnknown* b = Query<vst3::FUnknown>(static_cast<vst3::IEditController*>(plugin));
    EXPECT_EQ(a, b);
    a->release();
    b->release();

    // Non-null marker. The refusal must set it to null and leave the count at the initial single
    // reference.
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(plugin->queryInterface(vst3::IPlugView::iid, &none), vst3::kNoInterface);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(plugin->referenceCount(), 1u);

    // mapping holds a second reference. Releasing the initial one through a different interface
    // must not destroy the object; the last release returns 0 and destroys it.
    vst3::IMidiMapping* mapping = Query<vst3::IMidiMapping>(static_cast<vst3::IAudioProcessor*>(plugin));
    static_cast<vst3::IAudioProcessor*>(plugin)->release();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(mapping->release(), 0u);
    EXPECT_TRUE(destroyed);
}

TEST(WrapperObject, TypeTestsKnowTheClassAndItsBases)
{
    WrapperTestPlugin plugin;
    EXPECT_STREQ(plugin.className(), "IKitVST3");
    for (const char* name : {"IKitVST3", "SingleComponentEffect", "EditControllerEx1", "EditController",
                             "ComponentBase", "FObject"})
        EXPECT_TRUE(plugin.isTypeOf(name, true)) << name;
    // With false, only the exact class name matches, so a base name is refused. An unrelated class
    // is refused even with the base chain walked.
    EXPECT_FALSE(plugin.isTypeOf("SingleComponentEffect", false));
    EXPECT_FALSE(plugin.isTypeOf("Parameter", true));
}

TEST(WrapperObject, InitializeIdentifiesTheHostAndBuildsBuses)
{
    // initialize identifies the host from the name string passed here, and HostId reports the
    // result.
    auto plugin = MakeInitializedPlugin({}, "REAPER x64");
    EXPECT_EQ(plugin->HostId(), kHostReaper);
    // With default options there is one stereo main bus each way, active by default, and no event
    // bus.
    ASSERT_EQ(plugin->getBusCount(vst3::kAudio, vst3::kInput), 1);
    ASSERT_EQ(plugin->getBusCount(vst3::kAudio, vst3::kOutput), 1);
    EXPECT_EQ(plugin->getBusCount(vst3::kEvent, vst3::kInput), 0);
    vst3::BusInfo info{};
    ASSERT_EQ(plugin->getBusInfo(vst3::kAudio, vst3::kInput, 0, info), kResultOk);
    char name[64];
    vst3::fromString128(info.name, name, sizeof(name));
    EXPECT_STREQ(name, "Input");
    EXPECT_EQ(info.channelCount, 2);
    EXPECT_EQ(info.busType, vst3::kMain);
    EXPECT_EQ(info.flags, vst3::BusInfo::kDefaultActive);
    ASSERT_EQ(plugin->getBusInfo(vst3::kAudio, vst3::kOutput, 0, info), kResultOk);
    vst3::fromString128(info.name, name, sizeof(name));
    EXPECT_STREQ(name, "Output");
    // The mask keeps only the tempo and time-signature bits, so other requirement bits may be set
    // or clear.
    EXPECT_EQ(plugin->getProcessContextRequirements() &
                  (vst3::IProcessContextRequirements::kNeedTempo | vst3::IProcessContextRequirements::kNeedTimeSignature),
              vst3::IProcessContextRequirements::kNeedTempo | vst3::IProcessContextRequirements::kNeedTimeSignature);
}

TEST(WrapperObject, MidiPluginsGetEventBuses)
{
    TestPluginOptions options;
    options.midiIn = options.midiOut = true;
    // MIDI in and MIDI out each add one event bus.
    auto plugin = MakeInitializedPlugin(options);
    EXPECT_EQ(plugin->getBusCount(vst3::kEvent, vst3::kInput), 1);
    EXPECT_EQ(plugin->getBusCount(vst3::kEvent, vst3::kOutput), 1);
}

TEST(WrapperObject, TerminateAndInitializeAgainRebuildEverythingOnce)
{
    auto plugin = MakeInitializedPlugin();
    // Counts are taken before terminate, so a later initialize can be shown to rebuild parameters
    // and units exactly once.
    const int parameters = plugin->getParameterCount();
    const int units = plugin->getUnitCount();
    ASSERT_EQ(plugin->terminate(), kResultOk);
    // terminate tears down the bypass parameter along with the rest.
    EXPECT_EQ(plugin->BypassParameter(), nullptr);
    ASSERT_EQ(plugin->initialize(nullptr), kResultOk);
    // Without a host context a repeated initialize is still a repeat.
    EXPECT_EQ(plugin->initialize(nullptr), kResultFalse);
    // The refused repeat must not have added parameters or units a second time.
    EXPECT_EQ(plugin->getParameterCount(), parameters);
    EXPECT_EQ(plugin->getUnitCount(), units);
    EXPECT_EQ(plugin->getBusCount(vst3::kAudio, vst3::kInput), 1);
    EXPECT_NE(plugin->BypassParameter(), nullptr);
}

// One proposal to setBusArrangements and whether it should be accepted.
struct ArrangementCase {
    const char* what;
    std::vector<vst3::SpeakerArrangement> inputs, outputs;
    bool accepted;
};

TEST(WrapperBuses, ArrangementsMatchingAConfigurationAreTakenOthersRefused)
{
    const ArrangementCase cases[] = {
        {"mono", {vst3::kArrangementMono}, {vst3::kArrangementMono}, true},
        {"stereo", {vst3::kArrangementStereo}, {vst3::kArrangementStereo}, true},
        {"mono to stereo", {vst3::kArrangementMono}, {vst3::kArrangementStereo}, false},
        {"two inputs", {vst3::kArrangementMono, vst3::kArrangementMono}, {vst3::kArrangementMono}, false},
        {"three channels", {0x7}, {0x7}, false},
        {"no buses", {}, {}, false},
    };
    for (const ArrangementCase& c : cases) {
        auto plugin = MakeInitializedPlugin();
        // Copied because setBusArrangements takes non-const arrays.
        auto in = c.inputs;
        auto out = c.outputs;
        const vst3::tresult result = plugin->setBusArrangements(in.data(), static_cast<vst3::int32>(in.size()),
                                                                out.data(), static_cast<vst3::int32>(out.size()));
        // Only matching pairs, mono to mono or stereo to stereo, are taken. A refusal leaves both
        // buses at their default stereo.
        EXPECT_EQ(result, c.accepted ? kResultOk : kResultFalse) << c.what;
        vst3::SpeakerArrangement arrangement = 0;
        ASSERT_EQ(plugin->getBusArrangement(vst3::kInput, 0, arrangement), kResultOk) << c.what;
        // In the empty case accepted is false, so inputs[0] is never read.
        EXPECT_EQ(arrangement, c.accepted ? c.inputs[0] : vst3::kArrangementStereo) << c.what;
        ASSERT_EQ(plugin->getBusArrangement(vst3::kOutput, 0, arrangement), kResultOk) << c.what;
        EXPECT_EQ(arrangement, c.accepted ? c.outputs[0] : vst3::kArrangementStereo) << c.what;
    }
}

TEST(WrapperBuses, EveryLayoutCarriesItsChannelCount)
{
    // Channel counts 1 to 10 and 16 have a layout. Every other count yields an arrangement with
    // zero channels.
    for (int n = 0; n <= 20; ++n) {
        const bool known = (n >= 1 && n <= 10) || n == 16;
        EXPECT_EQ(vst3::channelCountOf(SpeakerArrangementFor(n)), known ? n : 0) << n;
    }
}

TEST(WrapperBuses, HostsThatMisproposeGetYesWithoutAChange)
{
    // For this host, a proposal that would otherwise be refused gets kResultOk, yet both buses
    // stay stereo.
    auto plugin = MakeInitializedPlugin({}, "Mixbus 10");
    vst3::SpeakerArrangement in[] = {0x7, 0x7}, out[] = {0x7};
    EXPECT_EQ(plugin->setBusArrangements(in, 2, out, 1), kResultOk);
    vst3::SpeakerArrangement arrangement = 0;
    plugin->getBusArrangement(vst3::kInput, 0, arrangement);
    EXPECT_EQ(arrangement, vst3::kArrangementStereo);
}

TEST(WrapperBuses, NullArraysAreRefused)
{
    auto plugin = MakeInitializedPlugin();
    // Null arrays with non-zero counts are refused.
    EXPECT_EQ(plugin->setBusArrangements(nullptr, 1, nullptr, 1), kResultFalse);
}

TEST(WrapperSetup, SampleSizesAndSetUp)
{
    auto plugin = MakeInitializedPlugin();
    // Only the two symbolic sizes, 32-bit and 64-bit, are accepted.
    EXPECT_EQ(plugin->canProcessSampleSize(vst3::kSample32), kResultOk);
    EXPECT_EQ(plugin->canProcessSampleSize(vst3::kSample64), kResultOk);
    EXPECT_EQ(plugin->canProcessSampleSize(2), kResultFalse);

    vst3::ProcessSetup setup{vst3::kRealtime, vst3::kSample64, 256, 96000.0};
    // A valid setup stores the rate and block size and triggers one reset.
    ASSERT_EQ(plugin->setupProcessing(setup), kResultOk);
    EXPECT_EQ(plugin->SampleRate(), 96000.0);
    EXPECT_EQ(plugin->BlockSize(), 256);
    EXPECT_EQ(plugin->resets, 1);

    // An unknown sample size, or a block size of 0x7FFFFFFF, is refused. The previous rate, block
    // size and sample size stay in place.
    vst3::ProcessSetup odd{vst3::kRealtime, 2, 1024, 44100.0};
    EXPECT_EQ(plugin->setupProcessing(odd), kResultFalse);
    vst3::ProcessSetup huge{vst3::kRealtime, vst3::kSample32, 0x7FFFFFFF, 44100.0};
    EXPECT_EQ(plugin->setupProcessing(huge), kResultFalse);
    EXPECT_EQ(plugin->SampleRate(), 96000.0);
    EXPECT_EQ(plugin->BlockSize(), 256);
    EXPECT_EQ(plugin->processSetup().symbolicSampleSize, vst3::kSample64);

    // Starting processing does not reset, while stopping it does. Activations are counted
    // separately.
    EXPECT_EQ(plugin->setProcessing(true), kResultOk);
    EXPECT_EQ(plugin->resets, 1);
    EXPECT_EQ(plugin->setProcessing(false), kResultOk);
    EXPECT_EQ(plugin->resets, 2);
    EXPECT_EQ(plugin->setActive(true), kResultOk);
    EXPECT_EQ(plugin->activations, 1);
}

TEST(WrapperLatency, TheHostHearsOnlyOfRealChanges)
{
    auto plugin = MakeInitializedPlugin();
    // The test plugin starts at 3.
    EXPECT_EQ(plugin->getLatencySamples(), 3u);
    // With no handler set, the new value is stored without any restart request.
    plugin->SetLatencySamples(7);  // no handler yet: stored quietly
    EXPECT_EQ(plugin->getLatencySamples(), 7u);

    auto handler = vst3::Ref<ComponentHandler>::adopt(new ComponentHandler());
    plugin->setComponentHandler(handler.get());
    // Activation reports 7, equal to the stored value, so the whole setup and activation cycle
    // requests no restart.
    plugin->latencyOnActivate = 7;
    vst3::ProcessSetup setup{vst3::kRealtime, vst3::kSample32, 512, 48000.0};
    plugin->setupProcessing(setup);
    plugin->setActive(true);
    plugin->setProcessing(false);
    plugin->setActive(false);
    EXPECT_TRUE(handler->callsOf(ComponentHandler::Kind::Restart).empty());

    // Only the first of two identical calls changes the value, so exactly one restart with
    // kLatencyChanged follows.
    plugin->SetLatencySamples(12);
    plugin->SetLatencySamples(12);
    const auto restarts = handler->callsOf(ComponentHandler::Kind::Restart);
    ASSERT_EQ(restarts.size(), 1u);
    EXPECT_EQ(restarts[0].flags, vst3::kLatencyChanged);
    EXPECT_EQ(plugin->getLatencySamples(), 12u);
}

TEST(WrapperLatency, AChangeFromTheAudioThreadWaitsForTheUIThread)
{
    auto plugin = MakeInitializedPlugin();
    auto handler = vst3::Ref<ComponentHandler>::adopt(new ComponentHandler());
    plugin->setComponentHandler(handler.get());
    float left[16] = {}, right[16] = {};
    float* channels[] = {left, right};
    // One stereo bus of 16 samples serves as both input and output.
    vst3::AudioBusBuffers bus{2, 0, {channels}};
    vst3::ProcessData data{};
    data.symbolicSampleSize = vst3::kSample32;
    data.numSamples = 16;
    data.numInputs = data.numOutputs = 1;
    data.inputs = data.outputs = &bus;

    plugin->latencyFromBlock = 20;
    // A latency change reported from process is visible to the host at once. No handler call is
    // made from the audio thread, and the applied LatencySamples stays at 3.
    plugin->process(data);
    EXPECT_TRUE(handler->calls().empty());
    EXPECT_EQ(plugin->LatencySamples(), 3);  // the delay line is left alone meanwhile
    EXPECT_EQ(plugin->getLatencySamples(), 20u);

    // The editor timer forwards the pending restart once; the second tick has nothing left to
    // send.
    plugin->OnEditorTimer();
    plugin->OnEditorTimer();
    ASSERT_EQ(handler->callsOf(ComponentHandler::Kind::Restart).size(), 1u);
    // The host answers by reactivating, which stores the value.
    plugin->latencyOnActivate = 20;
    // Deactivating applies 20. Reactivating with the same value causes no further restart.
    plugin->setActive(false);
    EXPECT_EQ(plugin->LatencySamples(), 20);
    plugin->setActive(true);
    EXPECT_EQ(handler->callsOf(ComponentHandler::Kind::Restart).size(), 1u);
}

TEST(WrapperLatency, AChangeFromTheUIThreadWhileActiveWaitsForReactivation)
{
    auto plugin = MakeInitializedPlugin();
    auto handler = vst3::Ref<ComponentHandler>::adopt(new ComponentHandler());
    plugin->setComponentHandler(handler.get());
    vst3::ProcessSetup setup{vst3::kRealtime, vst3::kSample32, 512, 48000.0};
    plugin->setupProcessing(setup);
    plugin->setActive(true);
    plugin->setProcessing(true);

    // The audio thread may be inside a block right now: the delay stays as it is.
    plugin->SetLatencySamples(20);
    EXPECT_EQ(plugin->LatencySamples(), 3);
    EXPECT_EQ(plugin->getLatencySamples(), 20u);
    EXPECT_TRUE(handler->calls().empty());

    // The timer forwards the restart, but the delay changes only once processing stops and the
    // plugin is deactivated.
    plugin->OnEditorTimer();
    ASSERT_EQ(handler->callsOf(ComponentHandler::Kind::Restart).size(), 1u);
    plugin->latencyOnActivate = 20;
    plugin->setProcessing(false);
    plugin->setActive(false);
    EXPECT_EQ(plugin->LatencySamples(), 20);
}

TEST(WrapperTail, TheLongestTailReadsAsEndless)
{
    WrapperTestPlugin plugin;
    // Values below the maximum pass through unchanged, while 0x7FFFFFFF reads as kInfiniteTail.
    plugin.SetTailSamples(4800);
    EXPECT_EQ(plugin.getTailSamples(), 4800u);
    plugin.SetTailSamples(0x7FFFFFFF);
    EXPECT_EQ(plugin.getTailSamples(), vst3::kInfiniteTail);
}

}  // namespace
}  // namespace ikit::testing

/*
 * Checks a Quillorn instance made through the plug-in factory with no host: its identity and
 * version answers, that it sends no MIDI out while incoming MIDI reaches the editor ring during a
 * block, and that once given a sample rate, reset and activated, every output sample of a block
 * comes from the engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "plugin/quillorn.h"

namespace {

std::unique_ptr<ikit::IKitAPP> MakeQuillorn()
{
    return std::unique_ptr<ikit::IKitAPP>(ikit::CreatePluginInstance(nullptr));
}

TEST(QuillornAppTest, IdentifiesItsHostAndVersion)
{
    std::unique_ptr<ikit::IKitAPP> plugin = MakeQuillorn();
    // The factory returns the base interface; the cast proves the instance is a Quillorn.
    ASSERT_NE(dynamic_cast<Quillorn*>(plugin.get()), nullptr);
    plugin->SetHost("standalone", plugin->PluginVersion(false));
    EXPECT_EQ(plugin->HostId(), 24);
    EXPECT_EQ(plugin->PluginVersion(false), 0x101);
    EXPECT_EQ(plugin->PluginVersion(true), 101);
    EXPECT_EQ(plugin->LatencySamples(), 61);
}

TEST(QuillornAppTest, NoMidiLeavesButIncomingMidiReachesTheEditor)
{
    std::unique_ptr<ikit::IKitAPP> plugin = MakeQuillorn();
    const uint8_t sysEx[3] = {0xF0, 0x7D, 0xF7};
    EXPECT_FALSE(plugin->SendMidiMessage({0, 0x90, 60, 100}));
    EXPECT_FALSE(plugin->SendSysExMessage({0, 3, sysEx}));
    plugin->SendSysExFromUI({0, 3, sysEx});  // sent at once, and nowhere to go

    plugin->MidiInputRing().Push({0, 0x90, 60, 100});
    std::vector<double> left(512), right(512);
    double* channels[2] = {left.data(), right.data()};
    // The same two buffers serve as input and output, and the plug-in was never activated, yet the
    // queued message must still be forwarded to the editor ring.
    plugin->RunAudioBlock(channels, channels, 512);
    ikit::MidiMessage message;
    ASSERT_TRUE(plugin->MidiToUIRing().Pop(message));
    EXPECT_EQ(message.data1, 60);
}

TEST(QuillornAppTest, RunsBlocksOnTheEngineOnceActive)
{
    std::unique_ptr<ikit::IKitAPP> plugin = MakeQuillorn();
    plugin->SetSampleRate(48000.0);
    plugin->OnReset();
    plugin->OnActivate(true);
    // Outputs start at 9.0, outside the bound checked below, so any sample the block leaves
    // unwritten fails the test.
    std::vector<double> inLeft(512, 0.0), inRight(512, 0.0), outLeft(512, 9.0), outRight(512, 9.0);
    inLeft[0] = inRight[0] = 1.0;
    double* inputs[2] = {inLeft.data(), inRight.data()};
    double* outputs[2] = {outLeft.data(), outRight.data()};
    plugin->RunAudioBlock(inputs, outputs, 512);
    // Every output sample comes from the engine, and the impulse comes through.
    double energy = 0.0;
    for (const std::vector<double>* out : {&outLeft, &outRight}) {
        for (const double sample : *out) {
            ASSERT_TRUE(std::isfinite(sample));
            ASSERT_LT(std::fabs(sample), 2.0);
            energy += sample * sample;
        }
    }
    EXPECT_GT(energy, 0.0);
}

}  // namespace

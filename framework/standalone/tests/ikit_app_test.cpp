/*
 * Tests IKitAPP through the pass-through plug-in, built with no host. Running one block delivers
 * MIDI and SysEx queued beforehand both to the plug-in and to the rings read by the editor, and
 * copies input samples to output. Further tests cover sending MIDI with no output, a refused view
 * resize and the two forms of the version number.
 */
#include <gtest/gtest.h>

#include <vector>

#include "pass_through_plugin.h"

namespace ikit {
namespace {

constexpr int kFrames = IKitAPP::kBlockSize;

struct StereoBuffers {
    // channels is declared after left and right, so it is initialised from vectors that already
    // exist.
    std::vector<double> left = std::vector<double>(kFrames), right = std::vector<double>(kFrames);
    double* channels[2] = {left.data(), right.data()};
};

TEST(IKitAPPTest, MessagesQueuedBeforeABlockReachThePluginAndTheEditorUpToTheRingSize)
{
    PassThroughPlugin plugin(nullptr);
    // Of these 40 messages, only the first 32 are expected to arrive, in order.
    for (int i = 0; i < 40; ++i)
        plugin.MidiInputRing().Push({0, 0x90, static_cast<uint8_t>(i), 100});
    // Of these six records, only the four with sizes 4 to 7 are expected to arrive.
    for (int i = 0; i < 6; ++i) {
        SysExRecord record;
        record.size = 4 + i;
        plugin.SysExInputRing().Push(record);
    }
    StereoBuffers in, out;
    plugin.RunAudioBlock(in.channels, out.channels, kFrames);

    ASSERT_EQ(plugin.midi.size(), 32u);
    std::vector<int> toEditor;
    MidiMessage message;
    while (plugin.MidiToUIRing().Pop(message))
        toEditor.push_back(message.data1);
    ASSERT_EQ(toEditor.size(), 32u);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(plugin.midi[static_cast<size_t>(i)].data1, i);
        EXPECT_EQ(toEditor[static_cast<size_t>(i)], i);
    }
    EXPECT_EQ(plugin.sysExSizes, (std::vector<int>{4, 5, 6, 7}));
    std::vector<int> sysExToEditor;
    SysExRecord record;
    while (plugin.SysExToUIRing().Pop(record))
        sysExToEditor.push_back(record.size);
    EXPECT_EQ(sysExToEditor, (std::vector<int>{4, 5, 6, 7}));
}

TEST(IKitAPPTest, MidiFromTheEditorReachesThePluginButNotTheEditorAgain)
{
    PassThroughPlugin plugin(nullptr);
    plugin.SendMidiFromUI({0, 0xB0, 7, 64});
    StereoBuffers in, out;
    plugin.RunAudioBlock(in.channels, out.channels, kFrames);
    ASSERT_EQ(plugin.midi.size(), 1u);
    EXPECT_EQ(plugin.midi[0].data1, 7);
    // A message from the editor is not sent back to it.
    EXPECT_EQ(plugin.MidiToUIRing().Count(), 0);
}

TEST(IKitAPPTest, ABlockCopiesTheHosts64BitInputToItsOutput)
{
    PassThroughPlugin plugin(nullptr);
    StereoBuffers in, out;
    for (int i = 0; i < kFrames; ++i) {
        // The values are exact in 32-bit floats, so exact equality holds even if samples pass
        // through floats.
        in.left[static_cast<size_t>(i)] = (i - 256) / 512.0;  // exact in 32 bits too
        in.right[static_cast<size_t>(i)] = -i / 1024.0;
        out.left[static_cast<size_t>(i)] = out.right[static_cast<size_t>(i)] = 7.0;
    }
    plugin.RunAudioBlock(in.channels, out.channels, kFrames);
    EXPECT_EQ(out.left, in.left);
    EXPECT_EQ(out.right, in.right);

    // Without inputs the plug-in reads silence; without outputs nothing is written.
    plugin.RunAudioBlock(nullptr, out.channels, kFrames);
    EXPECT_EQ(out.left, std::vector<double>(kFrames, 0.0));
    EXPECT_EQ(out.right, std::vector<double>(kFrames, 0.0));
    plugin.RunAudioBlock(in.channels, nullptr, kFrames);
    plugin.RunAudioBlock(nullptr, nullptr, kFrames);
}

TEST(IKitAPPTest, NothingIsSentWithoutAMidiOutput)
{
    const uint8_t bytes[3] = {0xF0, 0x01, 0xF7};
    struct Case {
        bool midiOut;
        SysExMessage sysEx;
    };
    const Case cases[] = {
        {false, {0, 3, bytes}},  // MIDI out switched off
        {true, {0, 3, bytes}},   // switched on, but the host has no RtMidiOut
        {true, {0, 0, bytes}},   // nothing to send
    };
    for (const Case& c : cases) {
        // The second argument switches MIDI out on; with no host there is no RtMidiOut to send
        // through.
        PassThroughPlugin plugin(nullptr, c.midiOut);
        EXPECT_FALSE(plugin.SendMidiMessage({0, 0xC0, 5, 0}));
        EXPECT_FALSE(plugin.SendSysExMessage(c.sysEx));
    }
}

TEST(IKitAPPTest, HostViewResizeIsRecordedAndRefused)
{
    PassThroughPlugin plugin(nullptr);
    // The resize is refused, but the requested size is still stored as the editor size.
    EXPECT_FALSE(plugin.ResizeHostView(900, 600));
    EXPECT_EQ(plugin.EditorWidth(), 900);
    EXPECT_EQ(plugin.EditorHeight(), 600);
}

TEST(IKitAPPTest, VersionPackedAndDecimal)
{
    PassThroughPlugin plugin(nullptr);
    // Each byte of 0x010203 becomes two decimal digits: 01, 02 and 03 make 10203.
    EXPECT_EQ(plugin.PluginVersion(false), 0x010203);
    EXPECT_EQ(plugin.PluginVersion(true), 10203);
}

}  // namespace
}  // namespace ikit

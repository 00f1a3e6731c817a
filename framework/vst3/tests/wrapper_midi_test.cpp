// MIDI through the wrapper for plug-ins that take and make it: host events
// in, controller parameters, the editor's messages, and the sorted output
// queue that never grows on the audio thread.
#include <gtest/gtest.h>

#include <vector>

#include "ikit_vst3_midi_events.h"
#include "testing/event_list.h"
#include "testing/parameter_changes.h"
#include "wrapper_test_plugin.h"

namespace ikit::testing {
namespace {

using vst3::kResultOk;
using vst3::testing::EventList;
using vst3::testing::ParameterChanges;

// Each test gets a fresh plug-in with MIDI in and out, plus two event lists wired into one
// ProcessData. The member initializers run before SetUp, so the plug-in already exists when
// setupProcessing is called.
class WrapperMidi : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The setup allows blocks of up to 512 frames, but each Process call sends 64. The queue
        // test below shows this setup holding 512 outgoing messages.
        vst3::ProcessSetup setup{vst3::kRealtime, vst3::kSample32, 512, 48000.0};
        ASSERT_EQ(plugin->setupProcessing(setup), kResultOk);
        data.symbolicSampleSize = vst3::kSample32;
        data.numSamples = 64;
        // ProcessData holds raw pointers; the fixture's Refs keep both lists alive for the whole
        // test.
        data.inputEvents = in.get();
        data.outputEvents = out.get();
    }

    // With no argument, the block carries no automation, because a null inputParameterChanges
    // means no queues.
    void Process(ParameterChanges* changes = nullptr)
    {
        data.inputParameterChanges = changes;
        ASSERT_EQ(plugin->process(data), kResultOk);
    }

    static TestPluginOptions MidiOptions()
    {
        TestPluginOptions options;
        options.midiIn = options.midiOut = true;
        return options;
    }

    vst3::Ref<WrapperTestPlugin> plugin = MakeInitializedPlugin(MidiOptions());
    vst3::Ref<EventList> in = vst3::Ref<EventList>::adopt(new EventList());
    vst3::Ref<EventList> out = vst3::Ref<EventList>::adopt(new EventList());
    vst3::ProcessData data{};
};

TEST_F(WrapperMidi, HostNotesReachThePluginAndTheEditor)
{
    vst3::Event note{};
    note.type = vst3::Event::kNoteOnEvent;
    note.sampleOffset = 12;
    // The fields are channel 2, pitch 60, tuning 0 and velocity 0.5. The status becomes 0x90 | 2 =
    // 0x92, and data2 becomes 63, since 0.5 × 127 = 63.5 is expected to come out as 63.
    note.noteOn = {2, 60, 0.0f, 0.5f, 0, 0};
    in->addEvent(note);
    vst3::Event off{};
    off.type = vst3::Event::kNoteOffEvent;
    off.sampleOffset = 20;
    off.noteOff = {2, 60, 1.0f, 0, 0.0f};
    in->addEvent(off);
    vst3::Event chord{};
    chord.type = vst3::Event::kChordEvent;
    // A chord event has no MIDI form. It yields no message, so the plug-in receives three
    // messages: the two notes and the editor's.
    in->addEvent(chord);
    // The editor's message is queued with offset 3, earlier than both host notes, yet the test
    // expects it last: editor messages follow the host's events rather than being merged by
    // offset.
    plugin->QueueMidiFromUI({3, 0xB1, 1, 2});

    Process();
    ASSERT_EQ(plugin->midiIn.size(), 3u);
    const MidiMessage& on = plugin->midiIn[0];
    EXPECT_EQ(on.offset, 12);
    EXPECT_EQ(on.status, 0x92);
    EXPECT_EQ(on.data1, 60);
    EXPECT_EQ(on.data2, 63);
    EXPECT_EQ(plugin->midiIn[1].status, 0x82);
    EXPECT_EQ(plugin->midiIn[1].data2, 0);
    EXPECT_EQ(plugin->midiIn[2].status, 0xB1);  // the editor's message comes last
    // Two messages reach the editor's ring, one fewer than the plug-in received.
    EXPECT_EQ(plugin->MidiToUIRing().Count(), 2);
}

TEST_F(WrapperMidi, ControllerParametersBecomeMessages)
{
    auto changes = vst3::Ref<ParameterChanges>::adopt(new ParameterChanges());
    // Controller parameter ids are kMidiCCParamBase plus the controller number. Here a normalized
    // 1.0 on controller 7 becomes 0xB0 7 127 on channel 0, at the point's sample offset 3.
    changes->add(kMidiCCParamBase + 7, 3, 1.0);
    // Pitch bend at 0.5 is the centre of the 14-bit range. It arrives as LSB 0 in data1 and MSB
    // 0x40 in data2.
    changes->add(kMidiCCParamBase + kMidiCCPitchBend, 5, 0.5);
    changes->add(kMidiCCParamBase + kMidiCCAftertouch, 6, 0.0);
    Process(changes.get());
    ASSERT_EQ(plugin->midiIn.size(), 3u);
    EXPECT_EQ(plugin->midiIn[0].offset, 3);
    EXPECT_EQ(plugin->midiIn[0].status, 0xB0);
    EXPECT_EQ(plugin->midiIn[0].data1, 7);
    EXPECT_EQ(plugin->midiIn[0].data2, 127);
    EXPECT_EQ(plugin->midiIn[1].status, 0xE0);
    EXPECT_EQ(plugin->midiIn[1].data1, 0);
    EXPECT_EQ(plugin->midiIn[1].data2, 0x40);
    EXPECT_EQ(plugin->midiIn[2].status, 0xD0);
}

TEST_F(WrapperMidi, OutputLeavesSortedByOffsetAndLaterMessagesWait)
{
    // Offsets 10, 5, 70 and 5 go in. The block is 64 frames, so offset 70 does not fit and must
    // wait for a later block.
    plugin->SendMidiMessage({10, 0x90, 1, 127});
    plugin->SendMidiMessage({5, 0x90, 2, 127});
    plugin->SendMidiMessage({70, 0x80, 4, 127});
    plugin->SendMidiMessage({5, 0x90, 3, 127});
    Process();
    const auto& events = out->events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].sampleOffset, 5);
    EXPECT_EQ(events[0].noteOn.pitch, 2);
    // The two messages at offset 5 leave in the order they were sent (pitch 2, then 3), so sorting
    // keeps equal offsets stable.
    EXPECT_EQ(events[1].noteOn.pitch, 3);
    EXPECT_EQ(events[2].sampleOffset, 10);
    EXPECT_EQ(events[0].type, vst3::Event::kNoteOnEvent);
    // A MIDI velocity of 127 is expected to reach the host as 1.0.
    EXPECT_FLOAT_EQ(events[0].noteOn.velocity, 1.0f);

    out->clear();
    Process();
    ASSERT_EQ(out->events().size(), 1u);
    // The held note-off arrives in the next block at 70 − 64 = 6.
    EXPECT_EQ(out->events()[0].sampleOffset, 6);
    EXPECT_EQ(out->events()[0].type, vst3::Event::kNoteOffEvent);
    EXPECT_EQ(out->events()[0].noteOff.pitch, 4);
    EXPECT_FLOAT_EQ(out->events()[0].noteOff.velocity, 1.0f);
}

TEST_F(WrapperMidi, AFullQueueDropsInsteadOfGrowing)
{
    // 512 messages fit. The 513th is refused with false and the count stays at 512, rather than
    // the queue reallocating.
    for (int i = 0; i < 512; ++i)
        ASSERT_TRUE(plugin->SendMidiMessage({i, 0xB0, 1, 1}));
    EXPECT_FALSE(plugin->SendMidiMessage({0, 0xB0, 1, 1}));
    EXPECT_EQ(plugin->QueuedMidiOutCount(), 512);

    // A larger block size makes room, on the main thread.
    vst3::ProcessSetup setup{vst3::kRealtime, vst3::kSample32, 1000, 48000.0};
    ASSERT_EQ(plugin->setupProcessing(setup), kResultOk);
    EXPECT_TRUE(plugin->SendMidiMessage({0, 0xB0, 1, 1}));
}

TEST_F(WrapperMidi, EditorSysExLeavesOnePerBlock)
{
    const uint8_t first[] = {0xF0, 0x7D, 0x01, 0xF7};
    const uint8_t second[] = {0xF0, 0x7D, 0x02, 0xF7};
    // Each SysEx is four bytes, F0 … F7, and byte 2 tells them apart. Only the first leaves in
    // this block; the second waits for the next.
    plugin->QueueSysExFromUI({1, 4, first});
    plugin->QueueSysExFromUI({2, 4, second});
    Process();
    ASSERT_EQ(out->events().size(), 1u);
    const vst3::Event& event = out->events()[0];
    EXPECT_EQ(event.type, vst3::Event::kDataEvent);
    ASSERT_EQ(event.data.size, 4u);
    EXPECT_EQ(event.data.bytes[2], 0x01);
    out->clear();
    Process();
    ASSERT_EQ(out->events().size(), 1u);
    EXPECT_EQ(out->events()[0].data.bytes[2], 0x02);
}

TEST(WrapperMidiEvents, OutgoingStatusesBecomeTheHostsEvents)
{
    // The table lists each outgoing channel status (0xA3 to 0xE3, channel nibble 3) with the
    // legacy CC-out event expected for it. For poly pressure, value is the note and value2 the
    // pressure. Pitch bend passes LSB 0x11 in value and MSB 0x40 in value2.
    const struct {
        MidiMessage message;
        int type;
        int controller, value, value2;
    } cases[] = {
        {{0, 0xA3, 60, 100}, vst3::Event::kLegacyMIDICCOutEvent, vst3::kCtrlPolyPressure, 60, 100},
        {{0, 0xB3, 7, 99}, vst3::Event::kLegacyMIDICCOutEvent, 7, 99, 0},
        {{0, 0xC3, 12, 0}, vst3::Event::kLegacyMIDICCOutEvent, vst3::kCtrlProgramChange, 12, 0},
        {{0, 0xD3, 50, 0}, vst3::Event::kLegacyMIDICCOutEvent, vst3::kAfterTouch, 50, 0},
        {{0, 0xE3, 0x11, 0x40}, vst3::Event::kLegacyMIDICCOutEvent, vst3::kPitchBend, 0x11, 0x40},
    };
    for (const auto& c : cases) {
        vst3::Event event{};
        ASSERT_TRUE(EventFromMidiMessage(c.message, event)) << int(c.message.status);
        EXPECT_EQ(event.type, c.type);
        EXPECT_EQ(event.midiCCOut.channel, 3);
        EXPECT_EQ(event.midiCCOut.controlNumber, c.controller);
        EXPECT_EQ(event.midiCCOut.value, c.value);
        EXPECT_EQ(event.midiCCOut.value2, c.value2);
    }
    vst3::Event event{};
    // 0xF8 has no entry in this mapping, so EventFromMidiMessage reports false.
    EXPECT_FALSE(EventFromMidiMessage({0, 0xF8, 0, 0}, event));
}

}  // namespace
}  // namespace ikit::testing

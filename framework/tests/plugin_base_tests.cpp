/*
 * Tests IKitProcessor's parameter, preset and chunk helpers through a small Plugin with two
 * parameters and a log of its callbacks. ValuesChunk builds raw parameter blocks that are fed to
 * UnserializeParams. The tests treat its result as the read position after the block, or -1 when
 * the block is refused. Preset tests combine StorePresetFromChunk with RecallPresetSlot and check
 * slot names, the current index and the order of callbacks. Every test builds fresh plugins, so no
 * state carries between tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "framework/chunk_io.h"
#include "framework/plugin_base.h"

namespace ikit {
namespace {

// Gain is continuous from -10 to 10, and Mode is a choice the tests set between 0 and 3. The UI
// begin and end hooks do nothing. The three notification hooks append to log in call order, so
// tests can check which callbacks fired and in what sequence.
class Plugin : public IPluginBase {
public:
    explicit Plugin(int presets = 3) : IPluginBase(2, presets)
    {
        GetParam(0)->DefineContinuous("Gain", 0.0, -10.0, 10.0, 0.01);
        GetParam(1)->DefineChoice("Mode", 0, 4);
    }
    void BeginParamChangeFromUI(int) override {}
    void EndParamChangeFromUI(int) override {}
    void OnParamValueChanged(int index) override { log.push_back("changed " + std::to_string(index)); }
    void OnPresetRecalled() override { log.push_back("recalled"); }
    void OnStateRestored() override { log.push_back("restored"); }
    // While failWrites is set, every state capture fails before the base runs. Tests use this to
    // show that a failed capture leaves a slot unnamed and fires no callbacks.
    bool SerializeState(StateChunk& chunk) const override
    {
        return !failWrites && IPluginBase::SerializeState(chunk);
    }

    // Writes the values straight into the parameters, which fires no change callback. This is why
    // the log is still empty after Set in the refusal test.
    void Set(double gain, double mode)
    {
        GetParam(0)->SetValue(gain);
        GetParam(1)->SetValue(mode);
    }
    double Gain() const { return GetParam(0)->Value(); }
    double Mode() const { return GetParam(1)->Value(); }

    std::vector<std::string> log;
    bool failWrites = false;
};

// Each value becomes 8 little-endian bytes, so n values give 8n bytes. For example, {4.0, 1.0}
// gives 16 bytes, which is exactly one block for this two-parameter plugin.
StateChunk ValuesChunk(std::vector<double> values)
{
    StateChunk chunk;
    for (double v : values)
        PutDoubleLE(chunk, v);
    return chunk;
}

TEST(ParamSerialization, WritesOneLittleEndianDoublePerParameter)
{
    Plugin plugin;
    plugin.Set(1.0, 2.0);
    StateChunk chunk;
    ASSERT_TRUE(plugin.SerializeParams(chunk));
    const std::vector<uint8_t> bytes(chunk.Data(), chunk.Data() + chunk.Size());
    // Parameter 0 comes first, and each double takes 8 bytes, so two parameters give 16 bytes.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0x40}));

    plugin.GetParam(0)->SetValue(-0.5);
    StateChunk second;
    ASSERT_TRUE(plugin.SerializeParams(second));
    // In little-endian order these last two bytes of the first value are its most significant
    // ones, so they must change when the gain changes sign.
    EXPECT_EQ(second.Data()[6], 0xE0);
    EXPECT_EQ(second.Data()[7], 0xBF);
}

TEST(ParamSerialization, RoundTripsAndReadsFromAPosition)
{
    Plugin source, target;
    source.Set(-3.25, 3.0);
    StateChunk chunk;
    PutInt32LE(chunk, 1234);  // a header the caller skips
    ASSERT_TRUE(source.SerializeParams(chunk));
    // Reading starts at 4, past the header, and 4 + 16 bytes gives the returned 20. Each restored
    // parameter fires one change callback, in index order.
    EXPECT_EQ(target.UnserializeParams(chunk, 4), 20);
    EXPECT_EQ(target.Gain(), -3.25);
    EXPECT_EQ(target.Mode(), 3.0);
    EXPECT_EQ(target.log, (std::vector<std::string>{"changed 0", "changed 1"}));
}

TEST(ParamSerialization, ClampsAndSnapsWhatItReads)
{
    Plugin plugin;
    // 25 lies above Gain's maximum and is clamped to 10, while Mode's 1.5 is snapped. The result
    // 16 is the position just past the block.
    EXPECT_EQ(plugin.UnserializeParams(ValuesChunk({25.0, 1.5}), 0), 16);
    EXPECT_EQ(plugin.Gain(), 10.0);
    EXPECT_EQ(plugin.Mode(), 2.0);  // halves round away from zero
}

TEST(ParamSerialization, RefusesShortOrCorruptBlocksAndChangesNothing)
{
    // One double plus four bytes makes 12 bytes, which is short of the 16 that two parameters
    // need.
    const StateChunk twelve = [] {
        StateChunk c = ValuesChunk({4.0});
        PutInt32LE(c, 0);
        return c;
    }();
    const StateChunk nan = ValuesChunk({4.0, std::numeric_limits<double>::quiet_NaN()});
    const StateChunk inf = ValuesChunk({std::numeric_limits<double>::infinity(), 1.0});
    const StateChunk good = ValuesChunk({4.0, 1.0});
    struct Case {
        const char* what;
        const StateChunk* chunk;
        int pos;
    };
    // Every case must return -1 and change nothing, so the whole block is checked before any
    // parameter is written. Position 8 in a 16-byte chunk leaves room for only one value.
    const Case cases[] = {
        {"12 bytes", &twelve, 0}, {"NaN", &nan, 0}, {"infinity", &inf, 0},
        {"past the end", &good, 8}, {"negative position", &good, -1}, {"empty", nullptr, 0},
    };
    // The case with a null pointer reads this zero-length chunk.
    const StateChunk empty;
    for (const Case& c : cases) {
        Plugin plugin;
        plugin.Set(-1.0, 3.0);
        EXPECT_EQ(plugin.UnserializeParams(c.chunk ? *c.chunk : empty, c.pos), -1) << c.what;
        EXPECT_EQ(plugin.Gain(), -1.0) << c.what;
        EXPECT_EQ(plugin.Mode(), 3.0) << c.what;
        EXPECT_TRUE(plugin.log.empty()) << c.what;
    }
}

TEST(PresetSlots, StoreInOrderAndKeepTheirNames)
{
    // With two slots, indexes 2 and -1 are out of range and give an empty name, while an unused
    // slot reads "empty".
    Plugin plugin(2);
    EXPECT_STREQ(plugin.PresetNameAt(0), "empty");
    EXPECT_STREQ(plugin.PresetNameAt(2), "");
    EXPECT_STREQ(plugin.PresetNameAt(-1), "");

    // Stores fill the slots in order from 0, so the first two stores take both slots. The
    // 300-character name is cut to 255 characters.
    plugin.StorePresetFromChunk("Slow Sweep", ValuesChunk({1.0, 1.0}));
    plugin.StorePresetFromChunk(std::string(300, 'x').c_str(), ValuesChunk({2.0, 2.0}));
    plugin.StorePresetFromChunk("Too Many", ValuesChunk({3.0, 3.0}));
    EXPECT_STREQ(plugin.PresetNameAt(0), "Slow Sweep");
    EXPECT_EQ(std::string(plugin.PresetNameAt(1)), std::string(255, 'x'));

    ASSERT_TRUE(plugin.RecallPresetSlot(1));
    EXPECT_EQ(plugin.Gain(), 2.0);
    EXPECT_EQ(plugin.CurrentPresetIndex(), 1);
    // A recall logs one change per parameter, then the recall, then the restore.
    EXPECT_EQ(plugin.log, (std::vector<std::string>{"changed 0", "changed 1", "recalled", "restored"}));
    ASSERT_TRUE(plugin.RecallPresetSlot(0));
    EXPECT_EQ(plugin.Mode(), 1.0);
}

TEST(PresetSlots, RecallingAnEmptySlotCapturesTheCurrentState)
{
    // Recalling an empty slot stores the current values there under the next numbered name. The
    // number counts captures, not slots: slot 2 becomes user preset 1, slot 0 becomes 2 and slot 3
    // becomes 3.
    Plugin plugin(4);
    plugin.Set(7.0, 2.0);
    ASSERT_TRUE(plugin.RecallPresetSlot(2));
    EXPECT_STREQ(plugin.PresetNameAt(2), "user preset 1");
    ASSERT_TRUE(plugin.RecallPresetSlot(0));
    EXPECT_STREQ(plugin.PresetNameAt(0), "user preset 2");
    ASSERT_TRUE(plugin.RecallPresetSlot(3));
    EXPECT_STREQ(plugin.PresetNameAt(3), "user preset 3");

    plugin.Set(-7.0, 0.0);
    ASSERT_TRUE(plugin.RecallPresetSlot(2));  // now stored: recalls the capture
    EXPECT_EQ(plugin.Gain(), 7.0);
    EXPECT_EQ(plugin.Mode(), 2.0);
}

TEST(PresetSlots, FailedRecallsChangeNothing)
{
    Plugin plugin(3);
    plugin.StorePresetFromChunk("Broken", ValuesChunk({5.0}));  // too short for two parameters
    plugin.Set(1.0, 1.0);
    // Slot 2 is empty, so this captures the current state and becomes current. The failed recalls
    // below are checked against index 2.
    ASSERT_TRUE(plugin.RecallPresetSlot(2));
    plugin.log.clear();

    // Slot 0 holds the short block and is refused, while 3 and -1 are out of range.
    EXPECT_FALSE(plugin.RecallPresetSlot(0));
    EXPECT_FALSE(plugin.RecallPresetSlot(3));
    EXPECT_FALSE(plugin.RecallPresetSlot(-1));
    plugin.failWrites = true;
    // The capture fails, so slot 1 stays empty and no number is used up: the retry below is still
    // named user preset 2.
    EXPECT_FALSE(plugin.RecallPresetSlot(1));
    EXPECT_STREQ(plugin.PresetNameAt(1), "empty");  // still empty, not named
    EXPECT_EQ(plugin.CurrentPresetIndex(), 2);
    EXPECT_EQ(plugin.Gain(), 1.0);
    EXPECT_TRUE(plugin.log.empty());

    plugin.failWrites = false;
    ASSERT_TRUE(plugin.RecallPresetSlot(1));
    EXPECT_STREQ(plugin.PresetNameAt(1), "user preset 2");
}

TEST(PluginBase, AppendsChunksAndCollectsGroups)
{
    StateChunk target = ValuesChunk({1.0});
    // The result is the new size, 8 + 16 = 24. Appending an empty chunk leaves it at 24.
    EXPECT_EQ(IPluginBase::AppendChunk(target, ValuesChunk({2.0, 3.0})), 24);
    EXPECT_EQ(IPluginBase::AppendChunk(target, StateChunk()), 24);

    StateChunk doubled;  // appending a chunk to itself grows it past its first block
    for (int i = 0; i < 3000; ++i)
        PutInt32LE(doubled, i);
    // 3000 int32 values make 12000 bytes, so the result must hold those same bytes twice, which
    // the loop checks value by value.
    ASSERT_EQ(IPluginBase::AppendChunk(doubled, doubled), 24000);
    for (int i = 0; i < 6000; ++i) {
        int32_t value = -1;
        GetInt32LE(doubled, 4 * i, value);
        ASSERT_EQ(value, i % 3000) << i;
    }

    Plugin plugin;
    // Groups get ids from 1 in order of first use. A repeated name returns its existing id, and an
    // empty name gives 0 without adding a group, so the count stays 2.
    EXPECT_EQ(plugin.AddParamGroup("Motion"), 1);
    EXPECT_EQ(plugin.AddParamGroup("Tone"), 2);
    EXPECT_EQ(plugin.AddParamGroup("Motion"), 1);
    EXPECT_EQ(plugin.AddParamGroup(""), 0);
    EXPECT_EQ(plugin.ParamGroupCount(), 2);
}

}  // namespace
}  // namespace ikit

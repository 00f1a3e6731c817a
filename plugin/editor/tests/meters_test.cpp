/*
 * Tests the level meters against a fake plug-in whose meter readings the test sets, drawing only
 * the meters and reading back their bars and readouts. It covers the output bar and its dB readout
 * across normal, silent and non-finite levels, and the duck bar's limit to one whole bar. It also
 * checks that NeedsRedraw reports a change only when a shown level differs.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "graphics/tests/recording_delegate.h"
#include "plugin/editor/editor_style.h"
#include "plugin/editor/meters.h"
#include "plugin/editor/tests/editor_test_gfx.h"
#include "plugin/editor/tests/fake_editor_plugin.h"

using namespace ikit::igfx;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr IColour kOver{255, 231, 117, 101};

struct MeterFixture {
    ikit::igfx::testing::RecordingDelegate delegate{kNumParams};
    EditorTestGfx gfx{&delegate};
    FakeEditorPlugin plugin;
    Meters* meters = nullptr;

    // The meters take the rect the layout gives them and poll the fake plug-in for their readings.
    MeterFixture() { gfx.AddControl(meters = new Meters({36, 254, 294, 318}, &plugin)); }

    void Show(const EngineMeters& m)
    {
        plugin.meters = m;
        meters->NeedsRedraw();
        gfx.DrawOnly(*meters);
    }

    const DrawOp* TextAt(const IRect& rect) const
    {
        for (const DrawOp& op : gfx.ops)
            if (op.op == "Text" && op.rect == rect)
                return &op;
        return nullptr;
    }

    // The fills inside a track's rect that are not the track itself.
    std::vector<DrawOp> Bars(float top) const
    {
        std::vector<DrawOp> bars;
        for (const DrawOp& op : gfx.OpsNamed("FillRoundRect"))
            if (op.rect.top == top && op.colour != IColour(255, 18, 26, 29))
                bars.push_back(op);
        return bars;
    }
};

}  // namespace

TEST(Meters, OutputLevelsShowAsBarsAndReadouts)
{
    struct LevelCase {
        float level;
        float barRight;  // 0: no bar
        IColour barColour;
        const char* readout;
        IColour readoutColour;
    };
    // The output track runs from 214 to 290, 76 wide over 60 dB: 0.5 is -6.02 dB, so the bar ends
    // at 290 - 76 * 6.0206 / 60, about 282.37. At 0 dB and above, the bar fills to 290 in kOver
    // and the readout turns amber. 4e-5 still reads -88.0 dB with no bar, while 2e-5, zero,
    // negatives, NaN and both infinities read -inf.
    const LevelCase cases[] = {
        {1.0f, 290, kOver, "0.0 dB", kAmberColour},
        {2.0f, 290, kOver, "6.0 dB", kAmberColour},
        {0.5f, 290 - 76 * 6.0206f / 60, kTealColour, "-6.0 dB", kMutedColour},
        {0.001f, 0, {}, "-60.0 dB", kMutedColour},
        {4e-5f, 0, {}, "-88.0 dB", kMutedColour},
        {2e-5f, 0, {}, "-inf", kMutedColour},
        {0.0f, 0, {}, "-inf", kMutedColour},
        {-0.5f, 0, {}, "-inf", kMutedColour},
        {kNaN, 0, {}, "-inf", kMutedColour},
        {kInf, 0, {}, "-inf", kMutedColour},
        {-kInf, 0, {}, "-inf", kMutedColour},
    };
    for (const LevelCase& c : cases) {
        MeterFixture f;
        // The level goes in the third field, the one this test reads as output.
        f.Show({0.0f, 0.0f, c.level, 0.0f});
        const std::vector<DrawOp> bars = f.Bars(276);
        if (c.barRight == 0) {
            EXPECT_TRUE(bars.empty()) << c.level;
        } else {
            ASSERT_EQ(bars.size(), 1u) << c.level;
            EXPECT_EQ(bars[0].rect.left, 214) << c.level;
            EXPECT_NEAR(bars[0].rect.right, c.barRight, 0.01) << c.level;
            EXPECT_EQ(bars[0].colour, c.barColour) << c.level;
        }
        const DrawOp* readout = f.TextAt(IRect(214, 284, 290, 301));
        ASSERT_NE(readout, nullptr) << c.level;
        EXPECT_EQ(readout->text, c.readout) << c.level;
        EXPECT_EQ(readout->colour, c.readoutColour) << c.level;
    }
}

TEST(Meters, DuckAmountIsLimitedToTheWholeBar)
{
    struct DuckCase {
        float amount;
        float barRight;  // 0: no bar
        const char* readout;
    };
    // The duck bar starts at 87 and is 155 wide, so 0.25 ends at 87 + 38.75 = 125.75. Any amount
    // from 1 up fills to 242, and NaN shows as 0% with no bar.
    const DuckCase cases[] = {
        {1.5f, 242, "100%"}, {1.0f, 242, "100%"}, {0.25f, 87 + 155 * 0.25f, "25%"}, {0.0f, 0, "0%"}, {kNaN, 0, "0%"},
    };
    for (const DuckCase& c : cases) {
        MeterFixture f;
        f.Show({0.0f, 0.0f, 0.0f, c.amount});
        const std::vector<DrawOp> bars = f.Bars(306);
        if (c.barRight == 0) {
            EXPECT_TRUE(bars.empty()) << c.amount;
        } else {
            ASSERT_EQ(bars.size(), 1u) << c.amount;
            EXPECT_EQ(bars[0].rect, IRect(87, 306, c.barRight, 310)) << c.amount;
        }
        ASSERT_NE(f.gfx.FindText(c.readout), nullptr) << c.amount;
        EXPECT_EQ(f.gfx.FindText(c.readout)->align, kAlignRight);
    }
}

TEST(Meters, RedrawOnlyWhenALevelChanges)
{
    MeterFixture f;
    // Clearing first makes the first poll compare against the silent state the meters start with.
    f.meters->ClearDirty();
    EXPECT_FALSE(f.meters->NeedsRedraw()) << "silence as at creation";

    struct PollCase {
        EngineMeters meters;
        bool dirty;
    };
    // Each poll is compared with the poll before it, not with the creation state.
    const PollCase polls[] = {
        {{0.5f, 0.25f, 0.125f, 0.1f}, true},
        {{0.5f, 0.25f, 0.125f, 0.1f}, false},
        {{0.5f, 0.25f, 0.1250001f, 0.1f}, true},  // compared exactly
        {{0.5f, 0.25f, 0.1250001f, 2.0f}, true},
        {{0.5f, 0.25f, 0.1250001f, 3.0f}, false},  // both limited to a whole duck bar
        {{kNaN, 0.25f, 0.1250001f, 1.0f}, true},
        {{-1.0f, 0.25f, 0.1250001f, 1.0f}, false},  // NaN and -1 both show as silence
    };
    for (const PollCase& p : polls) {
        f.plugin.meters = p.meters;
        EXPECT_EQ(f.meters->NeedsRedraw(), p.dirty) << p.meters.inputPeak << " " << p.meters.outputPeak << " "
                                                    << p.meters.duckAmount;
        f.meters->ClearDirty();
    }
}

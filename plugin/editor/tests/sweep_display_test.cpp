/*
 * Checks how SweepDisplay maps frequencies to x, which stage centres it draws as dots, what texts
 * it writes and when it asks to redraw. The tests use a FakeEditorPlugin whose sweep snapshot and
 * parameter values they set directly. Show stores a snapshot, polls through NeedsRedraw and draws
 * only the display. Dots and gfx.Texts then read the recorded operations, with left centres found
 * by the teal colour and right centres by violet.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "graphics/tests/recording_delegate.h"
#include "plugin/editor/editor_style.h"
#include "plugin/editor/sweep_display.h"
#include "plugin/editor/tests/editor_test_gfx.h"
#include "plugin/editor/tests/fake_editor_plugin.h"

using namespace ikit::igfx;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// The footer expected whenever no centres count, whether the count is zero or negative.
constexpr char kWaiting[] = "ACTUAL CENTRES APPEAR WHEN THE AUDIO ENGINE PROCESSES";

struct Sweep {
    ikit::igfx::testing::RecordingDelegate delegate{kNumParams};
    EditorTestGfx gfx{&delegate};
    FakeEditorPlugin plugin;
    SweepDisplay* display = gfx.Add(new SweepDisplay({36, 110, 1064, 313}, &plugin));

    // Polls the snapshot, then draws.
    void Show(const SweepSnapshot& snapshot)
    {
        plugin.sweep = snapshot;
        // The result is ignored; the call is the poll that copies the snapshot in before drawing.
        display->NeedsRedraw();
        gfx.DrawOnly(*display);
    }

    // The dots of a row (centre x, radius), without halos.
    std::vector<std::pair<float, float>> Dots(const IColour& colour) const
    {
        // Circles are matched by exact colour, so circles in other colours are excluded.
        std::vector<std::pair<float, float>> dots;
        for (const DrawOp& op : gfx.OpsNamed("FillCircle"))
            if (op.colour == colour)
                dots.push_back({op.rect.left, op.rect.right});
        return dots;
    }
};

// Only leftHz and count are set. rightHz, the means and the phase stay zero from the
// value-initialised snapshot, and count need not match the number of values given.
SweepSnapshot Snapshot(std::initializer_list<float> left, int count)
{
    SweepSnapshot s{};
    int j = 0;
    for (const float f : left)
        s.leftHz[j++] = f;
    s.count = count;
    return s;
}

}  // namespace

TEST(SweepDisplay, FrequenciesMapLogarithmicallyAndStopAtTheEnds)
{
    // 20 Hz maps to 355 and 20 kHz to 1044. Their geometric mean, sqrt(20 x 20000) = 632.456,
    // lands on the midpoint (355 + 1044) / 2 = 699.5, which shows the scale is logarithmic. Values
    // outside 20 Hz to 20 kHz clamp to the ends.
    const std::pair<float, float> cases[] = {
        {10.0f, 355.0f}, {20.0f, 355.0f}, {632.456f, 699.5f}, {20000.0f, 1044.0f}, {30000.0f, 1044.0f},
    };
    for (const auto& [hz, x] : cases)
        EXPECT_NEAR(SweepDisplay::FrequencyToX(hz), x, 0.01f) << hz;

    Sweep s;
    // Dots follow the same clamping: 10 Hz and 30 kHz sit on x 355 and 1044.
    s.Show(Snapshot({10.0f, 30000.0f}, 2));
    const auto dots = s.Dots(kTealColour);
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_FLOAT_EQ(dots[0].first, 355.0f);
    EXPECT_FLOAT_EQ(dots[1].first, 1044.0f);
}

TEST(SweepDisplay, AnEmptySnapshotDrawsOnlyTheGuideAndTheWaitingFooter)
{
    Sweep s;
    s.Show(SweepSnapshot{});
    EXPECT_TRUE(s.gfx.OpsNamed("FillCircle").empty());
    EXPECT_TRUE(s.gfx.OpsNamed("DrawCircle").empty());
    // Seven grid lines, one per frequency label from 20 to 20k, plus the L and R baselines.
    EXPECT_EQ(s.gfx.OpsNamed("DrawLine").size(), 7u + 2u) << "grid lines and two baselines";
    const std::vector<std::string> texts = s.gfx.Texts();
    const std::vector<std::string> expected = {kPhaserTypeDescriptions[0],
                                               "LIVE SWEEP / STAGE CENTRES",
                                               "ENGINE GUIDE / NOT A SPECTRUM",
                                               "20", "50", "100", "500", "1k", "5k", "20k",
                                               "L", "R", kWaiting};
    EXPECT_EQ(texts, expected);
}

TEST(SweepDisplay, CentresThatCannotBeShownAreSkippedAndDotsKeepTheirPositionSize)
{
    Sweep s;
    // NaN, negative, infinite and zero centres are expected to be skipped. The kept dots at slots
    // 1, 3 and 5 keep radii of 4.0, 3.5 and 4.5, which belong to their slots rather than to their
    // drawing order.
    SweepSnapshot snap = Snapshot({kNaN, 100.0f, -5.0f, 1000.0f, kInf, 200.0f, 0.0f}, 7);
    // With the left mean NaN, only the right mean at 400 Hz is expected as a ring, with its top at
    // y 244.
    snap.meanLeftHz = kNaN;
    snap.meanRightHz = 400.0f;
    s.Show(snap);
    const std::vector<std::pair<float, float>> expected = {{SweepDisplay::FrequencyToX(100.0f), 4.0f},
                                                           {SweepDisplay::FrequencyToX(1000.0f), 3.5f},
                                                           {SweepDisplay::FrequencyToX(200.0f), 4.5f}};
    EXPECT_EQ(s.Dots(kTealColour), expected);
    EXPECT_TRUE(s.Dots(kVioletColour).empty()) << "right centres of 0 are not drawn";
    const auto rings = s.gfx.OpsNamed("DrawCircle");
    ASSERT_EQ(rings.size(), 1u) << "only the right mean is a frequency";
    EXPECT_FLOAT_EQ(rings[0].rect.left, SweepDisplay::FrequencyToX(400.0f));
    EXPECT_FLOAT_EQ(rings[0].rect.top, 244.0f);
}

TEST(SweepDisplay, CountsOutsideTheArraysAreLimited)
{
    struct CountCase {
        int count;
        size_t dotsPerRow;
        std::string footerStart;
    };
    // A count of 60 is expected to stop at the 48 centres each array holds. A count of -3 draws
    // nothing and shows the waiting footer. A count of 3 gives the full footer with means and
    // phase.
    const CountCase cases[] = {
        {60, 48, "48 CENTRES / CHANNEL"},
        {-3, 0, kWaiting},
        {3, 3, "3 CENTRES / CHANNEL    L 500 Hz    R 500 Hz    PHASE 90 deg"},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.count);
        Sweep s;
        SweepSnapshot snap{};
        for (int j = 0; j < 48; ++j)
            snap.leftHz[j] = snap.rightHz[j] = 500.0f;
        snap.count = c.count;
        snap.meanLeftHz = snap.meanRightHz = 500.0f;
        snap.phaseDeg = 90.0f;
        s.Show(snap);
        EXPECT_EQ(s.Dots(kTealColour).size(), c.dotsPerRow);
        EXPECT_EQ(s.Dots(kVioletColour).size(), c.dotsPerRow);
        // rfind with position 0 only matches at the start, so this checks that the footer begins
        // with footerStart.
        EXPECT_EQ(s.gfx.Texts().back().rfind(c.footerStart, 0), 0u) << s.gfx.Texts().back();
    }
}

TEST(SweepDisplay, RedrawsOnlyWhenWhatItShowsChanged)
{
    struct Change {
        const char* what;
        void (*apply)(FakeEditorPlugin&);
        bool redraws;
    };
    // A mean alone is expected not to redraw. Changing rightHz[47] is expected to redraw even
    // though count is 3, so the change test covers the whole arrays.
    const Change cases[] = {
        {"nothing", [](FakeEditorPlugin&) {}, false},
        {"a mean", [](FakeEditorPlugin& p) { p.sweep.meanLeftHz = 900.0f; }, false},
        {"a centre", [](FakeEditorPlugin& p) { p.sweep.rightHz[47] = 250.0f; }, true},
        {"the phase", [](FakeEditorPlugin& p) { p.sweep.phaseDeg = 45.0f; }, true},
        {"the count", [](FakeEditorPlugin& p) { p.sweep.count = 4; }, true},
        {"the family", [](FakeEditorPlugin& p) { p.values[kPhaserType] = kPhaserResonant; }, true},
        {"a NaN centre", [](FakeEditorPlugin& p) { p.sweep.leftHz[0] = kNaN; }, true},
    };
    for (const Change& c : cases) {
        SCOPED_TRACE(c.what);
        Sweep s;
        s.plugin.sweep = Snapshot({300.0f, 600.0f, 1200.0f}, 3);
        // Before any poll the display has nothing to compare with, so the first poll is expected
        // to ask for a redraw.
        EXPECT_TRUE(s.display->NeedsRedraw()) << "the first poll always draws";
        s.display->ClearDirty();
        c.apply(s.plugin);
        EXPECT_EQ(s.display->NeedsRedraw(), c.redraws);
    }
}

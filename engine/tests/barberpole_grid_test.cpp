#include "engine/barberpole_grid.h"
#include "engine/tests/network_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

TEST(BarberpoleGrid, CellsSaturateAtTheEndsOfTheRange)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double q;
        int64_t cell;
    } cases[] = {
        {0.5, 0}, {-0.5, -1}, {7.0, 7}, {-1e-300, -1},
        {9223372036854775808.0, INT64_MAX}, {-9223372036854775808.0, INT64_MIN},
        {1e300, INT64_MAX}, {-1e300, INT64_MIN}, {inf, INT64_MAX}, {-inf, INT64_MIN}, {std::nan(""), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GridCell(c.q), c.cell) << c.q;
}

// Sections are tagged by their outer memory; 0 marks a cleared one.
TEST(BarberpoleGrid, SectionsMoveWithTheirCells)
{
    const struct {
        int count;
        int64_t from;
        int64_t to;
        std::vector<double> tags;  // all 12 afterwards
    } cases[] = {
        {4, 0, 1, {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12}},
        {4, 5, 3, {3, 4, 0, 0, 5, 6, 7, 8, 9, 10, 11, 12}},
        {12, -2, 1, {0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {12, 9, 9, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {4, 0, 4, std::vector<double>(12, 0.0)},
        {6, 10, 4, std::vector<double>(12, 0.0)},
        {12, INT64_MIN, INT64_MAX, std::vector<double>(12, 0.0)},
        {12, INT64_MAX, INT64_MIN, std::vector<double>(12, 0.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << ": " << c.from << " to " << c.to);
        SecondOrderSection sections[kMaxSections];
        for (int i = 0; i < kMaxSections; ++i)
            sections[i].outerState = i + 1;
        ShiftBarberpoleGrid(sections, kMaxSections, c.count, c.from, c.to);
        for (int i = 0; i < kMaxSections; ++i) {
            EXPECT_EQ(sections[i].outerState, c.tags[i]) << i;
            if (c.tags[i] == 0.0) {
                EXPECT_EQ(sections[i].c2, 1.0) << i;
            }
        }
    }
}

namespace {

constexpr double kOversampledRate = 192000.0;

SmoothedParams BarberpoleParams()
{
    SmoothedParams p = DefaultSmoothed();
    p[kDepth] = 100;
    p[kQ] = 12;
    p[kSweepRange] = 4;
    return p;
}

} // namespace

// Travel of more than the section count between two updates starts the grid
// afresh: the network then sounds like a newly built one at that position.
TEST(BarberpoleGrid, LongJumpClearsEverySection)
{
    SmoothedParams p = BarberpoleParams();
    p[kFeedback] = 0;
    std::vector<std::array<double, 2>> in(4000);
    for (size_t n = 0; n < in.size(); ++n)
        in[n] = {std::sin(0.03 * n), std::sin(0.011 * n)};

    auto travelled = MakeCore(kPhaserBarberpole, 8);
    UpdateCore(*travelled, p, 0, 0, kOversampledRate, 0.3);
    RunCore(*travelled, p, in, kOversampledRate);
    UpdateCore(*travelled, p, 0, 0, kOversampledRate, 5.3);
    auto fresh = MakeCore(kPhaserBarberpole, 8);
    UpdateCore(*fresh, p, 0, 0, kOversampledRate, 5.3);
    EXPECT_EQ(RunCore(*travelled, p, in, kOversampledRate), RunCore(*fresh, p, in, kOversampledRate));
}

// Sections hand their memories on as the grid moves a cell, so steady travel in
// either direction glides through cell boundaries without a click.
TEST(BarberpoleGrid, TravelThroughCellBoundariesIsSmooth)
{
    const SmoothedParams p = BarberpoleParams();
    for (double speed : {0.004, -0.004}) {
        SCOPED_TRACE(speed);
        auto core = MakeCore(kPhaserBarberpole, 12);
        // A click shows as a kink: the largest second difference of the output.
        auto maxKink = [&](double cellsPerUpdate) {
            double position = 0.43;
            double last[2] = {0.0, 0.0};
            double kink = 0.0;
            std::vector<std::array<double, 2>> in(64);
            for (int update = 0; update < 3000; ++update) {
                UpdateCore(*core, p, 0, 0, kOversampledRate, position);
                position += cellsPerUpdate * 4.0 / 6.0;  // a cell is span / sections octaves
                for (size_t n = 0; n < in.size(); ++n)
                    in[n] = {0.5 * std::sin(0.05 * (64 * update + n)), 0.0};
                for (const auto& frame : RunCore(*core, p, in, kOversampledRate)) {
                    if (update > 100)
                        kink = std::max(kink, std::fabs(frame[0] - 2.0 * last[0] + last[1]));
                    last[1] = last[0];
                    last[0] = frame[0];
                }
            }
            return kink;
        };
        const double still = maxKink(0.0);
        core = MakeCore(kPhaserBarberpole, 12);
        // Moving notches bend the sine a little more; a section handed the wrong
        // memory bends it tens of times more.
        EXPECT_LT(maxKink(speed), 3.0 * still);
    }
}

// Each section's share of the wet signal rises from 0 where it enters the span to
// Depth / 200 in the middle and falls back to 0 where it leaves: sin^2(pi r) * Depth * 0.005.
TEST(BarberpoleGrid, SectionWeightsFollowTheirPlaceInTheSpan)
{
    const double pi = std::numbers::pi;
    for (double depth : {100.0, 37.3, 81.9}) {
        for (double position : {0.0, 0.3, 1.71}) {
            SCOPED_TRACE(testing::Message() << "depth " << depth << " position " << position);
            SmoothedParams p = BarberpoleParams();
            p[kDepth] = depth;
            auto core = MakeCore(kPhaserBarberpole, 8);
            // Sweep Range 4 over 4 sections: one cycle of travel per cell.
            UpdateCore(*core, p, 0, 0, kOversampledRate, position);
            const double frac = position - std::floor(position);
            for (int i = 0; i < 4; ++i) {
                const double s = std::sin(pi * (i + frac) / 4);
                for (int ch = 0; ch < 2; ++ch)
                    EXPECT_EQ(core->barberWeight[ch][i], s * s * depth * 0.005) << i;
            }
            if (frac == 0.0) {
                EXPECT_EQ(core->barberWeight[0][0], 0.0);
                EXPECT_EQ(core->barberWeight[0][2], depth * 0.005);
            }
        }
    }
}

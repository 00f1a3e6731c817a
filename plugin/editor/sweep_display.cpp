/*
 * Plots the engine's stage centre frequencies for each channel on a logarithmic grid from 20 Hz to
 * 20 kHz. It also draws each channel's mean as a ring, the family's description and a text footer.
 * NeedsRedraw takes a snapshot from the plugin and keeps it in mShown, along with the family, only
 * when the centres, phase, count or family differ, and then marks the widget dirty. Draw, DrawRow
 * and DrawFooter read mShown, and every x position goes through FrequencyToX. The widget ignores
 * the mouse.
 */
#include "plugin/editor/sweep_display.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/number_text.h"
#include "graphics/igfx.h"
#include "plugin/editor/disabled_rules.h"
#include "plugin/editor/editor_style.h"
#include "plugin/parameter_table.h"

using namespace ikit::igfx;

namespace {

constexpr float kLowX = 355.0f;
constexpr float kHighX = 1044.0f;
constexpr float kGridFrequencies[] = {20, 50, 100, 500, 1000, 5000, 20000};
// The outline colour at alpha 70: the grid stays faint behind the stage centres.
constexpr IColour kGridColour{70, kOutlineColour.R, kOutlineColour.G, kOutlineColour.B};

// One channel's row: its baseline y, its colour and its side letter.
struct Row {
    float y;
    IColour colour;
    const char* label;
};
const Row kRows[2] = {{182.0f, kTealColour, "L"}, {244.0f, kVioletColour, "R"}};

bool Drawable(float hz)
{
    // Zero, negative and non-finite centres are skipped rather than placed at an end of the grid.
    return std::isfinite(hz) && hz > 0.0f;
}

// Floats compared as the display sees them: NaN never equals anything.
bool SameFloats(const float* a, const float* b, int count)
{
    for (int i = 0; i < count; ++i)
        if (!(a[i] == b[i]))
            return false;
    return true;
}

std::string Number(double value, int decimals)
{
    char text[64];
    ikit::FormatFixed(value, decimals, false, text, sizeof text);
    return text;
}

}  // namespace

SweepDisplay::SweepDisplay(const IRect& bounds, EditorPlugin* plugin) : IWidget(bounds), mPlugin(plugin)
{
    SetIgnoreMouse(true);
}

float SweepDisplay::FrequencyToX(float hz)
{
    // The span is a factor of 1000 from 20 Hz: 1000 Hz gives ln 50 / ln 1000, about 0.566, so x is
    // about 355 + 689 * 0.566 = 745.
    const float octaves = std::log(std::max(hz, 20.0f) / 20.0f) / std::log(1000.0f);
    // NaN falls to the low end instead of through the clamp.
    const float t = std::isfinite(octaves) ? std::clamp(octaves, 0.0f, 1.0f) : (hz > 20.0f ? 1.0f : 0.0f);
    return kLowX + (kHighX - kLowX) * t;
}

bool SweepDisplay::NeedsRedraw()
{
    if (mPlugin) {
        const SweepSnapshot now = mPlugin->GetSweepSnapshot();
        const int32_t family = PhaserFamily(*mPlugin);
        // Every one of the kMaxSweepEntries slots is compared, so a change in a slot past count
        // also marks the widget dirty.
        const bool same = SameFloats(now.leftHz, mShown.leftHz, kMaxSweepEntries) &&
                          SameFloats(now.rightHz, mShown.rightHz, kMaxSweepEntries) &&
                          SameFloats(&now.phaseDeg, &mShown.phaseDeg, 1) && now.count == mShown.count &&
                          family == mFamily;
        if (!same) {
            mShown = now;
            mFamily = family;
            MarkDirty(false, -1);
        }
    }
    return IWidget::NeedsRedraw();
}

void SweepDisplay::Draw(IGfx& g)
{
    // The family is read live and clamped into the range of the description table.
    const int family = std::clamp(mPlugin ? PhaserFamily(*mPlugin) : 0, 0, kNumPhaserTypes - 1);
    g.DrawTextBox(EditorTextStyle(13.0f, kMutedColour, kAlignLeft), kPhaserTypeDescriptions[family],
                  {36, 210, 294, 251});

    DrawLabel(g, "LIVE SWEEP / STAGE CENTRES", {334, 119, 774, 145}, 12.0f, kTealColour, kAlignLeft);
    DrawLabel(g, "ENGINE GUIDE / NOT A SPECTRUM", {780, 119, 1047, 145}, 11.0f, kMutedColour, kAlignRight);

    for (const float f : kGridFrequencies) {
        const float x = FrequencyToX(f);
        g.DrawLine(kGridColour, x, 159, x, 269, nullptr, 1.0f);
        // Frequencies of 1000 and up are shown in thousands, so 5000 becomes "5k".
        const std::string label = f >= 1000.0f ? Number(f / 1000.0f, 0) + "k" : Number(f, 0);
        DrawLabel(g, label.c_str(), {x - 20.0f, 264, x + 20.0f, 280}, 10.0f, kMutedColour, kAlignCentre);
    }

    // The count is clamped so that DrawRow never reads past the arrays.
    const int count = std::clamp(static_cast<int>(mShown.count), 0, kMaxSweepEntries);
    DrawRow(g, 0, count);
    DrawRow(g, 1, count);
    DrawFooter(g, count);
}

void SweepDisplay::DrawRow(IGfx& g, int row, int count) const
{
    const Row& r = kRows[row];
    const float* centres = row == 0 ? mShown.leftHz : mShown.rightHz;
    const float mean = row == 0 ? mShown.meanLeftHz : mShown.meanRightHz;
    // The halo and the stem reuse the row colour at alphas 22 and 115.
    const IColour halo{22, r.colour.R, r.colour.G, r.colour.B};
    const IColour stem{115, r.colour.R, r.colour.G, r.colour.B};

    DrawLabel(g, r.label, {331, r.y - 13.0f, 351, r.y + 13.0f}, 12.0f, r.colour, kAlignLeft);
    g.DrawLine(kOutlineColour, kLowX, r.y, kHighX, r.y, nullptr, 1.0f);
    for (int j = 0; j < count; ++j) {
        if (!Drawable(centres[j]))
            continue;
        const float x = FrequencyToX(centres[j]);
        g.FillCircle(halo, x, r.y, 13.0f);
        g.DrawLine(stem, x, r.y - 19.0f, x, r.y + 19.0f, nullptr, 1.0f);
        // Dot sizes repeat by position, skipped centres included.
        g.FillCircle(r.colour, x, r.y, 3.5f + 0.5f * static_cast<float>(j % 3));
    }
    // The mean's ring is drawn whenever the mean is drawable, whether or not any dot was.
    if (Drawable(mean))
        g.DrawCircle(kAmberColour, FrequencyToX(mean), r.y, 8.0f, nullptr, 1.0f);
}

void SweepDisplay::DrawFooter(IGfx& g, int count) const
{
    std::string footer = "ACTUAL CENTRES APPEAR WHEN THE AUDIO ENGINE PROCESSES";
    // With no centres, the footer keeps the waiting message.
    if (count > 0) {
        footer = std::to_string(count) + " CENTRES / CHANNEL    L " + Number(mShown.meanLeftHz, 0) + " Hz    R " +
                 Number(mShown.meanRightHz, 0) + " Hz    PHASE " + Number(mShown.phaseDeg, 0) + " deg";
        // Cuts the footer to at most 159 characters.
        footer.resize(std::min<size_t>(footer.size(), 159));
    }
    DrawLabel(g, footer.c_str(), {334, 284, 1047, 304}, 11.0f, kMutedColour, kAlignLeft);
}

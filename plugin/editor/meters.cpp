/*
 * Shows bars for the input, wet and output peaks with dB readouts, plus a duck-amount bar, fed by
 * the plugin's engine meters. NeedsRedraw reads the meters and cleans each value. It copies them
 * into mLevels and marks the widget dirty only when one differs. Draw reads only mLevels, and the
 * widget ignores the mouse.
 */
#include "plugin/editor/meters.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/number_text.h"
#include "graphics/igfx.h"
#include "plugin/editor/editor_style.h"

using namespace ikit::igfx;

namespace {

constexpr IColour kTrackColour{255, 18, 26, 29};
constexpr IColour kOverColour{255, 231, 117, 101};
constexpr const char* kLevelNames[3] = {"INPUT", "WET", "OUTPUT"};
// -90 dB in single precision: quieter levels read "-inf".
constexpr float kQuietestLevel = 3.16228e-05f;

// Zero for anything the meter cannot show (NaN, infinities, zero or below).
float Sanitised(float level)
{
    // Mapping NaN to zero also stops the equality test in NeedsRedraw from reporting a change on
    // every tick.
    return std::isfinite(level) && level > 0.0f ? level : 0.0f;
}

// number + suffix, cut to the buffer.
void NumberWithSuffix(double value, int decimals, const char* suffix, char* out, int capacity)
{
    const int length = ikit::FormatFixed(value, decimals, false, out, capacity);
    // Appends only what fits after the number and leaves room for the terminator: in a 16-byte
    // buffer holding "40", at most 13 characters are added.
    std::strncat(out, suffix, static_cast<size_t>(capacity - length - 1));
}

}  // namespace

Meters::Meters(const IRect& bounds, EditorPlugin* plugin) : IWidget(bounds), mPlugin(plugin)
{
    SetIgnoreMouse(true);
}

bool Meters::NeedsRedraw()
{
    if (mPlugin) {
        const EngineMeters m = mPlugin->GetEngineMeters();
        const float levels[kNumLevels] = {Sanitised(m.inputPeak), Sanitised(m.wetPeak), Sanitised(m.outputPeak),
                                          std::min(Sanitised(m.duckAmount), 1.0f)};
        // mLevels starts at zero, so silence on the first poll marks nothing dirty.
        if (!std::equal(levels, levels + kNumLevels, mLevels)) {
            std::copy(levels, levels + kNumLevels, mLevels);
            MarkDirty(false, -1);
        }
    }
    return IWidget::NeedsRedraw();
}

void Meters::Draw(IGfx& g)
{
    for (int i = 0; i < 3; ++i) {
        // The three columns start at 36, 125 and 214, and each is 76 wide.
        const float x0 = 36.0f + 89.0f * static_cast<float>(i);
        const float v = mLevels[i];
        // Single precision throughout, so 0.001 is exactly -60 dB and draws no bar.
        const float dB = v > 0.0f ? std::max(20.0f * std::log10(v), -90.0f) : -90.0f;
        // A peak of 1.0 or more, 0 dB and up, switches the bar and its readout to the over
        // colours.
        const bool over = v >= 1.0f;

        DrawLabel(g, kLevelNames[i], {x0, 254, x0 + 76, 271}, 11.0f, kMutedColour, kAlignLeft);
        g.FillRoundRect(kTrackColour, {x0, 276, x0 + 76, 282}, 2.0f);
        // The bar covers -60 to 0 dB: a peak of 0.5 is about -6.0 dB, which fills (60 - 6.0) / 60,
        // roughly 90 percent.
        const float fill = std::clamp((dB + 60.0f) / 60.0f, 0.0f, 1.0f);
        if (fill > 0.0f)
            g.FillRoundRect(over ? kOverColour : kTealColour, {x0, 276, x0 + 76.0f * fill, 282}, 2.0f);

        // Peaks under about -90 dB keep the "-inf" text rather than a number.
        char readout[32] = "-inf";
        if (v >= kQuietestLevel)
            NumberWithSuffix(dB, 1, " dB", readout, sizeof readout);
        DrawLabel(g, readout, {x0, 284, x0 + 76, 301}, 11.0f, over ? kAmberColour : kMutedColour, kAlignLeft);
    }

    const float duck = mLevels[3];
    DrawLabel(g, "DUCK", {36, 301, 80, 316}, 11.0f, kTealColour, kAlignLeft);
    g.FillRoundRect(kTrackColour, {87, 306, 242, 310}, 2.0f);
    if (duck > 0.0f)
        g.FillRoundRect(kTealColour, {87, 306, 87.0f + 155.0f * duck, 310}, 2.0f);
    char percent[16];
    NumberWithSuffix(100.0 * duck, 0, "%", percent, sizeof percent);
    DrawLabel(g, percent, {251, 299, 294, 316}, 11.0f, kMutedColour, kAlignRight);
}

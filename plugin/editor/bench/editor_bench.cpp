// Editor frame benchmark: the whole editor layout drawn by the drawing backend
// on a test window under the software OpenGL, at draw scales 1.0 and 1.5. Times
// the first full frame (shaders and glyphs made on the way) and a running frame
// in which the sweep display and the meters change, as while audio plays,
// glFinish included. Prints figures; it is not a test. Run under wine.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "graphics/drawing/tests/vector_test_gfx.h"
#include "graphics/rect_list.h"
#include "graphics/steady_clock_ms.h"
#include "graphics/vector/gl_functions.h"
#include "plugin/editor/editor_layout.h"
#include "plugin/editor/editor_style.h"

using namespace ikit::igfx;

namespace {

constexpr int kWarmUps = 10;
constexpr int kFrames = 60;

// The plug-in as the editor polls it while audio plays: defaults, and meters
// and stage centres that move on every frame. Bench thread.
class PlayingPlugin final : public EditorPlugin {
public:
    int frame = 0;

    double ParamValue(int paramIndex) const override { return kParamDefaults[paramIndex]; }
    void SwapABSlots() override {}
    void CopyToStoredSlot() override {}
    bool SlotBShowing() const override { return false; }
    void RestoreFactoryPreset(int) override {}
    int FindMatchingFactoryPreset() const override { return 0; }
    EngineMeters GetEngineMeters() const override
    {
        const float level = 0.2f + 0.1f * std::sin(static_cast<float>(frame));
        return {level, level * 0.8f, level * 0.9f, 0.1f};
    }
    SweepSnapshot GetSweepSnapshot() override
    {
        SweepSnapshot s{};
        s.count = 24;
        for (int j = 0; j < s.count; ++j) {
            s.leftHz[j] = 200.0f * std::pow(1.2f, static_cast<float>(j)) * (1.0f + 0.01f * static_cast<float>(frame % 50));
            s.rightHz[j] = s.leftHz[j] * 1.1f;
        }
        s.phaseDeg = static_cast<float>(frame % 360);
        s.meanLeftHz = 900.0f;
        s.meanRightHz = 990.0f;
        return s;
    }
};

// One redraw tick: poll, collect, draw, finish.
double DrawTick(testing::VectorTestGfx& g)
{
    const double start = SteadyClockMs();
    RectList rects;
    if (g.CollectDirtyRects(rects)) {
        g.MarkAllControlsClean();
        g.DrawDirtyRects(rects);
    }
    gGL.Finish();
    return SteadyClockMs() - start;
}

void Run(float drawScale)
{
    testing::VectorTestGfx g(1100, 760, drawScale);
    if (!g.Ready() || !g.AddTestFont(kEditorFontId)) {
        std::printf("scale %.1f: no OpenGL window, renderer or font\n", drawScale);
        return;
    }
    PlayingPlugin plugin;
    BuildEditorLayout(g, &plugin);
    const double first = DrawTick(g);

    std::vector<double> times;
    for (int i = 0; i < kWarmUps + kFrames; ++i) {
        ++plugin.frame;
        const double t = DrawTick(g);
        g.Surface().Swap();
        if (i >= kWarmUps)
            times.push_back(t);
    }
    std::sort(times.begin(), times.end());
    std::printf("scale %.1f (%d x %d pixels): first full frame %7.2f ms (target < 400); running frame, sweep and "
                "meters: median %6.2f ms, 95th percentile %6.2f ms (target at 1.5 < 12)\n",
                drawScale, g.PixelWidth(), g.PixelHeight(), first, times[times.size() / 2],
                times[times.size() * 95 / 100]);
}

}  // namespace

int main()
{
    for (const float scale : {1.0f, 1.5f})
        Run(scale);
    return 0;
}

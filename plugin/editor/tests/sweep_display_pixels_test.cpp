// The sweep display drawn by the drawing backend over the editor's backdrop:
// its frequency grid is a faint line over the display panel.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/drawing/tests/pixels.h"
#include "graphics/drawing/tests/vector_test_gfx.h"
#include "plugin/editor/backdrop.h"
#include "plugin/editor/editor_style.h"
#include "plugin/editor/sweep_display.h"
#include "plugin/editor/tests/fake_editor_plugin.h"

using namespace ikit::igfx;

TEST(SweepDisplayPixels, AGridLineIsTheOutlineColourAtAlpha70OverThePanel)
{
    // The right end of the display at draw scale 2, so the 1-unit grid line at
    // 20 kHz (x 1044) covers two whole device pixels.
    constexpr float kLeft = 990.0f, kTop = 150.0f;
    ikit::igfx::testing::VectorTestGfx g(100, 130, 2.0f);
    ASSERT_TRUE(g.Ready());
    FakeEditorPlugin plugin;
    Backdrop backdrop({0, 0, 1100, 760});
    SweepDisplay display({36, 110, 1064, 313}, &plugin);
    g.DrawFrame([&](IGfx& d) {
        d.PathTransformTranslate(-kLeft, -kTop);
        backdrop.Draw(d);
        display.Draw(d);
    });
    const ikit::igfx::testing::Pixels pixels = ikit::igfx::testing::ReadWindow(g);

    // Between the two rows, where nothing but the grid crosses the panel.
    const int y = static_cast<int>((215.0f - kTop) * 2.0f);
    const int lineX = static_cast<int>((SweepDisplay::FrequencyToX(20000.0f) - kLeft) * 2.0f);
    const uint8_t* panel = pixels.At(lineX - 20, y);
    for (const int x : {lineX - 1, lineX}) {
        const uint8_t* line = pixels.At(x, y);
        const uint8_t outline[3] = {kOutlineColour.R, kOutlineColour.G, kOutlineColour.B};
        for (int c = 0; c < 3; ++c) {
            const double want = panel[c] + (outline[c] - panel[c]) * 70.0 / 255.0;
            EXPECT_NEAR(line[c], want, 1.0) << "pixel " << x << ", channel " << c;
        }
        EXPECT_EQ(line[3], 255);
    }
    EXPECT_EQ((std::vector<int>{panel[0], panel[1], panel[2]}), (std::vector<int>{24, 32, 36}))
        << "the display panel's own colour beside the line";
}

/*
 * Checks how the plug-in answers a host resizing its editor. A fake surface reports a fixed 1100
 * by 760 layout and records each resize request, so each test reads back the draw scale chosen and
 * whether the platform window was resized too. The cases cover clamping of the scale, the tighter
 * ratio deciding, a high-DPI screen, a resize that calls back into the plug-in, and sizes or
 * states that must be ignored.
 */
#include <gtest/gtest.h>

#include <vector>

#include "plugin/tests/vst3/quillorn_host.h"

namespace {

// A graphics object that only records the resizes it is asked for.
class FakeSurface : public ikit::igfx::IGfxSurface {
public:
    struct Resize {
        int width;
        int height;
        float scale;
        // True when the request also resizes the platform window, which is how the host gets asked
        // for the matching size.
        bool platform;
    };

    explicit FakeSurface(float screenScale, std::vector<Resize>& log) : mScreenScale(screenScale), mLog(log) {}

    int Width() const override { return 1100; }
    int Height() const override { return 760; }
    float DrawScale() const override { return 1.0f; }
    float GetPlatformWindowScale() const override { return mScreenScale; }
    void ResizeEditor(int width, int height, float drawScale, bool platformResize) override
    {
        mLog.push_back({width, height, drawScale, platformResize});
    }
    void ApplyScreenScale(float) override {}
    void* OpenPlatformWindow(void*) override { return this; }
    void CloseEditorPlatformWindow() override {}
    void GetMousePosition(float& x, float& y) const override { x = y = 0.0f; }
    bool OnKeyDown(float, float, const ikit::igfx::KeyPress&) override { return false; }
    bool OnKeyUp(float, float, const ikit::igfx::KeyPress&) override { return false; }
    void DeliverValueToTaggedControl(int, double) override {}
    void DeliverMessageToTaggedControl(int, int, int, const void*) override {}
    void DeliverMidiToControls(const ikit::MidiMessage&) override {}
    void DeliverParamValueToControls(int, double) override {}

private:
    float mScreenScale;
    // Held by reference, so the vector must outlive every surface made from it.
    std::vector<Resize>& mLog;
};

struct ResizeCase {
    int width;
    int height;
    float screenScale;
    float expectScale;
    bool expectHostAsked;
};

TEST(QuillornEditor, HostResizeScalesTheLayoutWithinItsLimits)
{
    // Worked: 550/1100 and 380/760 give 0.5, raised to 0.85; 3300/1100 and 2280/760 give 3, cut to
    // 1.5; at screen scale 1.5, 1650 by 1140 is 1100 by 760 editor units, so 1.0.
    const ResizeCase cases[] = {
        {550, 380, 1.0f, 0.85f, true},     // too small: clamped, host asked for the matching size
        {1320, 912, 1.0f, 1.2f, false},    // within the limits: the host's size stands
        {3000, 760, 1.0f, 1.0f, false},    // the tighter dimension decides
        {3300, 2280, 1.0f, 1.5f, true},    // too large
        {1650, 1140, 1.5f, 1.0f, false},   // a high-DPI screen: device pixels per editor unit
    };
    for (const ResizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.screenScale);
        QuillornHost host;
        std::vector<FakeSurface::Resize> log;
        // The factory lambda captures c and log by reference, so each pass closes the editor
        // before they go out of scope.
        host.plugin().SetGraphicsFactory([&] { return new FakeSurface(c.screenScale, log); });
        ASSERT_NE(host.plugin().OpenEditorWindow(nullptr), nullptr);
        host.plugin().OnHostResizedEditor(c.width, c.height);
        ASSERT_EQ(log.size(), 1u);
        // The layout size stays 1100 by 760; only the draw scale changes.
        EXPECT_EQ(log[0].width, 1100);
        EXPECT_EQ(log[0].height, 760);
        EXPECT_FLOAT_EQ(log[0].scale, c.expectScale);
        EXPECT_EQ(log[0].platform, c.expectHostAsked);
        host.plugin().CloseEditorWindow();
    }
}

// A graphics object whose resize makes the host resize the view again at once.
class ReentrantSurface : public FakeSurface {
public:
    ReentrantSurface(Quillorn& plugin, std::vector<Resize>& log) : FakeSurface(1.0f, log), mPlugin(plugin) {}

    void ResizeEditor(int width, int height, float drawScale, bool platformResize) override
    {
        FakeSurface::ResizeEditor(width, height, drawScale, platformResize);
        // Inside the first resize width is 1100, so this asks for 2200 by 1520; since nothing more
        // is logged, the plug-in does not follow it.
        mPlugin.OnHostResizedEditor(width * 2, height * 2);
    }

private:
    Quillorn& mPlugin;
};

TEST(QuillornEditor, AResizeThatCallsBackIsNotFollowed)
{
    QuillornHost host;
    std::vector<FakeSurface::Resize> log;
    host.plugin().SetGraphicsFactory([&] { return new ReentrantSurface(host.plugin(), log); });
    ASSERT_NE(host.plugin().OpenEditorWindow(nullptr), nullptr);
    log.clear();
    host.plugin().OnHostResizedEditor(550, 380);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_FLOAT_EQ(log[0].scale, 0.85f);
    // The guard is down again afterwards.
    host.plugin().OnHostResizedEditor(1320, 912);
    // Two entries: the nested call made during the second request is ignored as well.
    EXPECT_EQ(log.size(), 2u);
    host.plugin().CloseEditorWindow();
}

TEST(QuillornEditor, ResizeIgnoresUnusableSizesAndAClosedEditor)
{
    QuillornHost host;
    std::vector<FakeSurface::Resize> log;
    host.plugin().OnHostResizedEditor(1100, 760);  // no editor open
    host.plugin().SetGraphicsFactory([&] { return new FakeSurface(0.0f, log); });
    host.plugin().OpenEditorWindow(nullptr);
    host.plugin().OnHostResizedEditor(1100, 760);  // no usable screen scale
    host.plugin().CloseEditorWindow();
    host.plugin().SetGraphicsFactory([&] { return new FakeSurface(1.0f, log); });
    host.plugin().OpenEditorWindow(nullptr);
    log.clear();  // reopening restores the size kept while closed
    host.plugin().OnHostResizedEditor(0, 760);
    host.plugin().OnHostResizedEditor(1100, -1);
    // Only the zero width and the negative height are covered by this check; the calls before the
    // clear need only not fail.
    EXPECT_TRUE(log.empty());
    host.plugin().CloseEditorWindow();
}

}  // namespace

// The editor view of a loaded bundle driven as a host drives it: a top-level
// host window with its own OpenGL context, the view attached to it, drawn,
// given keys and removed, with the host's context still its own after every
// call.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include "abi/plug_view.h"
#include "graphics/platform/tests/editor_test_host.h"
#include "host_test/hosted_plugin.h"
#include "host_test/module_fixture.h"
#include "host_test/test_effect_ids.h"
#include "testing/plug_frame.h"

namespace vst3::host {
namespace {

using ikit::igfx::testing::ClientSize;
using ikit::igfx::testing::PrintEditor;
using ikit::igfx::testing::PumpMessages;
using ikit::igfx::testing::PumpUntil;
using ikit::igfx::testing::TestHost;

// EnumChildWindows reaches every descendant, passing the vector's address through LPARAM, and
// returning TRUE keeps it going, so a count of one also rules out nested windows.
std::vector<HWND> ChildrenOf(HWND window)
{
    std::vector<HWND> children;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

int CountPixels(const std::vector<uint32_t>& pixels, uint32_t colour)
{
    // Only the low 24 bits are compared, so alpha never changes the count.
    return static_cast<int>(std::count_if(pixels.begin(), pixels.end(),
                                          [colour](uint32_t p) { return (p & 0xFFFFFF) == colour; }));
}

class ViewHost : public ModuleFixture {
protected:
    // The host's own context is current, and the host can still draw into its
    // window and read that back.
    void ExpectHostContextIntact(const char* after)
    {
        // Labels any failure below with the step just taken.
        SCOPED_TRACE(after);
        EXPECT_EQ(wglGetCurrentContext(), host.HostContext());
        EXPECT_EQ(wglGetCurrentDC(), host.HostDC());
        // Clearing to blue and reading one pixel back as red 0, blue 255 shows drawing still lands
        // in the host's own framebuffer.
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        unsigned char pixel[4] = {};
        glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_EQ(pixel[0], 0);
        EXPECT_EQ(pixel[2], 255);
    }

    TestHost host;
};

TEST_F(ViewHost, TheEditorOpensInTheHostWindowFollowsItAndGoesAway)
{
    // Made current before any plug-in call so a call that switches or drops it shows up in the
    // checks.
    host.MakeHostContextCurrent();
    auto plugin = std::make_unique<HostedPlugin>(factory.get(), kViewPluginClassId);
    ASSERT_TRUE(plugin->valid());
    ASSERT_EQ(plugin->initialize(), kResultOk);

    auto view = Ref<IPlugView>::adopt(plugin->controller()->createView(ViewType::kEditor));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeHWND), kResultTrue);
    auto frame = Ref<testing::PlugFrame>::adopt(new testing::PlugFrame);
    EXPECT_EQ(view->setFrame(frame.get()), kResultOk);
    ExpectHostContextIntact("setFrame");

    ASSERT_EQ(view->attached(host.Window(), kPlatformTypeHWND), kResultOk);
    ExpectHostContextIntact("attached");
    const std::vector<HWND> children = ChildrenOf(host.Window());
    ASSERT_EQ(children.size(), 1u);
    HWND editor = children[0];
    // 1100 by 760 is the editor's size on opening, the size the resize test returns to.
    EXPECT_EQ(ClientSize(editor).cx, 1100);
    EXPECT_EQ(ClientSize(editor).cy, 760);

    int width = 0, height = 0;
    // Painting comes through the message loop, so messages are pumped until a red pixel shows.
    EXPECT_TRUE(PumpUntil([&] { return CountPixels(PrintEditor(editor, width, height), 0xFF0000) > 0; }));
    ExpectHostContextIntact("painting");
    // The control from 20,20 to 120,70 is 100 by 50, giving kRedPixels, 5000.
    EXPECT_EQ(CountPixels(PrintEditor(editor, width, height), 0xFF0000), kRedPixels);
    ExpectHostContextIntact("printing");

    // Space is taken even with modifier 7; other keys such as 'a' are refused.
    EXPECT_EQ(view->onKeyDown(u' ', 7, 0), kResultTrue);
    EXPECT_EQ(view->onKeyDown(u'a', 0, 0), kResultFalse);
    ExpectHostContextIntact("onKeyDown");

    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_TRUE(ChildrenOf(host.Window()).empty());
    PumpMessages();
    MSG timer;
    // With messages pumped, no WM_TIMER left queued shows the editor's timer stopped on removal.
    EXPECT_FALSE(PeekMessageW(&timer, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
    ExpectHostContextIntact("removed");

    // The view goes before terminate, and releaseAll reaching 0 frees the plug-in before the
    // fixture releases the factory.
    view.reset();
    EXPECT_EQ(plugin->terminate(), kResultOk);
    EXPECT_EQ(plugin->releaseAll(), 0u);
    ExpectHostContextIntact("release");
}

// Resizing a child window with its own OpenGL context inside a parent that has
// one stalls under wine, so the host's resizes run in a window without one.
class ResizingHost : public ModuleFixture {
protected:
    // The third argument false gives a host window without its own OpenGL context.
    TestHost host{1400, 1000, false};
};

TEST_F(ResizingHost, HostSizesReachTheEditorWindow)
{
    HostedPlugin plugin(factory.get(), kViewPluginClassId);
    ASSERT_EQ(plugin.initialize(), kResultOk);
    auto view = Ref<IPlugView>::adopt(plugin.controller()->createView(ViewType::kEditor));
    ASSERT_TRUE(view);
    ASSERT_EQ(view->attached(host.Window(), kPlatformTypeHWND), kResultOk);
    const std::vector<HWND> children = ChildrenOf(host.Window());
    ASSERT_EQ(children.size(), 1u);

    const struct {
        int width, height;
    } sizes[] = {{1320, 912}, {935, 646}, {1100, 760}};
    for (const auto& s : sizes) {
        ViewRect rect{0, 0, s.width, s.height};
        EXPECT_EQ(view->checkSizeConstraint(&rect), kResultOk);
        EXPECT_EQ(view->onSize(&rect), kResultOk);
        // Pumping lets the size change reach the child window before its client size is read.
        PumpMessages();
        EXPECT_EQ(ClientSize(children[0]).cx, s.width);
        EXPECT_EQ(ClientSize(children[0]).cy, s.height);
        ViewRect reported{};
        EXPECT_EQ(view->getSize(&reported), kResultOk);
        EXPECT_EQ(reported.getWidth(), s.width);
    }
    EXPECT_EQ(view->removed(), kResultOk);
    view.reset();
    EXPECT_EQ(plugin.terminate(), kResultOk);
}

}  // namespace
}  // namespace vst3::host

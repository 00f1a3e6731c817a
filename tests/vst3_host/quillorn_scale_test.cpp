// QUILLORN's editor at every display scale, in a per-monitor DPI-aware host
// that opens it in this order: createView, getSize, a window of that client
// size, setContentScaleFactor (when the case sends one), setFrame, attached.
// Its frame answers resizeView by sizing its window, reading getSize and
// handing its new size back with onSize. Runs in wine sessions of their own
// at 96 and 192 DPI whose screens hold the editor at 300 %; each session runs
// the cases of its DPI (the case names carry it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "abi/plug_view.h"
#include "base/com_object.h"
#include "graphics/platform/tests/editor_test_host.h"
#include "host_test/module_fixture.h"
#include "tests/vst3_host/quillorn_host.h"

namespace quillorn_host {
namespace {

using namespace ikit::igfx::testing;  // the test host window, pumping and printing

// Per-monitor DPI awareness, as hosts that follow each screen's DPI declare
// it: version 2 where the system knows it (wine's processes are per-monitor
// aware from the start).
const bool kDpiAware = [] {
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    return GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()) == DPI_AWARENESS_PER_MONITOR_AWARE;
}();

// Sizes a top-level window so that its client area has this size.
void SetClientSize(HWND window, int width, int height)
{
    RECT outer = {};
    GetWindowRect(window, &outer);
    const SIZE client = ClientSize(window);
    SetWindowPos(window, nullptr, 0, 0, width + (outer.right - outer.left) - client.cx,
                 height + (outer.bottom - outer.top) - client.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The host's frame: takes the size it is asked for, reads getSize back and
// tells the view its window's new size.
class HostFrame : public ComObject<IPlugFrame> {
public:
    explicit HostFrame(HWND window) : window_(window) {}

    tresult VST3_CALL resizeView(IPlugView* view, ViewRect* newSize) override
    {
        if (!view || !newSize) return kInvalidArgument;
        requests.push_back(*newSize);
        SetClientSize(window_, newSize->getWidth(), newSize->getHeight());
        ViewRect size{};
        view->getSize(&size);
        const SIZE client = ClientSize(window_);
        ViewRect mine{0, 0, client.cx, client.cy};
        view->onSize(&mine);
        return kResultOk;
    }

    std::vector<ViewRect> requests;

private:
    HWND window_;
};

struct ScaleCase {
    const char* name;
    int windowDpi;
    float factor;       // sent before attached; 0: none
    float openedScale;  // the screen scale the editor opens at
    int openRequests;   // resizeView calls while opening
    float laterFactor;  // sent once the editor is open; 0: none
};

// Device pixels of editor units at a screen scale (the draw scale stays 1).
int Pixels(int units, float scale)
{
    return static_cast<int>(static_cast<float>(units) * scale);
}

std::string CaseName(const ::testing::TestParamInfo<ScaleCase>& info)
{
    return std::string(info.param.name) + "Dpi" + std::to_string(info.param.windowDpi);
}

class QuillornScale : public host::ModuleFixture, public ::testing::WithParamInterface<ScaleCase> {
protected:
    void SetUp() override
    {
        host::ModuleFixture::SetUp();
        ASSERT_TRUE(kDpiAware);
        plugin = MakePlugin(factory.get());
        ASSERT_TRUE(plugin);
    }
    void TearDown() override
    {
        if (view) {
            EXPECT_EQ(view->removed(), kResultOk);
            view.reset();
        }
        host.reset();
        if (plugin) {
            EXPECT_EQ(plugin->terminate(), kResultOk);
            EXPECT_EQ(plugin->releaseAll(), 0u);
        }
        host::ModuleFixture::TearDown();
    }

    void SendFactor(float factor)
    {
        auto scaling = queryRef<IPlugViewContentScaleSupport>(view.get());
        ASSERT_TRUE(scaling);
        EXPECT_EQ(scaling->setContentScaleFactor(factor), kResultOk);
    }

    // Host window, editor window and getSize agree on the editor's size at
    // this scale, every resize request asked for it, and the editor is
    // drawn to its bottom-right corner.
    void ExpectEditorAt(float scale, size_t requests)
    {
        const int width = Pixels(1100, scale), height = Pixels(760, scale);
        ViewRect size{};
        ASSERT_EQ(view->getSize(&size), kResultOk);
        EXPECT_EQ(size.getWidth(), width);
        EXPECT_EQ(size.getHeight(), height);
        EXPECT_EQ(ClientSize(host->Window()).cx, width);
        EXPECT_EQ(ClientSize(host->Window()).cy, height);
        EXPECT_EQ(ClientSize(editor).cx, width);
        EXPECT_EQ(ClientSize(editor).cy, height);
        EXPECT_EQ(frame->requests.size(), requests);
        for (const ViewRect& r : frame->requests) {
            EXPECT_EQ(r.getWidth(), width);
            EXPECT_EQ(r.getHeight(), height);
        }

        // Left of the corner resizer, below the bottom row: the backdrop's
        // gradient ends at 19, 25, 29.
        const int x = Pixels(1072, scale), y = Pixels(757, scale);
        uint32_t pixel = 0;
        const bool drawn = PumpUntil([&] {
            pixel = PrintedPixel(editor, x, y);
            return std::abs(static_cast<int>(pixel >> 16) - 19) <= 3 &&
                   std::abs(static_cast<int>(pixel >> 8 & 0xFF) - 25) <= 3 &&
                   std::abs(static_cast<int>(pixel & 0xFF) - 29) <= 3;
        });
        EXPECT_TRUE(drawn) << "pixel at " << x << "," << y << " is " << std::hex << pixel;
    }

    // Lets the redraw clock run a while, so its window-DPI check has had its say.
    static void RunTicks()
    {
        for (int i = 0; i < 30; ++i) {
            PumpMessages();
            Sleep(10);
        }
    }

    std::unique_ptr<HostedPlugin> plugin;
    Ref<IPlugView> view;
    std::unique_ptr<TestHost> host;
    Ref<HostFrame> frame;
    HWND editor = nullptr;
};

TEST_P(QuillornScale, TheHostWindowFitsTheEditor)
{
    const ScaleCase& c = GetParam();
    view = Ref<IPlugView>::adopt(plugin->controller()->createView(ViewType::kEditor));
    ASSERT_TRUE(view);
    ViewRect size{};
    ASSERT_EQ(view->getSize(&size), kResultOk);
    ASSERT_EQ(size.getWidth(), 1100);
    ASSERT_EQ(size.getHeight(), 760);
    host = std::make_unique<TestHost>(size.getWidth(), size.getHeight(), false);
    SetClientSize(host->Window(), size.getWidth(), size.getHeight());
    ASSERT_EQ(ikit::igfx::GetWindowDpiScale(host->Window()) * 96.0f, static_cast<float>(c.windowDpi))
        << "a session of another DPI";
    if (c.factor > 0.0f) SendFactor(c.factor);
    frame = Ref<HostFrame>::adopt(new HostFrame(host->Window()));
    ASSERT_EQ(view->setFrame(frame.get()), kResultOk);
    ASSERT_EQ(view->attached(host->Window(), kPlatformTypeHWND), kResultOk);
    editor = FindWindowExW(host->Window(), nullptr, nullptr, nullptr);
    ASSERT_NE(editor, nullptr);

    ExpectEditorAt(c.openedScale, c.openRequests);
    RunTicks();
    ExpectEditorAt(c.openedScale, c.openRequests);
    SaveEditorFrame(editor);

    if (c.laterFactor > 0.0f) {
        SCOPED_TRACE("after the later factor");
        frame->requests.clear();
        SendFactor(c.laterFactor);
        ExpectEditorAt(c.laterFactor, 1);
        RunTicks();
        ExpectEditorAt(c.laterFactor, 1);
        SaveEditorFrame(editor);
    }
}

const ScaleCase kCases[] = {
    {"Factor100", 96, 1.0f, 1.0f, 0, 0.0f},
    {"Factor125", 96, 1.25f, 1.25f, 1, 0.0f},
    {"Factor150", 96, 1.5f, 1.5f, 1, 0.0f},
    {"Factor200", 96, 2.0f, 2.0f, 1, 0.0f},
    {"Factor300", 96, 3.0f, 3.0f, 1, 0.0f},
    {"NoFactor", 96, 0.0f, 1.0f, 0, 0.0f},
    {"Factor100Then200", 96, 1.0f, 1.0f, 0, 2.0f},  // the window moved to another screen
    {"NoFactor", 192, 0.0f, 2.0f, 1, 0.0f},
    {"Factor200", 192, 2.0f, 2.0f, 1, 0.0f},
    {"Factor200Then150", 192, 2.0f, 2.0f, 1, 1.5f},
};
INSTANTIATE_TEST_SUITE_P(Cases, QuillornScale, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
}  // namespace quillorn_host

// QUILLORN's editor at every display scale, in a per-monitor DPI-aware host.
// Runs in wine sessions of their own at 96 and 192 DPI whose screens hold the
// editor at 300 %; each session runs the cases of its DPI (the case names
// carry it).
//
// Hosts differ in the order of their first calls and in how their frame
// answers resizeView, so the host here plays each of them: the sample
// editor host's order (getSize, a window of that size, setContentScaleFactor,
// setFrame, attached) and the scale-first order (setFrame,
// setContentScaleFactor, getSize, a window of that size, attached), with the
// frames of the FrameKind table.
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

bool SameSize(const ViewRect& a, const ViewRect& b)
{
    return a.getWidth() == b.getWidth() && a.getHeight() == b.getHeight();
}

// How a host's frame answers resizeView.
enum class FrameKind {
    // The sample editor host: no window yet fails; a view whose getSize
    // already answers the asked size is left alone; otherwise the window is
    // sized (its WM_SIZE hands the new client size to onSize when getSize
    // differs from it), and onSize gets the asked size when getSize still
    // differs afterwards.
    SampleHost,
    // Sizes its window, reads getSize and always hands its window's new size
    // back with onSize.
    AlwaysOnSize,
    // Sizes its window and says yes; never calls onSize.
    NeverOnSize,
};

class HostFrame : public ComObject<IPlugFrame> {
public:
    explicit HostFrame(FrameKind kind) : kind_(kind) {}

    tresult VST3_CALL resizeView(IPlugView* view, ViewRect* newSize) override
    {
        if (!view || !newSize) return kInvalidArgument;
        requests.push_back(*newSize);
        if (!window) return kResultFalse;
        ViewRect size{};
        switch (kind_) {
        case FrameKind::SampleHost:
            view->getSize(&size);
            if (SameSize(size, *newSize)) return kResultTrue;
            SetClientSize(window, newSize->getWidth(), newSize->getHeight());
            view->getSize(&size);
            if (!SameSize(size, *newSize)) {
                ViewRect asked = *newSize;
                view->onSize(&asked);
            }
            return kResultTrue;
        case FrameKind::AlwaysOnSize: {
            SetClientSize(window, newSize->getWidth(), newSize->getHeight());
            view->getSize(&size);
            const SIZE client = ClientSize(window);
            ViewRect mine{0, 0, client.cx, client.cy};
            view->onSize(&mine);
            return kResultOk;
        }
        case FrameKind::NeverOnSize:
            SetClientSize(window, newSize->getWidth(), newSize->getHeight());
            return kResultOk;
        }
        return kResultFalse;
    }

    HWND window = nullptr;  // the host window, once it exists
    std::vector<ViewRect> requests;

private:
    FrameKind kind_;
};

const char* FrameName(FrameKind kind)
{
    switch (kind) {
    case FrameKind::SampleHost: return "SampleHostFrame";
    case FrameKind::AlwaysOnSize: return "AlwaysOnSizeFrame";
    case FrameKind::NeverOnSize: return "NeverOnSizeFrame";
    }
    return "";
}

// Device pixels of editor units at a screen scale (the draw scale stays 1).
int Pixels(int units, float scale)
{
    return static_cast<int>(static_cast<float>(units) * scale);
}

// A plug-in instance and the host side of one editor view at a time.
class ScaleHost : public host::ModuleFixture {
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
        CloseView();
        if (plugin) {
            EXPECT_EQ(plugin->terminate(), kResultOk);
            EXPECT_EQ(plugin->releaseAll(), 0u);
        }
        host::ModuleFixture::TearDown();
    }

    // Creates a view and attaches it in a new host window, in the sample
    // host's order or scale first, sending the factor when there is one.
    // The size getSize gave before the window was made is kept.
    void OpenView(FrameKind kind, bool scaleFirst, float factor, int windowDpi)
    {
        view = Ref<IPlugView>::adopt(plugin->controller()->createView(ViewType::kEditor));
        ASSERT_TRUE(view);
        frame = Ref<HostFrame>::adopt(new HostFrame(kind));
        if (scaleFirst) {
            ASSERT_EQ(view->setFrame(frame.get()), kResultOk);
            if (factor > 0.0f) SendFactor(factor);
        }
        ASSERT_EQ(view->getSize(&sizeBeforeWindow), kResultOk);
        host = std::make_unique<TestHost>(sizeBeforeWindow.getWidth(), sizeBeforeWindow.getHeight(), false);
        frame->window = host->Window();
        if (kind == FrameKind::SampleHost) {
            IPlugView* v = view.get();
            host->onClientSized = [v](int width, int height) {
                ViewRect size{};
                v->getSize(&size);
                ViewRect client{0, 0, width, height};
                if (!SameSize(size, client)) v->onSize(&client);
            };
        }
        SetClientSize(host->Window(), sizeBeforeWindow.getWidth(), sizeBeforeWindow.getHeight());
        ASSERT_EQ(ikit::igfx::GetWindowDpiScale(host->Window()) * 96.0f, static_cast<float>(windowDpi))
            << "a session of another DPI";
        if (!scaleFirst) {
            if (factor > 0.0f) SendFactor(factor);
            ASSERT_EQ(view->setFrame(frame.get()), kResultOk);
        }
        ASSERT_EQ(view->attached(host->Window(), kPlatformTypeHWND), kResultOk);
        editor = FindWindowExW(host->Window(), nullptr, nullptr, nullptr);
        ASSERT_NE(editor, nullptr);
    }

    // Removes and releases the view, then closes the host window, as hosts do.
    void CloseView()
    {
        if (host) host->onClientSized = nullptr;
        if (view) {
            EXPECT_EQ(view->removed(), kResultOk);
            view.reset();
        }
        host.reset();
        frame.reset();
        editor = nullptr;
    }

    void SendFactor(float factor)
    {
        auto scaling = queryRef<IPlugViewContentScaleSupport>(view.get());
        ASSERT_TRUE(scaling);
        EXPECT_EQ(scaling->setContentScaleFactor(factor), kResultOk);
    }

    // Host window, editor window and getSize agree on the editor's size at
    // this scale, the frame was asked this often and always for that size,
    // and the editor is drawn to its bottom-right corner.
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

    // The editor opened at this scale after this many requests, also after a
    // while; then, for a later factor, it follows with one request.
    void ExpectOpenedAndFollowing(float openedScale, size_t openRequests, float laterFactor, bool saveFrames)
    {
        ExpectEditorAt(openedScale, openRequests);
        RunTicks();
        ExpectEditorAt(openedScale, openRequests);
        if (saveFrames) SaveEditorFrame(editor);
        if (laterFactor > 0.0f) {
            SCOPED_TRACE("after the later factor");
            frame->requests.clear();
            SendFactor(laterFactor);
            ExpectEditorAt(laterFactor, 1);
            RunTicks();
            ExpectEditorAt(laterFactor, 1);
            if (saveFrames) SaveEditorFrame(editor);
        }
    }

    std::unique_ptr<HostedPlugin> plugin;
    Ref<IPlugView> view;
    std::unique_ptr<TestHost> host;
    Ref<HostFrame> frame;
    HWND editor = nullptr;
    ViewRect sizeBeforeWindow{};
};

// One view of a fresh instance, in the sample host's order, with a frame
// that always calls onSize.
struct ScaleCase {
    const char* name;
    int windowDpi;
    float factor;       // sent before attached; 0: none
    float openedScale;  // the screen scale the editor opens at
    int openRequests;   // resizeView calls while opening
    float laterFactor;  // sent once the editor is open; 0: none
};

std::string CaseName(const ::testing::TestParamInfo<ScaleCase>& info)
{
    return std::string(info.param.name) + "Dpi" + std::to_string(info.param.windowDpi);
}

class QuillornScale : public ScaleHost, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(QuillornScale, TheHostWindowFitsTheEditor)
{
    const ScaleCase& c = GetParam();
    OpenView(FrameKind::AlwaysOnSize, false, c.factor, c.windowDpi);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(sizeBeforeWindow.getWidth(), 1100);
    ASSERT_EQ(sizeBeforeWindow.getHeight(), 760);
    ExpectOpenedAndFollowing(c.openedScale, c.openRequests, c.laterFactor, true);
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

// One instance whose views are opened one after another, as a host opens
// and closes its editor window, by one kind of host.
struct HostCase {
    FrameKind frame;
    bool scaleFirst;
    int windowDpi;
};

std::string HostCaseName(const ::testing::TestParamInfo<HostCase>& info)
{
    return std::string(FrameName(info.param.frame)) + (info.param.scaleFirst ? "ScaleFirst" : "SampleHostOrder") +
           "Dpi" + std::to_string(info.param.windowDpi);
}

class QuillornViews : public ScaleHost, public ::testing::WithParamInterface<HostCase> {};

TEST_P(QuillornViews, EveryViewFitsItsHostWindow)
{
    const HostCase& c = GetParam();
    const struct {
        float factor;       // 0: none
        float laterFactor;  // 0: none
    } views[] = {
        {1.25f, 0.0f}, {1.5f, 0.0f}, {2.0f, 0.0f}, {3.0f, 0.0f},
        {1.5f, 2.0f},  // ends at 200 % ...
        {0.0f, 0.0f},  // ... and the next view gets no factor: its window's DPI rules
    };
    for (const auto& v : views) {
        SCOPED_TRACE(::testing::Message() << "factor " << v.factor << ", later " << v.laterFactor);
        OpenView(c.frame, c.scaleFirst, v.factor, c.windowDpi);
        ASSERT_FALSE(HasFatalFailure());
        // Before attached, getSize answers the size the editor will open at
        // for the factor the host has sent by then.
        const float sizedScale = c.scaleFirst && v.factor > 0.0f ? v.factor : 1.0f;
        EXPECT_EQ(sizeBeforeWindow.getWidth(), Pixels(1100, sizedScale));
        EXPECT_EQ(sizeBeforeWindow.getHeight(), Pixels(760, sizedScale));
        const float opened = v.factor > 0.0f ? v.factor : static_cast<float>(c.windowDpi) / 96.0f;
        // Only the sample host's frames are saved: the others draw the same.
        ExpectOpenedAndFollowing(opened, opened != sizedScale ? 1 : 0, v.laterFactor, c.frame == FrameKind::SampleHost);
        CloseView();
    }
}

const HostCase kHosts[] = {
    {FrameKind::SampleHost, false, 96},   {FrameKind::SampleHost, true, 96},
    {FrameKind::AlwaysOnSize, false, 96}, {FrameKind::AlwaysOnSize, true, 96},
    {FrameKind::NeverOnSize, false, 96},  {FrameKind::NeverOnSize, true, 96},
    {FrameKind::SampleHost, false, 192},  {FrameKind::SampleHost, true, 192},
    {FrameKind::AlwaysOnSize, false, 192}, {FrameKind::AlwaysOnSize, true, 192},
    {FrameKind::NeverOnSize, false, 192},  {FrameKind::NeverOnSize, true, 192},
};
INSTANTIATE_TEST_SUITE_P(Hosts, QuillornViews, ::testing::ValuesIn(kHosts), HostCaseName);

}  // namespace
}  // namespace quillorn_host

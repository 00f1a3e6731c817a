// QUILLORN's editor as a host opens it: the "editor" view of the loaded module
// attached to a real top-level window, drawn on the window layer, read back
// through its print road (screen grabs see no OpenGL content under wine) and
// saved as a PNG of the default page; closed and opened again.
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <atomic>
#include <thread>
#include <vector>

#include "abi/plug_view.h"
#include "graphics/platform/tests/editor_test_host.h"
#include "host_test/module_fixture.h"
#include "testing/plug_frame.h"
#include "tests/vst3_host/quillorn_host.h"

namespace quillorn_host {
namespace {

using ikit::igfx::testing::PrintedPixel;
using ikit::igfx::testing::PrintedToRgba;
using ikit::igfx::testing::PrintEditor;
using ikit::igfx::testing::PumpMessages;
using ikit::igfx::testing::PumpUntil;
using ikit::igfx::testing::SaveEditorFrame;
using ikit::igfx::testing::TestHost;

// Points of the default page and the colour each must show (0xRRGGBB).
struct Probe {
    const char* what;
    int x, y;
    uint32_t rgb;
};
constexpr uint32_t kSelectedTab = 0x463626;  // the BASIC tab, selected
constexpr uint32_t kIdlePanel = 0x1D2529;    // ADVANCED and the preset box, idle
const Probe kDefaultPage[] = {
    {"BASIC tab", 50, 345, kSelectedTab},
    {"ADVANCED tab", 185, 345, kIdlePanel},
    {"preset box", 700, 46, kIdlePanel},
    {"Depth pointer (teal)", 437, 412, 0x71C5BF},
    {"Mix pointer (amber)", 421, 550, 0xD7A56D},
    {"input meter track", 70, 279, 0x121A1D},
    {"page panel", 300, 400, 0x20282C},
};

class QuillornEditor : public host::ModuleFixture {
protected:
    void SetUp() override
    {
        host::ModuleFixture::SetUp();
        plugin = std::make_unique<HostedPlugin>(factory.get(), ClassId());
        ASSERT_TRUE(plugin->valid());
        ASSERT_EQ(plugin->initialize(), kResultOk);
    }
    void TearDown() override
    {
        if (plugin) {
            EXPECT_EQ(plugin->terminate(), kResultOk);
            EXPECT_EQ(plugin->releaseAll(), 0u);
        }
        host::ModuleFixture::TearDown();
    }

    // A new "editor" view attached to the host window; its window, or null.
    HWND Open()
    {
        view = Ref<IPlugView>::adopt(plugin->controller()->createView(ViewType::kEditor));
        if (!view || view->setFrame(frame.get()) != kResultOk ||
            view->attached(host.Window(), kPlatformTypeHWND) != kResultOk)
            return nullptr;
        return FindWindowExW(host.Window(), nullptr, nullptr, nullptr);
    }
    void Close()
    {
        EXPECT_EQ(view->removed(), kResultOk);
        view.reset();
        PumpMessages();
    }

    // Waits for the frame that shows the colour at the point.
    bool Shows(HWND editor, int x, int y, uint32_t rgb)
    {
        return PumpUntil([&] { return PrintedPixel(editor, x, y) == rgb; });
    }

    void Click(HWND editor, int x, int y)
    {
        const LPARAM at = MAKELPARAM(x, y);
        SendMessageW(editor, WM_MOUSEMOVE, 0, at);
        SendMessageW(editor, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(editor, WM_LBUTTONUP, 0, at);
    }

    TestHost host{1100, 760, false};
    std::unique_ptr<HostedPlugin> plugin;
    Ref<doubles::PlugFrame> frame = Ref<doubles::PlugFrame>::adopt(new doubles::PlugFrame);
    Ref<IPlugView> view;
};

TEST_F(QuillornEditor, OpensTheDefaultPageInTheHostWindow)
{
    HWND editor = Open();
    ASSERT_NE(editor, nullptr);
    RECT client = {};
    GetClientRect(editor, &client);
    EXPECT_EQ(client.right, 1100);
    EXPECT_EQ(client.bottom, 760);

    ASSERT_TRUE(Shows(editor, 50, 345, kSelectedTab)) << "no frame drawn";
    int width = 0, height = 0;
    std::vector<uint32_t> pixels = PrintEditor(editor, width, height);
    for (const Probe& p : kDefaultPage)
        EXPECT_EQ(pixels[static_cast<size_t>(p.y) * width + p.x] & 0xFFFFFF, p.rgb) << p.what;

    // The picture for a person to look at.
    const std::vector<uint8_t> rgba = PrintedToRgba(pixels);
    EXPECT_NE(stbi_write_png(QUILLORN_EDITOR_PNG, width, height, 4, rgba.data(), width * 4), 0);
    Close();
}

TEST_F(QuillornEditor, EveryOpeningStartsOnTheBasicPage)
{
    for (int opening = 0; opening < 3; ++opening) {
        SCOPED_TRACE(opening);
        HWND editor = Open();
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(Shows(editor, 50, 345, kSelectedTab));
        EXPECT_EQ(PrintedPixel(editor, 185, 345), kIdlePanel);
        Click(editor, 253, 341);  // ADVANCED
        EXPECT_TRUE(Shows(editor, 185, 345, kSelectedTab)) << "ADVANCED took the click";
        EXPECT_EQ(PrintedPixel(editor, 50, 345), kIdlePanel);
        Close();
    }
}

TEST_F(QuillornEditor, SurvivesHostsThatDestroyTheParentBeforeRemovingTheView)
{
    ASSERT_TRUE(plugin->start(48000, kSample32, kMaxBlock));
    std::atomic<bool> stop{false};
    std::thread audio([&] {
        const Stereo input = Noise(kMaxBlock);
        while (!stop)
            plugin->render(input, {kMaxBlock});
    });
    // A failed assertion leaves the cycles, never the audio thread running.
    const auto cycles = [&] {
        for (int cycle = 0; cycle < 20; ++cycle) {
            SCOPED_TRACE(cycle);
            HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 1100, 760, host.Window(),
                                          nullptr, nullptr, nullptr);
            view = Ref<IPlugView>::adopt(plugin->controller()->createView(ViewType::kEditor));
            ASSERT_TRUE(view);
            ASSERT_EQ(view->setFrame(frame.get()), kResultOk);
            ASSERT_EQ(view->attached(parent, kPlatformTypeHWND), kResultOk);
            HWND editor = FindWindowExW(parent, nullptr, nullptr, nullptr);
            ASSERT_NE(editor, nullptr);
            // Some cycles go down with frames drawn, the others before the first.
            if (cycle % 4 == 0)
                EXPECT_TRUE(Shows(editor, 50, 345, kSelectedTab));
            else
                PumpMessages();
            DestroyWindow(parent);
            EXPECT_FALSE(IsWindow(editor));
            EXPECT_EQ(view->removed(), kResultOk);
            view.reset();
            PumpMessages();
            WNDCLASSW info;
            EXPECT_FALSE(GetClassInfoW(module.handle(), L"IKitWndClass", &info)) << "the window class stayed behind";
        }
    };
    cycles();
    stop = true;
    audio.join();

    HWND editor = Open();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(Shows(editor, 50, 345, kSelectedTab)) << "no frame after the host's teardowns";
    SaveEditorFrame(editor);
    Close();
    plugin->stop();
}

}  // namespace
}  // namespace quillorn_host

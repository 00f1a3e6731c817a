// QUILLORN's main window in process, over its editor and a host without
// devices: its size limits and how it follows a change of the screen's DPI.
#include <gtest/gtest.h>

#include <windows.h>

#include "framework/standalone/ikit_app.h"
#include "framework/standalone/main_dialog.h"
#include "framework/standalone/main_window_ids.h"
#include "framework/standalone/standalone_host.h"
#include "graphics/igfx.h"

namespace ikit {
namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandaloneHost* host = StandaloneHost::Create();
        ASSERT_NE(host, nullptr);
        host->SetNoIO(true);
        gInstance = GetModuleHandleW(nullptr);
        window_ = CreateDialogParamW(gInstance, MAKEINTRESOURCEW(kDialogMain), nullptr, MainDialogProc, 0);
        ASSERT_NE(window_, nullptr);
        ASSERT_NE(gStandaloneHost->Plugin()->GetGraphics(), nullptr) << "no editor";
    }
    void TearDown() override
    {
        if (window_)
            DestroyWindow(window_);  // deletes the host and asks the program to quit
        delete gStandaloneHost;
        MSG quit;
        PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }

    IKitAPP& Plugin() { return *gStandaloneHost->Plugin(); }
    igfx::IGfx& Graphics() { return *dynamic_cast<igfx::IGfx*>(Plugin().GetGraphics()); }

    HWND window_ = nullptr;
};

TEST_F(MainWindowTest, TracksBetweenTheEditorsLimits)
{
    MINMAXINFO limits = {};
    SendMessageW(window_, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, 366);
    EXPECT_EQ(limits.ptMinTrackSize.y, 253);
    EXPECT_EQ(limits.ptMaxTrackSize.x, 3300);
    EXPECT_EQ(limits.ptMaxTrackSize.y, 2280);
}

TEST_F(MainWindowTest, ADpiChangeTakesTheSuggestedPlaceAndTheWindowsScale)
{
    // The editor still on a screen of 1.5; the window's own DPI here is 96.
    Graphics().ApplyScreenScale(1.5f);
    ASSERT_EQ(Plugin().EditorWidth(), 1650);
    RECT suggested = {40, 30, 540, 430};
    SendMessageW(window_, WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&suggested));

    EXPECT_EQ(Graphics().GetScreenScale(), 1.0f);
    EXPECT_EQ(Graphics().DrawScale(), 1.0f);
    RECT placed = {}, client = {};
    GetWindowRect(window_, &placed);
    GetClientRect(window_, &client);
    EXPECT_EQ(placed.left, suggested.left);
    EXPECT_EQ(placed.top, suggested.top);
    // Sized to the editor, not to the suggestion.
    EXPECT_EQ(client.right, 1100);
    EXPECT_EQ(client.bottom, 760);
}

}  // namespace
}  // namespace ikit

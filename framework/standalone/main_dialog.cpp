// The main window: a dialog whose client area the plug-in's editor fills, its
// menu commands and its screenshots. GUI thread.
#include "framework/standalone/main_dialog.h"

#include <shellapi.h>

#include <ctime>
#include <string>

#include "framework/standalone/ikit_app.h"
#include "framework/standalone/main_window_ids.h"
#include "framework/standalone/preferences_ids.h"
#include "framework/standalone/program_names.h"
#include "framework/standalone/standalone_host.h"
#include "framework/standalone/win_utf8.h"
#include "framework/standalone/window_screenshot.h"
#include "framework/time_format.h"
#include "framework/utf8.h"
#include "graphics/platform/igfx_win.h"

namespace ikit {

// Set by WinMain and used as the module that holds the Preferences dialog template.
HINSTANCE gInstance = nullptr;

namespace {

// The one-shot screenshot timer fires half a second after the window is shown; WM_TIMER then saves
// the shot and destroys the window.
constexpr UINT_PTR kScreenshotTimerId = 1001;
constexpr UINT kScreenshotDelayMs = 500;

// Null before the host exists and after Destroy clears gStandaloneHost, so each caller tests the
// result.
IKitAPP* Plugin()
{
    return gStandaloneHost ? gStandaloneHost->Plugin() : nullptr;
}

// The window's frame: window size minus client size.
SIZE FrameSize(HWND window)
{
    RECT outer = {}, client = {};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    // The client rectangle starts at 0,0, so right and bottom are the client width and height. For
    // example, an 816x639 window around an 800x600 client gives a 16x39 frame.
    return {(outer.right - outer.left) - client.right, (outer.bottom - outer.top) - client.bottom};
}

// Opens the editor, then reads its size, adds the frame and centres the window on the primary
// screen. For example, an 800x600 editor on a 1920x1080 screen is placed at 560,240.
void InitDialog(HWND window)
{
    gMainWindow = window;
    IKitAPP* plugin = Plugin();
    if (plugin) {
        gStandaloneHost->OpenEditor(window);
        const SIZE frame = FrameSize(window);
        const int width = plugin->EditorWidth();
        const int height = plugin->EditorHeight();
        const int x = GetSystemMetrics(SM_CXSCREEN) / 2 - width / 2;
        const int y = GetSystemMetrics(SM_CYSCREEN) / 2 - height / 2;
        SetWindowPos(window, nullptr, x, y, width + frame.cx, height + frame.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(window, SW_SHOW);
    // A non-empty screenshot path turns the run into a one-shot capture that ends when the timer
    // fires.
    if (gStandaloneHost && gStandaloneHost->ScreenshotPath()[0])
        SetTimer(window, kScreenshotTimerId, kScreenshotDelayMs, nullptr);
}

// Applies the new DPI scale to the graphics surface first. It keeps the suggested top-left corner
// but takes the size from the editor plus the frame, not from the suggested rectangle.
void FollowDpiChange(HWND window, const RECT& suggested)
{
    IKitAPP* plugin = Plugin();
    if (!plugin)
        return;
    const float scale = igfx::GetWindowDpiScale(window);
    const SIZE frame = FrameSize(window);
    if (igfx::IGfxSurface* graphics = plugin->GetGraphics())
        graphics->ApplyScreenScale(scale);
    SetWindowPos(window, nullptr, suggested.left, suggested.top, plugin->EditorWidth() + frame.cx,
                 plugin->EditorHeight() + frame.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void LimitTrackingSize(HWND window, MINMAXINFO& limits)
{
    const IKitAPP* plugin = Plugin();
    const float scale = igfx::GetWindowDpiScale(window);
    limits.ptMinTrackSize.x = static_cast<LONG>(plugin->MinEditorWidth() * scale);
    limits.ptMinTrackSize.y = static_cast<LONG>(plugin->MinEditorHeight() * scale);
    limits.ptMaxTrackSize.x = static_cast<LONG>(plugin->MaxEditorWidth() * scale);
    limits.ptMaxTrackSize.y = static_cast<LONG>(plugin->MaxEditorHeight() * scale);
}

void ShowAbout(HWND window)
{
    IKitAPP* plugin = Plugin();
    // The plug-in may handle About itself; the built-in box appears only when OnAboutCommand
    // returns false.
    if (plugin && plugin->OnAboutCommand())
        return;
    // Built once on the first call and reused afterwards.
    static const std::string text = std::string(kProgramNames.makerNotice) + "\nBuilt on " + __DATE__;
    MessageBoxUtf8(window, text.c_str(), kProgramNames.windowTitle, MB_OK);
}

void ShowPreferences(HWND window)
{
    // Settings are saved only when the dialog ends with OK and the host still exists. Cancel
    // restores them inside the dialog procedure.
    if (DialogBoxParamW(gInstance, MAKEINTRESOURCEW(kDialogPreferences), window, PreferencesDialogProc, 0) == IDOK &&
        gStandaloneHost)
        gStandaloneHost->SaveSettings();
}

void ShowManual(HWND window)
{
    IKitAPP* plugin = Plugin();
    if (!plugin || !plugin->OnManualCommand())
        MessageBoxUtf8(window, "See the manual", kProgramNames.windowTitle, MB_OK);
}

// "<temp folder><title>_screenshot_<local time>.png"; the temp folder through the
// wide call, so a user name outside the code page survives.
std::string ScreenshotPathInTempFolder()
{
    wchar_t folder[MAX_PATH + 1] = {};
    // A return of 0 means failure and yields an empty path, which the menu handler reports as an
    // error.
    if (GetTempPathW(MAX_PATH + 1, folder) == 0)
        return {};
    HeapString folderUtf8;
    WideToUtf8(folder, folderUtf8);
    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    // The time stamp uses local time, not UTC.
    localtime_s(&local, &now);
    char stamp[32] = {};
    FormatTimeUtf8(stamp, sizeof(stamp), "%Y%m%d_%H%M%S", &local);
    HeapString path;
    path.SetFormatted(512, "%s%s_screenshot_%s.png", folderUtf8.Get(), kProgramNames.windowTitle, stamp);
    return path.Get();
}

void SaveScreenshotFromMenu(HWND window)
{
    const std::string path = ScreenshotPathInTempFolder();
    if (path.empty() || !SaveWindowScreenshot(gMainWindow, path.c_str())) {
        MessageBoxUtf8(window, "Failed to save screenshot", "Error", MB_OK);
        return;
    }
    HeapString text;
    // The 64 extra bytes cover the fixed wording around the path.
    text.SetFormatted(static_cast<int>(path.size()) + 64, "Screenshot saved to:\n%s\n\nOpen it?", path.c_str());
    if (MessageBoxUtf8(window, text.Get(), "Screenshot Saved", MB_YESNO) != IDYES)
        return;
    const TypedBuffer<wchar_t> widePath = Utf8ToWide(path.c_str());
    // The file opens with its default handler, and the result of ShellExecuteW is not checked.
    ShellExecuteW(window, L"open", widePath.Get(), nullptr, nullptr, SW_SHOWNORMAL);
}

void Command(HWND window, int id)
{
    switch (id) {
    case kCommandAbout:
        ShowAbout(window);
        break;
    case kCommandPreferences:
        ShowPreferences(window);
        break;
    case kCommandQuit:
        DestroyWindow(window);
        break;
    case kCommandReadManual:
        ShowManual(window);
        break;
    case kCommandSaveScreenshot:
        SaveScreenshotFromMenu(window);
        break;
    default:  // the debug commands do nothing in this program
        break;
    }
}

// Order matters here. The editor closes while host and plug-in still exist. The global is cleared
// before the delete, so messages arriving later find no host. Only then is the quit posted.
void Destroy()
{
    if (gStandaloneHost)
        gStandaloneHost->CloseEditor();
    gMainWindow = nullptr;
    StandaloneHost* host = gStandaloneHost;
    gStandaloneHost = nullptr;
    delete host;  // fade-out, stream and MIDI shut down, plug-in deleted
    PostQuitMessage(0);
}

}  // namespace

INT_PTR CALLBACK MainDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        InitDialog(window);
        return TRUE;
    case WM_SIZE: {
        // Minimised and other size kinds are ignored, so the editor never follows a 0x0 client
        // area.
        if (wParam != SIZE_RESTORED && wParam != SIZE_MAXIMIZED)
            return FALSE;
        IKitAPP* plugin = Plugin();
        // The editor follows the client area only if it allows host resizing.
        if (plugin && plugin->HostMayResize()) {
            RECT client = {};
            GetClientRect(window, &client);
            plugin->OnHostResizedEditor(client.right, client.bottom);
        }
        return TRUE;
    }
    case WM_GETMINMAXINFO:
        // Before the plug-in exists, the system's default limits stand.
        if (!Plugin())
            return TRUE;
        LimitTrackingSize(window, *reinterpret_cast<MINMAXINFO*>(lParam));
        return FALSE;
    case WM_DPICHANGED:
        FollowDpiChange(window, *reinterpret_cast<const RECT*>(lParam));
        return FALSE;
    case WM_TIMER:
        if (wParam != kScreenshotTimerId)
            return FALSE;
        // The timer is killed first so the shot is taken only once.
        KillTimer(window, kScreenshotTimerId);
        if (gStandaloneHost)
            SaveWindowScreenshot(gMainWindow, gStandaloneHost->ScreenshotPath());
        DestroyWindow(window);  // the program ends, saved or not
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(window);
        return TRUE;
    case WM_DESTROY:
        Destroy();
        return TRUE;
    case WM_COMMAND:
        // The low word carries the menu or accelerator command id.
        Command(window, LOWORD(wParam));
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace ikit

// The standalone program's entry: one instance, the host, the command line,
// audio and MIDI, the main window and the message loop. GUI thread.
#include <windows.h>

#include <commctrl.h>

#include <exception>
#include <sstream>
#include <string>

#include "framework/standalone/main_dialog.h"
#include "framework/standalone/main_window_ids.h"
#include "framework/standalone/program_names.h"
#include "framework/standalone/standalone_host.h"
#include "framework/standalone/win_utf8.h"
#include "framework/utf8.h"

namespace ikit {

namespace {

constexpr UINT kMessageRetryMs = 10;

struct CommandLine {
    std::string screenshotPath;
    bool noIO = false;
};

// The arguments after the program name, as UTF-8 (read as UTF-16, so paths
// outside the code page survive).
std::string ProgramArguments()
{
    const wchar_t* line = GetCommandLineW();
    if (!line)
        return {};
    if (*line == L'"') {
        for (++line; *line && *line != L'"'; ++line) {
        }
        if (*line)
            ++line;
    } else {
        while (*line && *line != L' ' && *line != L'\t')
            ++line;
    }
    while (*line == L' ' || *line == L'\t')
        ++line;
    HeapString utf8;
    WideToUtf8(line, utf8);
    return utf8.Get();
}

// Split at blanks, no quoting: "--screenshot" takes the next token as its path.
CommandLine ParseCommandLine(const std::string& arguments)
{
    CommandLine parsed;
    std::istringstream tokens(arguments);
    std::string token;
    while (tokens >> token) {
        if (token == "--no-io")
            parsed.noIO = true;
        else if (token == "--screenshot")
            tokens >> parsed.screenshotPath;  // stays empty when it was the last token
    }
    if (!parsed.screenshotPath.empty())
        parsed.noIO = true;
    return parsed;
}

// Per-monitor awareness (version 2) where the system offers it.
void BecomeDpiAware()
{
    using SetContextFunction = BOOL(WINAPI*)(HANDLE);
    HMODULE user32 = LoadLibraryUtf8("user32.dll");
    if (!user32)
        return;
    const auto setContext = reinterpret_cast<SetContextFunction>(
        reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
    if (setContext)
        setContext(reinterpret_cast<HANDLE>(static_cast<intptr_t>(-4)));
}

bool IsDialogWindow(HWND window)
{
    wchar_t name[16] = {};
    return GetClassNameW(window, name, 16) > 0 && lstrcmpW(name, L"#32770") == 0;
}

// The dialog that owns the window: the first top-level dialog up the parents,
// else the outermost child dialog met on the way.
HWND OwnerDialog(HWND window)
{
    HWND childDialog = nullptr;
    for (; window; window = GetParent(window)) {
        if (!IsDialogWindow(window))
            continue;
        if (!(GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD))
            return window;
        childDialog = window;
    }
    return childDialog;
}

// Accelerators and dialog keys first; what they leave is translated.
void RouteMessage(MSG& message, HACCEL accelerators)
{
    if (message.hwnd) {
        if (gMainWindow && ((accelerators && TranslateAcceleratorW(gMainWindow, accelerators, &message)) ||
                            IsDialogMessageW(gMainWindow, &message)))
            return;
        HWND owner = OwnerDialog(message.hwnd);
        if (owner && IsDialogMessageW(owner, &message))
            return;
        TranslateMessage(&message);
    }
    DispatchMessageW(&message);
}

// Start-up after the host exists; false when there is no window to run.
bool StartUp(HACCEL& accelerators)
{
    StandaloneHost* host = StandaloneHost::Create();
    if (!host)
        return false;
    const CommandLine commandLine = ParseCommandLine(ProgramArguments());
    host->SetNoIO(commandLine.noIO);
    host->SetScreenshotPath(commandLine.screenshotPath.c_str());
    host->Init();
    host->ApplyAudioSettings();
    accelerators = LoadAcceleratorsW(gInstance, MAKEINTRESOURCEW(kAcceleratorsMain));
    BecomeDpiAware();
    CreateDialogParamW(gInstance, MAKEINTRESOURCEW(kDialogMain), nullptr, MainDialogProc, 0);
    if (!gMainWindow)
        return false;
    // The debug popup goes; its commands stay reachable through the accelerators.
    DeleteMenu(GetMenu(gMainWindow), 1, MF_BYPOSITION);
    DrawMenuBar(gMainWindow);
    return true;
}

int RunProgram(HINSTANCE instance)
{
    // Created, not opened first: of two starts at the same moment one sees the other.
    HANDLE mutex = CreateMutexW(nullptr, FALSE, Utf8ToWide(kProgramNames.mutexName).Get());
    if (mutex && GetLastError() == ERROR_ALREADY_EXISTS) {
        if (HWND running = FindWindowW(nullptr, Utf8ToWide(kProgramNames.windowTitle).Get()))
            SetForegroundWindow(running);
        CloseHandle(mutex);
        return 0;
    }
    gInstance = instance;
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    int exitCode = 1;
    HACCEL accelerators = nullptr;
    try {
        if (StartUp(accelerators)) {
            for (;;) {
                MSG message;
                const BOOL got = GetMessageW(&message, nullptr, 0, 0);
                if (got == -1) {
                    Sleep(kMessageRetryMs);
                    continue;
                }
                if (got == 0) {
                    exitCode = 0;
                    break;
                }
                RouteMessage(message, accelerators);
            }
        }
    } catch (const std::exception&) {
        exitCode = 1;
    }
    if (gMainWindow)
        DestroyWindow(gMainWindow);  // its WM_DESTROY deletes the host
    // A start-up that failed leaves the host behind. It goes now, not at process
    // exit: its plug-in's timer unregisters from a registry that exit destroys first.
    delete gStandaloneHost;
    if (mutex)
        CloseHandle(mutex);
    return exitCode;
}

}  // namespace

}  // namespace ikit

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/, int /*show*/)
{
    return ikit::RunProgram(instance);
}

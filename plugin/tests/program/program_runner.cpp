/*
 * Starts the built program as a child process and watches it from outside. The constructor starts
 * it and keeps its process and thread handles; WaitForWindow polls EnumWindows every 20 ms for up
 * to 20 s for a visible window of this process with a given class and title, and stops early once
 * the process has exited. WaitForExit and the destructor use the same process handle, and the
 * destructor ends a program still running before closing both handles. Free helpers give the
 * program, settings and temporary paths and read the text of another process's dialog.
 */
#include "program_runner.h"

#include <shlobj.h>

#include <vector>

#include "framework/standalone/tests/program/wine_path.h"

namespace quillorn_test {

namespace {

constexpr DWORD kWindowWaitMs = 20000;
constexpr DWORD kPollMs = 20;

struct WindowSearch {
    DWORD processId;
    const wchar_t* className;
    const wchar_t* title;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM data)
{
    auto& search = *reinterpret_cast<WindowSearch*>(data);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    wchar_t name[64] = {}, title[128] = {};
    GetClassNameW(window, name, 64);
    GetWindowTextW(window, title, 128);
    // All four must hold; returning FALSE stops EnumWindows at the first match.
    if (processId == search.processId && IsWindowVisible(window) && lstrcmpW(name, search.className) == 0 &&
        lstrcmpW(title, search.title) == 0) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CollectText(HWND child, LPARAM data)
{
    auto& text = *reinterpret_cast<std::wstring*>(data);
    wchar_t buffer[1024] = {};
    DWORD_PTR length = 0;
    // WM_GETTEXT is carried across processes; GetWindowText would not ask.
    SendMessageTimeoutW(child, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 2000, &length);
    // Children with no text add nothing, so empty controls leave no blank lines.
    if (buffer[0])
        text += std::wstring(buffer) + L"\n";
    return TRUE;
}

}  // namespace

ProgramRunner::ProgramRunner(const std::wstring& arguments)
{
    // The quoted path stays one argument even when it holds spaces.
    std::wstring line = L"\"" + ProgramPath() + L"\" " + arguments;
    // CreateProcessW may write into its command line, so it gets a writable, zero-terminated copy.
    std::vector<wchar_t> mutableLine(line.begin(), line.end());
    mutableLine.push_back(0);
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    if (!CreateProcessW(ProgramPath().c_str(), mutableLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process_))
        process_ = {};
}

ProgramRunner::~ProgramRunner()
{
    if (!process_.hProcess)
        return;
    // Only a program still running is ended, with exit code 99, and is given up to 5 s to go.
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.hProcess, 99);
        WaitForSingleObject(process_.hProcess, 5000);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

HWND ProgramRunner::WaitForWindow(const wchar_t* className, const wchar_t* title)
{
    WindowSearch search = {process_.dwProcessId, className, title, nullptr};
    // At most 1000 polls of 20 ms; a failed start skips the loop and returns null.
    for (DWORD waited = 0; Started() && waited < kWindowWaitMs; waited += kPollMs) {
        EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found || WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0)
            break;
        Sleep(kPollMs);
    }
    return search.found;
}

HWND ProgramRunner::WaitForMainWindow()
{
    return WaitForWindow(L"#32770", L"QUILLORN");
}

HWND ProgramRunner::WaitForDialog(const wchar_t* title)
{
    return WaitForWindow(L"#32770", title);
}

long ProgramRunner::WaitForExit(DWORD waitMs)
{
    // -1 covers both a failed start and a program still running after waitMs.
    if (!Started() || WaitForSingleObject(process_.hProcess, waitMs) != WAIT_OBJECT_0)
        return -1;
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return static_cast<long>(code);
}

std::wstring ProgramPath()
{
    // The empty wide literal joins with the macro's string to make it a wide string.
    return WinePath(L"" QUILLORN_PROGRAM_PATH);
}

std::wstring SettingsPath()
{
    wchar_t folder[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, folder);
    // Built on the local application data folder of the user running the test.
    return std::wstring(folder) + L"\\Quillorn\\settings.ini";
}

std::wstring TempFolder()
{
    wchar_t folder[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, folder);
    return folder;
}

std::wstring DialogText(HWND dialog)
{
    std::wstring text;
    EnumChildWindows(dialog, CollectText, reinterpret_cast<LPARAM>(&text));
    return text;
}

}  // namespace quillorn_test

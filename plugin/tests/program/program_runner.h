// Starts QUILLORN.exe for one test and watches it from outside: its main
// window, its dialogs, its exit code; a program still running at the end of the
// test is ended, so the next start is not taken for a second instance.
#pragma once

#include <windows.h>

#include <string>

namespace quillorn_test {

class ProgramRunner {
public:
    // arguments as the command line holds them after the program's name.
    explicit ProgramRunner(const std::wstring& arguments);
    ~ProgramRunner();
    ProgramRunner(const ProgramRunner&) = delete;
    ProgramRunner& operator=(const ProgramRunner&) = delete;

    bool Started() const { return process_.hProcess != nullptr; }
    // The program's visible main window, or null when none shows within the wait.
    HWND WaitForMainWindow();
    // The program's visible top-level dialog with that title, or null.
    HWND WaitForDialog(const wchar_t* title);
    // The exit code, or -1 when the program is still running after waitMs.
    long WaitForExit(DWORD waitMs = 20000);

private:
    HWND WaitForWindow(const wchar_t* className, const wchar_t* title);
    PROCESS_INFORMATION process_ = {};
};

// Z:\... path of the program under wine.
std::wstring ProgramPath();
// %LOCALAPPDATA%\Quillorn\settings.ini
std::wstring SettingsPath();
// The temporary folder, with its trailing backslash.
std::wstring TempFolder();
// The text of every child window of a dialog of another process, joined by newlines.
std::wstring DialogText(HWND dialog);

}  // namespace quillorn_test

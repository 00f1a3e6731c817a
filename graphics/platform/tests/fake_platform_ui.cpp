/*
 * Swaps the platform UI function table for fakes that record each call's arguments in one shared
 * log and answer from values the test set in that same log. FakePlatformUi installs the fakes
 * through ReplacePlatformUi when it is built and keeps the table that call hands back. It puts
 * that table back when it is destroyed. Its log member refers to the file-level log, which the
 * constructor resets once the fakes are in place, so each fake starts with empty records and
 * default answers.
 */
#include "fake_platform_ui.h"

#include <cwchar>

namespace ikit::igfx::testing {

namespace {

// The fakes are plain functions with no context argument, so they reach their records and answers
// through this one file-level object.
FakeUiLog gLog;

std::wstring Text(LPCWSTR text)
{
    // A null text is recorded as an empty string, so tests can compare texts without checking for
    // null.
    return text ? text : L"";
}

int WINAPI FakeMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    gLog.boxes.push_back({owner, Text(text), Text(caption), type});
    return gLog.boxAnswer;
}

BOOL FileDialog(LPOPENFILENAMEW dialog, bool save)
{
    // The filter's second half is the pattern.
    const std::wstring filterPattern = dialog->lpstrFilter ? dialog->lpstrFilter + std::wcslen(dialog->lpstrFilter) + 1 : L"";
    gLog.fileDialogs.push_back({*dialog, save, Text(dialog->lpstrFile), Text(dialog->lpstrInitialDir),
                                Text(dialog->lpstrDefExt), filterPattern});
    // An empty choice stands for a cancelled dialog: FALSE is returned and the caller's file
    // buffer is left as it was.
    if (gLog.fileChoice.empty())
        return FALSE;
    // wcsncpy also fills the rest of the caller's buffer with zeros, up to nMaxFile characters.
    std::wcsncpy(dialog->lpstrFile, gLog.fileChoice.c_str(), dialog->nMaxFile);
    return TRUE;
}

BOOL WINAPI FakeOpen(LPOPENFILENAMEW dialog)
{
    return FileDialog(dialog, false);
}

BOOL WINAPI FakeSave(LPOPENFILENAMEW dialog)
{
    return FileDialog(dialog, true);
}

BOOL WINAPI FakeColour(LPCHOOSECOLORW dialog)
{
    gLog.colourDialogs.push_back(*dialog);
    if (!gLog.colourConfirmed)
        return FALSE;
    dialog->rgbResult = gLog.colourChoice;
    return TRUE;
}

PIDLIST_ABSOLUTE WINAPI FakeFolder(LPBROWSEINFOW dialog)
{
    gLog.folderDialogs.push_back(*dialog);
    // The chosen path is turned into a new item list for the caller, and a cancel gives null.
    return gLog.folderChoice.empty() ? nullptr : ILCreateFromPathW(gLog.folderChoice.c_str());
}

HINSTANCE WINAPI FakeLaunch(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, INT show)
{
    gLog.launches.push_back({owner, Text(verb), Text(file), Text(parameters), Text(directory), show});
    // The default launchResult of 42 is above 32, which callers of ShellExecuteW read as a
    // successful launch.
    return reinterpret_cast<HINSTANCE>(gLog.launchResult);
}

BOOL WINAPI FakeConnected(LPDWORD flags, DWORD)
{
    ++gLog.connectionQueries;
    // Callers may pass null for flags. The second argument is ignored.
    if (flags)
        *flags = 0;
    return gLog.connected ? TRUE : FALSE;
}

}  // namespace

FakePlatformUi::FakePlatformUi()
    : log(gLog),
      previous_(ReplacePlatformUi({FakeMessageBox, FakeOpen, FakeSave, FakeColour, FakeFolder, FakeLaunch,
                                   FakeConnected}))
{
    // This runs after the swap and assigns through the same object that log refers to, so anything
    // recorded by an earlier fake is dropped.
    gLog = FakeUiLog();
}

FakePlatformUi::~FakePlatformUi()
{
    ReplacePlatformUi(previous_);
}

}  // namespace ikit::igfx::testing

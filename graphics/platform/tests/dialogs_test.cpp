// The dialogs, message boxes and launches as the system would be asked for
// them, answered through a fake platform UI table.
#include <gtest/gtest.h>

#include <string>

#include "fake_platform_ui.h"
#include "framework/heap_string.h"
#include "graphics/platform/colour_dialog.h"
#include "graphics/platform/drag_drop_helpers.h"
#include "graphics/platform/file_dialogs.h"
#include "graphics/platform/message_box.h"
#include "graphics/platform/shell_services.h"
#include "test_window.h"

namespace ikit::igfx::testing {
namespace {

// Each test runs with a FakePlatformUi whose log records what the dialogs and launches were asked
// for and whose fields set their answers; owner follows window in declaration order, so the handle
// is already set.
class Dialogs : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(owner, nullptr); }

    FakePlatformUi ui;
    TestWindow window;
    HWND owner = window.Get();
};

TEST_F(Dialogs, FileDialogsAreAskedForWhatTheCallerWants)
{
    // Open asks for an existing path and file, save for an overwrite prompt. The space-separated
    // extensions become a ';'-joined filter with the first one as the default extension, and no
    // extensions give empty ones.
    const struct {
        int action;
        const char* extensions;
        bool save;
        DWORD flags;
        const wchar_t* filterPattern;
        const wchar_t* defaultExtension;
    } rows[] = {
        {kFileOpen, "wav aif", false, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, L"*.wav;*.aif", L"wav"},
        {kFileSave, "fxp", true, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, L"*.fxp", L"fxp"},
        {kFileOpen, nullptr, false, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, L"", L""},
    };
    for (const auto& r : rows) {
        // Cleared for each row so that index 0 is this row's dialog.
        ui.log.fileDialogs.clear();
        HeapString file("preset.fxp");
        HeapString folder("C:\\Presets\\");
        ChooseFileDialog(owner, file, folder, r.action, r.extensions);
        ASSERT_EQ(ui.log.fileDialogs.size(), 1u);
        const auto& seen = ui.log.fileDialogs[0];
        EXPECT_EQ(seen.save, r.save);
        EXPECT_EQ(seen.dialog.hwndOwner, owner);
        EXPECT_EQ(seen.dialog.Flags, r.flags);
        // 260 is MAX_PATH characters for the dialog's name buffer.
        EXPECT_EQ(seen.dialog.nMaxFile, 260u);
        EXPECT_EQ(seen.initialFile, L"preset.fxp");
        EXPECT_EQ(seen.initialFolder, L"C:\\Presets\\");
        EXPECT_EQ(seen.filterPattern, r.filterPattern);
        EXPECT_EQ(seen.defaultExtension, r.defaultExtension);
    }
}

TEST_F(Dialogs, AChosenFileGivesItsPathAndFolderAndCancelEmptiesTheName)
{
    HeapString file("preset.wav");
    HeapString folder("C:\\Presets\\");
    ui.log.fileChoice = L"D:\\Kl\u00e4nge\\pad.wav";
    EXPECT_TRUE(ChooseFileDialog(owner, file, folder, kFileOpen, "wav"));
    EXPECT_STREQ(file.Get(), "D:\\Kl\xc3\xa4nge\\pad.wav");
    EXPECT_STREQ(folder.Get(), "D:\\Kl\xc3\xa4nge\\");
    ASSERT_EQ(ui.log.fileDialogs.size(), 1u);

    // An empty choice answers as a cancel: the name is emptied and the folder is kept.
    ui.log.fileChoice.clear();
    file.Set("keep.wav");
    EXPECT_FALSE(ChooseFileDialog(owner, file, folder, kFileSave, "wav"));
    EXPECT_STREQ(file.Get(), "");
    EXPECT_STREQ(folder.Get(), "D:\\Kl\xc3\xa4nge\\");

    file.Set("keep.wav");
    // Without an owner no dialog opens, which the unchanged count of 2 shows, yet the name is
    // still emptied.
    EXPECT_FALSE(ChooseFileDialog(nullptr, file, folder, kFileOpen, "wav"));  // no editor window
    EXPECT_STREQ(file.Get(), "");
    EXPECT_EQ(ui.log.fileDialogs.size(), 2u);
}

TEST_F(Dialogs, InitialNamesStartTheDialogOnlyWhenTheyFit)
{
    // 259 characters and the terminator fill the dialog's buffer exactly.
    const std::string fits(259, 'a');
    // One character too many, so the dialog starts with an empty name rather than a cut one.
    const std::string tooLong(260, 'a');
    HeapString folder;
    HeapString file(fits.c_str());
    ChooseFileDialog(owner, file, folder, kFileOpen, nullptr);
    file.Set(tooLong.c_str());
    ChooseFileDialog(owner, file, folder, kFileOpen, nullptr);
    ASSERT_EQ(ui.log.fileDialogs.size(), 2u);
    EXPECT_EQ(ui.log.fileDialogs[0].initialFile, std::wstring(259, L'a'));
    EXPECT_EQ(ui.log.fileDialogs[1].initialFile, L"");
}

TEST_F(Dialogs, FoldersEndInOneSeparator)
{
    // ScopedOle keeps OLE set up on this thread while the folder dialogs run.
    ScopedOle ole;
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    const struct {
        std::wstring choice;
        bool confirmed;
        std::wstring expected;
    } rows[] = {
        {system, true, std::wstring(system) + L"\\"},
        {L"C:\\", true, L"C:\\"},  // a drive root already ends in it
        {L"", false, L""},
    };
    // The system directory is a folder that exists on any machine and gets one separator added; a
    // root keeps its own; an empty choice is a cancel and empties the path.
    for (const auto& r : rows) {
        ui.log.folderChoice = r.choice;
        HeapString path("C:\\before\\");
        EXPECT_EQ(ChooseDirectoryDialog(owner, path), r.confirmed);
        wchar_t wide[MAX_PATH] = {};
        // The result is UTF-8, turned back into wide characters to compare.
        MultiByteToWideChar(CP_UTF8, 0, path.Get(), -1, wide, MAX_PATH);
        EXPECT_EQ(std::wstring(wide), r.expected);
    }
    ASSERT_EQ(ui.log.folderDialogs.size(), 3u);
    EXPECT_EQ(ui.log.folderDialogs[0].hwndOwner, owner);
    EXPECT_EQ(std::wstring(ui.log.folderDialogs[0].lpszTitle), L"Choose a Directory");
    EXPECT_EQ(ui.log.folderDialogs[0].ulFlags, static_cast<UINT>(BIF_NEWDIALOGSTYLE | BIF_EDITBOX));
}

TEST_F(Dialogs, TheColourDialogStartsOnTheColourAndKeepsItsAlpha)
{
    // Alpha 128 has no place in the dialog's RGB; it must survive both a cancel and a confirmed
    // choice.
    IColour colour(128, 10, 20, 30);
    // Unconfirmed, the call returns false and leaves the colour as it was.
    EXPECT_FALSE(ChooseColourDialog(owner, colour, "Knob"));
    EXPECT_EQ(colour, IColour(128, 10, 20, 30));
    ASSERT_EQ(ui.log.colourDialogs.size(), 1u);
    const CHOOSECOLORW& d = ui.log.colourDialogs[0];
    EXPECT_EQ(d.hwndOwner, owner);
    EXPECT_EQ(d.rgbResult, RGB(10, 20, 30));
    EXPECT_EQ(d.Flags, static_cast<DWORD>(CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK | CC_SOLIDCOLOR | CC_ANYCOLOR));
    EXPECT_EQ(d.lpfnHook, ColourDialogHookProc);
    ASSERT_NE(d.lpCustColors, nullptr);
    // The last of the 16 custom colours is white.
    EXPECT_EQ(d.lpCustColors[15], 0xFFFFFFu);

    ui.log.colourConfirmed = true;
    ui.log.colourChoice = RGB(200, 100, 50);
    EXPECT_TRUE(ChooseColourDialog(owner, colour, "Knob"));
    EXPECT_EQ(colour, IColour(128, 200, 100, 50));
    // With no owner the call returns false and no third dialog is logged.
    EXPECT_FALSE(ChooseColourDialog(nullptr, colour, "Knob"));
    EXPECT_EQ(ui.log.colourDialogs.size(), 2u);
}

TEST_F(Dialogs, TheColourHookTitlesTheDialogAndKeepsDefaultHandling)
{
    CHOOSECOLORW setup = {};
    setup.rgbResult = RGB(10, 20, 30);
    setup.lCustData = reinterpret_cast<LPARAM>(L"Kn\u00f6pfe");
    // At WM_INITDIALOG the lParam is the CHOOSECOLORW, whose lCustData carries the title as a wide
    // string; the hook sets that title on the window it is given and returns 0, leaving default
    // handling.
    EXPECT_EQ(ColourDialogHookProc(owner, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&setup)), 0u);
    wchar_t title[32] = {};
    GetWindowTextW(owner, title, 32);
    EXPECT_STREQ(title, L"Kn\u00f6pfe");

    setup.lCustData = 0;  // no title: the dialog keeps its own
    SetWindowTextW(owner, L"Colour");
    EXPECT_EQ(ColourDialogHookProc(owner, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&setup)), 0u);
    EXPECT_EQ(ColourDialogHookProc(owner, WM_COMMAND, IDOK, 0), 0u);
    GetWindowTextW(owner, title, 32);
    EXPECT_STREQ(title, L"Colour");
}

TEST_F(Dialogs, UrlsOpenOnlyWhenConfirmedAndOnline)
{
    // A launchResult of 42 counts as a launch and 2 as a failure; the answer matters only when a
    // confirmation is asked.
    const struct {
        const char* confirmation;
        const char* errorText;
        int answer;
        bool connected;
        INT_PTR launchResult;
        bool opened;
        size_t launches, boxes;
    } rows[] = {
        {nullptr, nullptr, IDOK, true, 42, true, 1, 0},
        {"Open the page?", nullptr, IDYES, true, 42, true, 1, 1},
        {"Open the page?", "Offline", IDNO, true, 42, false, 0, 1},  // no: nothing launched
        {nullptr, nullptr, IDOK, false, 42, false, 0, 0},            // offline, silent
        {nullptr, "Offline", IDOK, false, 42, false, 0, 1},          // offline, the error box
        {nullptr, "Failed", IDOK, true, 2, false, 1, 1},             // the launch failed
    };
    // A refused confirmation stops before the error text, so its one box is the question; a failed
    // launch shows the error box after the launch.
    for (const auto& r : rows) {
        ui.log.boxes.clear();
        ui.log.launches.clear();
        ui.log.boxAnswer = r.answer;
        ui.log.connected = r.connected;
        ui.log.launchResult = r.launchResult;
        EXPECT_EQ(OpenUrlInBrowser(owner, "https://example.org/", "Maker", r.confirmation, r.errorText), r.opened);
        ASSERT_EQ(ui.log.launches.size(), r.launches);
        ASSERT_EQ(ui.log.boxes.size(), r.boxes);
        if (r.launches) {
            EXPECT_EQ(ui.log.launches[0].verb, L"open");
            EXPECT_EQ(ui.log.launches[0].file, L"https://example.org/");
            EXPECT_EQ(ui.log.launches[0].show, SW_SHOWNORMAL);
        }
        if (r.boxes) {
            // Every box, question or error, carries the title and the owner.
            EXPECT_EQ(ui.log.boxes.back().caption, L"Maker");
            EXPECT_EQ(ui.log.boxes.back().owner, owner);
        }
    }
}

TEST_F(Dialogs, RevealingAPathLaunchesTheExplorerInTheSystemFolder)
{
    // Empty and null paths return before any launch.
    EXPECT_FALSE(RevealPathInShell("", true));
    EXPECT_FALSE(RevealPathInShell(nullptr, true));
    EXPECT_TRUE(ui.log.launches.empty());

    EXPECT_TRUE(RevealPathInShell("C:\\Music\\loop.wav", true));
    ASSERT_EQ(ui.log.launches.size(), 1u);
    const auto& launch = ui.log.launches[0];
    EXPECT_EQ(launch.file, L"explorer.exe");
    EXPECT_EQ(launch.parameters, L"/select,\"C:\\Music\\loop.wav\"");
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    // The working directory is the system directory with one separator.
    EXPECT_EQ(launch.directory, std::wstring(system) + L"\\");

    // A result of 0 is at most 32, which counts as a failed launch.
    ui.log.launchResult = 0;
    EXPECT_FALSE(RevealPathInShell("C:\\Music", false));
}

TEST_F(Dialogs, MessageBoxOwnersAreTheHostsTopWindowOrFoundByClass)
{
    HWND child = CreateWindowExW(0, L"STATIC", L"host view", WS_CHILD, 0, 0, 5, 5, owner, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    HWND grandchild = CreateWindowExW(0, L"BUTTON", L"deeper", WS_CHILD, 0, 0, 5, 5, child, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
    HeapString className;
    DWORD processId = 0;
    // The walk from the grandchild reaches the top-level window; the class recorded is that of the
    // window just under it, the STATIC child.
    EXPECT_EQ(FindMessageBoxOwner(grandchild, className, processId), owner);
    EXPECT_STREQ(className.Get(), "Static");

    // Later, without the host's window, the class name finds a window of this process again.
    HeapString remembered("Static");
    // With no window, the remembered class finds a window of this process and reports its process
    // id; an unknown or empty class finds none.
    EXPECT_NE(FindMessageBoxOwner(nullptr, remembered, processId), nullptr);
    EXPECT_EQ(processId, GetCurrentProcessId());
    HeapString unknown("NoSuchClass");
    EXPECT_EQ(FindMessageBoxOwner(nullptr, unknown, processId), nullptr);
    HeapString none;
    EXPECT_EQ(FindMessageBoxOwner(nullptr, none, processId), nullptr);

    // The UTF-8 text reaches the box as UTF-16, and the fake's answer is returned.
    EXPECT_EQ(ShowMessageBox(owner, "Gr\xc3\xbc\xc3\x9f" "e", "Title", MB_OKCANCEL), IDOK);
    ASSERT_EQ(ui.log.boxes.size(), 1u);
    EXPECT_EQ(ui.log.boxes[0].text, L"Gr\u00fc\u00dfe");
    EXPECT_EQ(ui.log.boxes[0].type, static_cast<UINT>(MB_OKCANCEL));
    // Destroying the child destroys the grandchild with it.
    DestroyWindow(child);
}

}  // namespace
}  // namespace ikit::igfx::testing

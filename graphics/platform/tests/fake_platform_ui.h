#pragma once
// A platform UI table for tests: records what each modal call or launch was
// given and answers as the test says, so nothing waits for a person.
// Installed by a FakePlatformUi for its lifetime. Thread: one test thread.

#include <functional>
#include <string>
#include <vector>

#include "graphics/platform/platform_ui_table.h"

namespace ikit::igfx::testing {

struct FakeUiLog {
    struct Box {
        HWND owner;
        std::wstring text;
        std::wstring caption;
        UINT type;
    };
    struct Launch {
        HWND owner;
        std::wstring verb, file, parameters, directory;
        INT show;
    };
    std::vector<Box> boxes;
    std::vector<Launch> launches;
    int connectionQueries = 0;
    // What the fake answers.
    int boxAnswer = IDOK;
    bool connected = true;
    INT_PTR launchResult = 42;
    // The file dialogs: the dialog as given, and what the "user" does with it.
    struct FileDialog {
        OPENFILENAMEW dialog;  // its pointers are gone with the call; the texts are below
        bool save;
        std::wstring initialFile, initialFolder, defaultExtension, filterPattern;
    };
    std::vector<FileDialog> fileDialogs;
    std::wstring fileChoice;  // empty: cancelled
    std::vector<CHOOSECOLORW> colourDialogs;
    COLORREF colourChoice = 0;
    bool colourConfirmed = false;
    std::vector<BROWSEINFOW> folderDialogs;
    std::wstring folderChoice;  // a folder path turned into an item list; empty: cancelled
};

class FakePlatformUi {
public:
    FakePlatformUi();
    ~FakePlatformUi();
    FakeUiLog& log;

private:
    PlatformUiFunctions previous_;
};

}  // namespace ikit::igfx::testing

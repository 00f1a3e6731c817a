// The window layer's services on an open editor window: cursor shape, hiding
// and moving back, the owners of clipboard and message boxes, and the
// clean-up behind dialogs whose completion throws.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "fake_platform_ui.h"
#include "graphics/platform/cursor_shapes.h"
#include "graphics/platform/file_dialogs.h"
#include "graphics/platform/igfx_win.h"
#include "graphics/platform/tests/editor_test_host.h"

namespace ikit::igfx::testing {
namespace {

// The window layer, with the pen marking the window procedure would set.
class ServicesWin : public IGfxWin {
public:
    using IGfxWin::IGfxWin;
    // As the window procedure marks a message promoted from a pen.
    void SetPenInput(bool on) { cursorNoMove_ = on; }
};

POINT CursorInClient(HWND window)
{
    POINT p = {};
    GetCursorPos(&p);
    ScreenToClient(window, &p);
    return p;
}

void PutCursorInClient(HWND window, int x, int y)
{
    POINT p = {x, y};
    ClientToScreen(window, &p);
    SetCursorPos(p.x, p.y);
}

class WindowServices : public ::testing::Test {
protected:
    static constexpr float kDrawScale = 1.5f;

    void SetUp() override
    {
        host.delegate.SetGraphicsFactory([this]() -> IGfxSurface* {
            // Drawn at 1.5: editor units and window pixels differ.
            auto* g = new ServicesWin(&host.delegate, 1100, 760, 30, kDrawScale);
            g->SetPlatformModuleHandle(GetModuleHandleW(nullptr));
            return g;
        });
        host.delegate.OpenEditorWindow(host.Window());
        PumpMessages();
        g = static_cast<ServicesWin*>(host.delegate.GetGraphics());
        ASSERT_NE(g, nullptr);
        editor = static_cast<HWND>(g->GetPlatformWindow());
        ASSERT_NE(editor, nullptr);
    }

    TestHost host;
    ServicesWin* g = nullptr;
    HWND editor = nullptr;
};

TEST_F(WindowServices, UnknownShapesShowTheArrowAndAreKept)
{
    EXPECT_EQ(g->SetPlatformCursor(kCursorIBeam), kCursorArrow);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_IBEAM));
    EXPECT_EQ(g->SetPlatformCursor(99), kCursorIBeam);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(g->SetPlatformCursor(kCursorArrow), 99);
}

TEST_F(WindowServices, AHiddenCursorComesBackWhereItWasHiddenButNotUnderAPen)
{
    const struct {
        bool moveBack, pen;
        int endX, endY;
    } rows[] = {
        {true, false, 100, 80},   // back where the drag began
        {false, false, 300, 200}, // not asked
        {true, true, 300, 200},   // a pen stays where it is
    };
    for (const auto& r : rows) {
        PutCursorInClient(editor, 100, 80);
        g->SetPenInput(r.pen);
        g->HideMouseCursor(true, r.moveBack);
        EXPECT_TRUE(g->CursorIsHidden());
        g->HideMouseCursor(true, r.moveBack);  // already hidden: nothing changes
        g->SetPenInput(false);
        PutCursorInClient(editor, 300, 200);
        g->HideMouseCursor(false, true);
        EXPECT_FALSE(g->CursorIsHidden());
        const POINT end = CursorInClient(editor);
        EXPECT_EQ(end.x, r.endX);
        EXPECT_EQ(end.y, r.endY);
    }
}

TEST_F(WindowServices, MovingTheCursorUsesEditorUnitsAtTheDrawScale)
{
    g->MoveMouseCursor(100.0f, 60.0f);
    const POINT p = CursorInClient(editor);
    EXPECT_EQ(p.x, 150);
    EXPECT_EQ(p.y, 90);
    float x = 0.0f, y = 0.0f;
    g->GetMousePosition(x, y);
    EXPECT_FLOAT_EQ(x, 100.0f);
    EXPECT_FLOAT_EQ(y, 60.0f);

    g->SetPenInput(true);
    g->MoveMouseCursor(10.0f, 10.0f);
    EXPECT_EQ(CursorInClient(editor).x, 150);
}

TEST_F(WindowServices, ClipboardAndMessageBoxesHaveRealOwners)
{
    // Without an owner Windows refuses the data; the editor window owns it
    // until a message box has found the top-level window.
    ASSERT_TRUE(g->SetClipboardText("1.5 Hz"));
    EXPECT_EQ(GetClipboardOwner(), editor);
    HeapString text;
    EXPECT_TRUE(g->GetClipboardText(text));
    EXPECT_STREQ(text.Get(), "1.5 Hz");

    FakePlatformUi ui;
    ui.log.boxAnswer = IDCANCEL;
    int seen = 0;
    EXPECT_EQ(g->ShowPlatformMessageBox("Text", "Caption", MB_OKCANCEL, [&](int result) { seen = result; }),
              IDCANCEL);
    EXPECT_EQ(seen, IDCANCEL);
    ASSERT_EQ(ui.log.boxes.size(), 1u);
    EXPECT_EQ(ui.log.boxes[0].owner, host.Window());
    EXPECT_EQ(g->OwnerWindow(), host.Window());
    ASSERT_TRUE(g->SetClipboardText("2"));
    EXPECT_EQ(GetClipboardOwner(), host.Window());
}

TEST_F(WindowServices, DialogsReleaseTheCaptureEvenWhenTheCompletionThrows)
{
    FakePlatformUi ui;
    ui.log.fileChoice = L"C:\\a.wav";
    HeapString file, folder;
    int calls = 0;
    g->HideMouseCursor(true, false);
    g->ChooseFileDialog(file, folder, kFileOpen, "wav", [&](const HeapString& name, const HeapString& path) {
        ++calls;
        EXPECT_STREQ(name.Get(), "C:\\a.wav");
        EXPECT_STREQ(path.Get(), "C:\\");
        throw std::runtime_error("control failed");
    });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(g->CursorIsHidden());  // the capture went, and with it the hidden cursor

    g->HideMouseCursor(true, false);
    IColour colour;
    ui.log.colourConfirmed = true;
    EXPECT_TRUE(g->ChooseColourDialog(colour, "Colour", [&](const IColour&) {
        ++calls;
        throw 1;
    }));
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(g->CursorIsHidden());
}

TEST_F(WindowServices, TheFolderDialogGivesOleBackEvenWhenTheCompletionThrows)
{
    FakePlatformUi ui;
    ui.log.folderChoice = L"C:\\";
    HRESULT after = E_FAIL;
    HeapString chosen;
    // A fresh thread, whose COM state before and after the dialog is known.
    std::thread([&] {
        ServicesWin closed(&host.delegate, 1100, 760, 30, 1.0f);
        HeapString path;
        closed.ChooseDirectoryDialog(path, [&](const HeapString&, const HeapString& p) {
            chosen.Set(p.Get());
            throw std::runtime_error("control failed");
        });
        after = CoInitializeEx(nullptr, COINIT_MULTITHREADED);  // S_OK: nothing was left set up
        CoUninitialize();
    }).join();
    EXPECT_STREQ(chosen.Get(), "C:\\");
    EXPECT_EQ(after, S_OK);
}

TEST_F(WindowServices, ADragOutWithNoButtonDownEndsAndReleasesTheCapture)
{
    g->HideMouseCursor(true, false);
    EXPECT_TRUE(g->StartFileDragOut("C:\\a.wav"));
    EXPECT_FALSE(g->CursorIsHidden());
}

}  // namespace
}  // namespace ikit::igfx::testing

// The window layer's EDIT text entry under wine: an editor window in a test
// host opens it for a control without an in-editor entry; messages are sent
// to it as the system would, and the editor's redraw clock finishes the entry.
#include <gtest/gtest.h>
#include <windows.h>

#include <limits>
#include <string>
#include <vector>

#include "graphics/platform/tests/editor_test_host.h"
#include "graphics/platform/tests/send_keys.h"

namespace ikit::igfx::testing {
namespace {

// Parameter indices: gain is 0 and mode is 1.
enum { kGain, kMode };

// Exposes the window layer's entry handle and state to the tests. Cursor hiding and moving do
// nothing here.
class EntryWin : public IGfxWin {
public:
    using IGfxWin::IGfxWin;
    void HideMouseCursor(bool, bool) override {}
    void MoveMouseCursor(float, float) override {}
    // Null when no entry window is open. The tests wait on this to see an entry finished.
    HWND Entry() const { return textEntryWindow_; }
    ETextEntryState State() const { return textEntryState_; }
};

class Plain : public IWidget {
public:
    using IWidget::IWidget;
    void Draw(IGfx&) override {}
};

// Opens the entry over its whole rect on a left press, as a value box would.
class OpensEntryOnPress : public Plain {
public:
    using Plain::Plain;
    // Only a left press opens the entry, always with the text "1234.5". The click test edits that
    // text.
    void OnMouseDown(float, float, const MouseModifiers& mod) override
    {
        if (mod.left)
            GetUI()->ShowTextEntry(this, GetTextStyle(), GetRect(), "1234.5", 0);
    }
};

struct EntryEditor {
    // Gain is continuous from -1000 to 1000 in steps of 0.01, starting at 0. Mode is a choice of
    // three value texts, A, B and C.
    EntryEditor()
    {
        host.delegate.GetParam(kGain)->DefineContinuous("Gain", 0.0, -1000.0, 1000.0, 0.01);
        host.delegate.GetParam(kMode)->DefineChoice("Mode", 0, 3, "", 0, "", "A", "B", "C");
        // The factory makes an EntryWin, so the tests can read the entry's handle and state
        // through it.
        host.delegate.SetGraphicsFactory([this]() -> IGfxSurface* {
            auto* g = new EntryWin(&host.delegate, 1100, 760, 30, 1.0f);
            g->SetPlatformModuleHandle(GetModuleHandleW(nullptr));
            return g;
        });
        host.delegate.SetLayoutFunction([this](IGfxSurface* surface) {
            auto* g = static_cast<IGfx*>(static_cast<EntryWin*>(surface));
            // A plain widget covering the whole editor is added first, under the three controls
            // the tests use.
            g->AddControl(new Plain({0, 0, 1100, 760}));
            gain = g->AddControl(new Plain({100, 50, 200, 70}, kGain));
            mode = g->AddControl(new Plain({100, 100, 200, 120}, kMode));
            valueBox = g->AddControl(new OpensEntryOnPress({100, 200, 400, 240}, kGain));
            valueBox->SetTextStyle(kValueBoxStyle);
        });
        host.delegate.OpenEditorWindow(host.Window());
        // The pump lets OpenEditorWindow's work finish before the graphics object is fetched.
        PumpMessages();
        win = static_cast<EntryWin*>(host.delegate.GetGraphics());
    }
    // Opens the entry over the owner's rect in the owner's text style.
    void Open(IWidget* owner, const char* text)
    {
        win->ShowTextEntry(owner, owner->GetTextStyle(), owner->GetRect(), text, 0);
    }
    std::wstring Text() const
    {
        wchar_t text[300] = {};
        GetWindowTextW(win->Entry(), text, 300);
        return text;
    }
    void Type(const wchar_t* characters)
    {
        // WM_CHAR is sent straight to the entry with a repeat count of 1, so every character
        // passes through the entry's own filtering.
        for (const wchar_t* c = characters; *c; ++c)
            SendMessageW(win->Entry(), WM_CHAR, *c, 1);
    }

    // The second colour, with components 40, 160 and 90, is read back as the entry's background
    // pixel 0x28A05A in the click test.
    static constexpr ITextStyle kValueBoxStyle{"Roboto-Regular", 20.0f, {255, 0, 0, 0}, {255, 40, 160, 90},
                                               {255, 250, 250, 250}};

    TestHost host;
    EntryWin* win = nullptr;
    IWidget* gain = nullptr;
    IWidget* mode = nullptr;
    IWidget* valueBox = nullptr;
};

// Real input through the system's queue, in screen pixels.
void SendMouse(DWORD flags, POINT screen = {})
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_MOVE) {
        input.mi.dwFlags |= MOUSEEVENTF_ABSOLUTE;
        // Absolute mouse positions run from 0 to 65535 across the screen, so the last pixel
        // column, width - 1, maps to 65535.
        input.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    SendInput(1, &input, sizeof input);
    // Pumping after each event lets the windows handle it before the next one is sent.
    PumpMessages();
}

void SendKey(WORD key)
{
    SendKeys({key});
    PumpMessages();
}

// Screen point of a caret position in the entry, on its line's middle.
POINT CaretPoint(HWND entry, int index)
{
    const LRESULT at = SendMessageW(entry, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0);
    RECT client{};
    GetClientRect(entry, &client);
    // For a multiline EDIT, EM_POSFROMCHAR gives the client x in the low word. The cast to short
    // keeps negative values. The line's vertical middle is used instead of the returned y.
    POINT p{static_cast<short>(LOWORD(at)), client.bottom / 2};
    ClientToScreen(entry, &p);
    return p;
}

// The entry's own pixel as GDI drew it, 0x00RRGGBB.
uint32_t EntryPixel(HWND entry, int x, int y)
{
    // Repainting at once makes the pixel read back what the entry draws now.
    RedrawWindow(entry, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    HDC dc = GetDC(entry);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(entry, dc);
    // COLORREF keeps red in its low byte, so the parts are repacked as 0x00RRGGBB.
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

TEST(NativeTextEntry, OpensOverTheValueInDevicePixels)
{
    EntryEditor e;
    ASSERT_NE(e.win, nullptr);
    e.win->ApplyScreenScale(1.5f);
    e.Open(e.gain, "12.5");
    HWND entry = e.win->Entry();
    ASSERT_NE(entry, nullptr);
    RECT r;
    GetWindowRect(entry, &r);
    MapWindowPoints(nullptr, static_cast<HWND>(e.win->GetPlatformWindow()), reinterpret_cast<POINT*>(&r), 2);
    // (100, 50, 200, 70) at 1.5: from (150, 75), 150 x 30 and one more pixel each way.
    EXPECT_EQ(r.left, 150);
    EXPECT_EQ(r.top, 75);
    EXPECT_EQ(r.right - r.left, 151);
    EXPECT_EQ(r.bottom - r.top, 31);
    EXPECT_EQ(GetDlgCtrlID(entry), 99);
    EXPECT_TRUE(GetWindowLongPtrW(entry, GWL_STYLE) & ES_MULTILINE);
    EXPECT_TRUE(GetWindowLongPtrW(entry, GWL_STYLE) & ES_CENTER);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(entry, GWLP_USERDATA)), 0xdeadf00bu);
    EXPECT_EQ(e.Text(), L"12.5");
    EXPECT_EQ(SendMessageW(entry, EM_GETLIMITTEXT, 0, 0), 7);
    DWORD from = 0, to = 0;
    SendMessageW(entry, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    // Opening selects the whole text, from 0 to 4 for "12.5", so typing replaces it.
    EXPECT_EQ(to, 4u);
    EXPECT_EQ(GetFocus(), entry);
    EXPECT_EQ(e.win->State(), kTextEntryEditing);

    // No font of the style was loaded: the default GUI font at the entry's height.
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(entry, WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_EQ(font.lfHeight, 21);
    RECT format{};
    SendMessageW(entry, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    EXPECT_EQ(format.top, 4) << "the line sits in the vertical middle";

    e.Open(e.mode, "other");
    EXPECT_EQ(e.win->Entry(), entry) << "a second entry is ignored";
    EXPECT_EQ(e.Text(), L"12.5");
}

TEST(NativeTextEntry, NonFiniteSizesGiveTheSystemDefinedPixels)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float size;
        IRect bounds;
        LONG fontHeight;  // 0: the system's default height
        RECT window;      // in the editor's client pixels
    };
    // At scale 1 a size of 14 gives a 14-pixel font. A NaN size falls back to the system's default
    // height. A NaN rect gives an empty window at the origin. A left edge of -1e30 ends up at
    // -32767.
    const Case cases[] = {
        {"size NaN", nan, {100, 50, 200, 70}, 0, {100, 50, 201, 71}},
        {"rect NaN", 14.0f, {nan, nan, nan, nan}, 14, {0, 0, 0, 0}},
        {"rect far out", 14.0f, {-1e30f, 50, 1e30f, 70}, 14, {-32767, 50, 0, 71}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntryEditor e;
        ITextStyle style;
        style.size = c.size;
        // The style is default except for its size, which may be NaN.
        e.win->ShowTextEntry(e.gain, style, c.bounds, "1", 0);
        HWND entry = e.win->Entry();
        ASSERT_NE(entry, nullptr);
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(entry, WM_GETFONT, 0, 0)), sizeof font, &font);
        EXPECT_EQ(font.lfHeight, c.fontHeight);
        RECT r;
        GetWindowRect(entry, &r);
        MapWindowPoints(nullptr, static_cast<HWND>(e.win->GetPlatformWindow()), reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, c.window.left);
        EXPECT_EQ(r.top, c.window.top);
        EXPECT_EQ(r.right, c.window.right);
        EXPECT_EQ(r.bottom, c.window.bottom);
    }
}

TEST(NativeTextEntry, CharactersAreFilteredByTheParameter)
{
    struct Case {
        const char* name;
        int param;
        const wchar_t* typed;
        const wchar_t* text;
    };
    // For gain, the point and digits pass but the letter e does not. For mode, the minus passes
    // but the point does not. Carriage returns and line feeds are dropped even though the entry is
    // multiline.
    const Case cases[] = {
        {"continuous takes the point, not letters", kGain, L"1.5e3", L"1.53"},
        {"choice takes no point", kMode, L"-1.5", L"-15"},
        {"line breaks never", kGain, L"1\r2\n3", L"123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntryEditor e;
        // A fresh editor for each case, with the entry opened empty on the chosen parameter.
        e.Open(c.param == kGain ? e.gain : e.mode, "");
        e.Type(c.typed);
        EXPECT_EQ(e.Text(), c.text);
    }
}

TEST(NativeTextEntry, ControlKeysReachTheEditField)
{
    EntryEditor e;
    e.Open(e.gain, "0");
    OpenClipboard(nullptr);
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4 * sizeof(wchar_t));
    wcscpy(static_cast<wchar_t*>(GlobalLock(block)), L"-42");
    GlobalUnlock(block);
    // After SetClipboardData succeeds, the clipboard owns the block. The block holds "-42" and its
    // terminator.
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
    e.Type(L"\x16");  // Ctrl+V
    // Opening selected the "0", so the paste replaces it instead of adding to it.
    EXPECT_EQ(e.Text(), L"-42");
}

TEST(NativeTextEntry, EnterAndFocusLossCommitEscapeCancels)
{
    struct Case {
        const char* name;
        void (*finish)(EntryEditor&);
        ETextEntryState state;
        double value;
    };
    // Enter and focus loss both commit, and Escape cancels. The parameter keeps its value until
    // the editor's next tick.
    const Case cases[] = {
        {"enter", [](EntryEditor& e) { SendMessageW(e.win->Entry(), WM_KEYDOWN, VK_RETURN, 1); }, kTextEntryCommit,
         -2.5},
        {"focus lost", [](EntryEditor& e) { SetFocus(e.host.Window()); }, kTextEntryCommit, -2.5},
        {"escape", [](EntryEditor& e) { SendMessageW(e.win->Entry(), WM_KEYDOWN, VK_ESCAPE, 1); }, kTextEntryCancel,
         0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntryEditor e;
        e.Open(e.gain, "0");
        e.Type(L"-2.5");
        c.finish(e);
        EXPECT_EQ(e.win->State(), c.state);
        EXPECT_NE(e.win->Entry(), nullptr) << "open until the tick";
        // Finishing only changes the state. Gain is still at its start value of 0.
        EXPECT_DOUBLE_EQ(e.host.delegate.GetParam(kGain)->Value(), 0.0);

        // The editor's clock finishes the entry on its next tick.
        EXPECT_TRUE(PumpUntil([&e] { return e.win->Entry() == nullptr; }));
        // After the tick the entry is closed, its state is idle and its owner is cleared.
        EXPECT_EQ(e.win->State(), kTextEntryIdle);
        EXPECT_EQ(e.win->GetTextEntryOwner(), nullptr);
        // A commit sets gain to the typed -2.5, which lies in its range. A cancel leaves it at 0.
        EXPECT_NEAR(e.host.delegate.GetParam(kGain)->Value(), c.value, 1e-9);
    }
}

TEST(NativeTextEntry, AClickOpensItAndTheMouseThenSelectsInsideIt)
{
    EntryEditor e;
    HWND editor = static_cast<HWND>(e.win->GetPlatformWindow());
    // The host window is brought to the foreground so the real mouse input reaches this process's
    // windows.
    SetForegroundWindow(e.host.Window());
    // (250, 220) in editor client pixels lies inside the value box's rect (100, 200, 400, 240).
    POINT box{250, 220};
    ClientToScreen(editor, &box);
    // Only the gesture entries made by this click are compared.
    e.host.delegate.log.clear();
    SendMouse(MOUSEEVENTF_MOVE, box);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
    // Real input arrives through the system queue, so the test pumps until the entry shows up.
    ASSERT_TRUE(PumpUntil([&e] { return e.win->Entry() && e.win->State() == kTextEntryEditing; }));
    HWND entry = e.win->Entry();
    EXPECT_NE(GetCapture(), editor) << "the click that opened the entry has ended";
    // That press began a gesture on the parameter; its release ended it.
    EXPECT_EQ(e.host.delegate.log, (std::vector<std::string>{"begin 0", "end 0"}));
    // Pixel (2, 2) is read inside the entry.
    EXPECT_EQ(EntryPixel(entry, 2, 2), 0x28A05Au) << "the style's entry background";

    // Drag from before "2" to before "4" of 1234.5, then type over the selection.
    SendMouse(MOUSEEVENTF_MOVE, CaretPoint(entry, 1));
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_MOVE, CaretPoint(entry, 3));
    SendMouse(MOUSEEVENTF_LEFTUP);
    ASSERT_EQ(e.win->Entry(), entry) << "clicks inside the entry belong to it";
    DWORD from = 0, to = 0;
    SendMessageW(entry, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 1u);
    EXPECT_EQ(to, 3u);
    // Caret positions 1 and 3 of "1234.5" select "23". Typing 9 over it gives "1" + "9" + "4.5" =
    // "194.5".
    SendKey('9');
    EXPECT_EQ(e.Text(), L"194.5");
    SendKey(VK_RETURN);
    // Enter commits, and the next tick closes the entry and writes 194.5 to gain.
    ASSERT_TRUE(PumpUntil([&e] { return e.win->Entry() == nullptr; }));
    EXPECT_NEAR(e.host.delegate.GetParam(kGain)->Value(), 194.5, 1e-9);
}

TEST(EditorWindowMenu, AChoiceMadeInTheNativeMenuReachesTheParameter)
{
    EntryEditor e;
    // With prompting enabled, PromptUserInput on the choice opens the native menu of its value
    // texts.
    e.mode->SetPromptDisabled(false);
    SetForegroundWindow(e.host.Window());
    // Should the keys never reach the menu, it still ends and the test fails instead of hanging.
    const UINT_PTR watchdog = SetTimer(nullptr, 0, 10000, [](HWND, UINT, UINT_PTR, DWORD) { EndMenu(); });
    // The keys are queued before the prompt, because the menu blocks until a choice is made.
    SendKeys({VK_DOWN, VK_DOWN, VK_RETURN});
    // Down twice: the second value text, "B".
    e.mode->PromptUserInput(0);
    KillTimer(nullptr, watchdog);
    // "B" is the choice's second value, index 1, so mode becomes 1.0.
    EXPECT_DOUBLE_EQ(e.host.delegate.GetParam(kMode)->Value(), 1.0);
    // Once the menu has closed, no control owns a popup.
    EXPECT_EQ(e.win->GetPopupOwner(), nullptr);
}

}  // namespace
}  // namespace ikit::igfx::testing

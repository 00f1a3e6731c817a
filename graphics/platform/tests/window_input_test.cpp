// Input messages of the editor window reaching a recording graphics object,
// and the pure translations of key text, touch records and drops.
#include <gtest/gtest.h>
#include <shlobj.h>
#include <windowsx.h>

#include <cstring>

#include "graphics/platform/input_translation.h"
#include "graphics/platform/tests/editor_test_host.h"

namespace ikit::igfx::testing {
namespace {

using Events = std::vector<std::string>;

// Packs client coordinates into the low and high words of lParam, the way mouse messages carry
// them.
LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

class WindowInput : public ::testing::Test {
protected:
  // The layout turns tooltips on so a tooltip window exists. Events from opening are cleared so
  // that each test sees only its own.
  void SetUp() override
  {
    host.layout = [](IGfx& g) { g.EnableTooltips(true); };
    g = host.Open();
    ASSERT_NE(g, nullptr);
    editor = static_cast<HWND>(g->GetPlatformWindow());
    g->events.clear();
  }
  // A test that ends mid-drag leaves the editor holding the capture. Releasing it keeps the next
  // test's first move from being read as a drag.
  void TearDown() override { ReleaseCapture(); }

  TestHost host;
  TestWin* g = nullptr;
  HWND editor = nullptr;
};

TEST_F(WindowInput, CoordinatesAreDividedByTheTotalScale)
{
  // At a total scale of 1.5, pixel 150,300 maps to 100,200 and 153 maps to 102, so the drag
  // reports a step of 2,0; Shift shows as S.
  g->ResizeEditor(1100, 760, 1.5f, true);
  g->events.clear();
  g->Send(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, At(150, 300));
  g->Send(WM_MOUSEMOVE, MK_LBUTTON, At(153, 300));
  g->Send(WM_LBUTTONUP, 0, At(153, 300));
  EXPECT_EQ(g->events, (Events{"down 100,200 L S", "drag 102,200 d2,0 L", "up 102,200"}));
}

TEST_F(WindowInput, DragsNeedTheCaptureAndMovement)
{
  g->Send(WM_MOUSEMOVE, MK_LBUTTON, At(10, 10));  // pressed outside the editor
  EXPECT_TRUE(g->events.empty());
  g->Send(WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
  // A move to the press point itself reports nothing; only the move to 12,9 yields a drag of 2,-1.
  g->Send(WM_MOUSEMOVE, MK_LBUTTON, At(10, 10));
  g->Send(WM_MOUSEMOVE, MK_LBUTTON, At(12, 9));
  EXPECT_EQ(g->events, (Events{"down 10,10 L", "drag 12,9 d2,-1 L"}));
  EXPECT_EQ(GetCapture(), editor);
}

TEST_F(WindowInput, MiddlePressTakesFocusAndCaptureWithoutLeftOrRight)
{
  // Focus starts on the host window, so the press has to move it to the editor.
  SetFocus(host.Window());
  g->Send(WM_MBUTTONDOWN, MK_MBUTTON, At(30, 40));
  EXPECT_EQ(GetFocus(), editor);
  EXPECT_EQ(GetCapture(), editor);
  g->Send(WM_MBUTTONUP, 0, At(30, 40));
  EXPECT_EQ(GetCapture(), nullptr);
  // Middle-button events carry no L or R flag.
  EXPECT_EQ(g->events, (Events{"down 30,40", "up 30,40"}));
}

TEST_F(WindowInput, AThrowingHandlerStaysInsideTheWindowProcedure)
{
  g->mouseDownThrows = true;
  // The handler's exception is caught: the message returns 0 and records no down, and the next
  // message is handled as usual.
  EXPECT_EQ(g->Send(WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10)), 0);
  g->mouseDownThrows = false;
  g->Send(WM_LBUTTONUP, 0, At(10, 10));
  EXPECT_EQ(g->events, (Events{"up 10,10"}));
}

TEST(EditorWindowPaint, AThrowingDrawStillValidatesTheWindow)
{
  TestHost host;
  host.layout = [](IGfx& g) {
    auto* control = new ColourControl(IRect(20, 20, 120, 70), IColour(255, 255, 0, 0));
    control->duringDraw = [](IGfx&) { throw std::runtime_error("draw failed"); };
    g.AddControl(control);
  };
  TestWin* g = host.Open();
  ASSERT_NE(g, nullptr);
  const auto editor = static_cast<HWND>(g->GetPlatformWindow());
  InvalidateRect(editor, nullptr, FALSE);
  // UpdateWindow paints at once. If a throwing draw left the region invalid, the system would keep
  // sending WM_PAINT.
  UpdateWindow(editor);
  EXPECT_FALSE(GetUpdateRect(editor, nullptr, FALSE));
}

TEST_F(WindowInput, WheelNotchesAndPosition)
{
  // WM_MOUSEWHEEL carries screen coordinates, so the editor's client origin is added, and the
  // event must report 50,60.
  POINT origin = {0, 0};
  ClientToScreen(editor, &origin);
  const struct {
    short delta;
    const char* notches;
  } cases[] = {{120, "1"}, {-120, "-1"}, {119, "0"}, {-239, "-1"}, {240, "2"}};
  for (const auto& c : cases) {
    g->events.clear();
    g->Send(WM_MOUSEWHEEL, MAKEWPARAM(0, c.delta), At(origin.x + 50, origin.y + 60));
    EXPECT_EQ(g->events, (Events{std::string("wheel 50,60 ") + c.notches})) << c.delta;
  }
}

TEST_F(WindowInput, AWheelMidDragDoesNotMakeTheNextStepJump)
{
  POINT origin = {0, 0};
  ClientToScreen(editor, &origin);
  g->Send(WM_LBUTTONDOWN, MK_LBUTTON, At(100, 100));
  // The wheel comes at the press point; the following move must still measure 3,0 from 100,100.
  g->Send(WM_MOUSEWHEEL, MAKEWPARAM(MK_LBUTTON, 120), At(origin.x + 100, origin.y + 100));
  g->Send(WM_MOUSEMOVE, MK_LBUTTON, At(103, 100));
  EXPECT_EQ(g->events.back(), "drag 103,100 d3,0 L");
}

TEST(KeyText, ToUnicodeResultsBecomeOneCharacterOrAreForwarded)
{
  const struct {
    const char* what;
    int result;
    std::u16string units;
    bool offered;
    const char* text;
  } cases[] = {
      {"no character", 0, u"", true, ""},
      {"plain", 1, u"a", true, "a"},
      {"e acute", 1, u"\u00e9", true, "\xc3\xa9"},
      {"euro", 1, u"\u20ac", true, "\xe2\x82\xac"},
      {"surrogate pair", 2, u"\U0001F600", true, "\xf0\x9f\x98\x80"},
      {"dead key", -1, u"\u00b4", false, ""},
      {"two characters", 2, u"\u00b4a", false, ""},
  };
  for (const auto& c : cases) {
    // The text buffer starts full of 'x' so that any byte the translation leaves unwritten shows
    // up.
    wchar_t units[4] = {};
    for (size_t i = 0; i < c.units.size(); ++i) units[i] = static_cast<wchar_t>(c.units[i]);
    char text[5] = {'x', 'x', 'x', 'x', 'x'};
    EXPECT_EQ(KeyTextFromUnicode(c.result, units, text), c.offered) << c.what;
    // Results that are not offered, such as dead keys and two-character strings, must leave the
    // text empty. The fifth byte must read 0 in every case.
    EXPECT_STREQ(text, c.text) << c.what;
    EXPECT_EQ(text[4], 0) << c.what;
  }
}

TEST_F(WindowInput, ShiftAndAKeyFromTheKeyboard)
{
  // SendInput delivers keys to the focus of the foreground window, so the host is brought forward,
  // the editor is focused and pending messages are pumped first.
  SetForegroundWindow(host.Window());
  SetFocus(editor);
  PumpMessages();
  INPUT inputs[4] = {};
  // Sends Shift down, A down, A up, Shift up; only the last two carry KEYEVENTF_KEYUP.
  const WORD keys[4] = {VK_SHIFT, 'A', 'A', VK_SHIFT};
  for (int i = 0; i < 4; ++i) {
    inputs[i].type = INPUT_KEYBOARD;
    inputs[i].ki.wVk = keys[i];
    inputs[i].ki.dwFlags = (i >= 2) ? KEYEVENTF_KEYUP : 0;
  }
  ASSERT_EQ(SendInput(4, inputs, sizeof(INPUT)), 4u);
  // Waits until some event for virtual key 65 arrives, then looks for the one with the character
  // and the Shift flag.
  ASSERT_TRUE(PumpUntil([&] {
    for (const std::string& e : g->events)
      if (e.rfind("key 65", 0) == 0) return true;
    return false;
  }));
  EXPECT_NE(std::find(g->events.begin(), g->events.end(), "key 65 'A' S"), g->events.end());
}

TEST_F(WindowInput, AnUnhandledKeyReachesTheHostOnce)
{
  // With keys unhandled, the editor passes the key to the host, which counts it and hands it back;
  // the count must stay at 1.
  g->keysHandled = false;
  SetFocus(editor);
  g->Send(WM_KEYDOWN, VK_F5, 0x003F0001);
  // The host hands it back to its focus (the editor), which must not send it on again.
  EXPECT_EQ(host.keyDownsSeen, 1);
  // A handled key must not reach the host at all.
  g->keysHandled = true;
  g->Send(WM_KEYDOWN, VK_F5, 0x003F0001);
  EXPECT_EQ(host.keyDownsSeen, 1);
}

// Builds a wide-character file list in the form WM_DROPFILES delivers: a DROPFILES header, then
// null-terminated names, then an empty name. GHND zero-fills, so the closing empty name needs no
// write. For one path of 8 characters the list takes 9 + 2 = 11 characters.
HDROP MakeDrop(const std::vector<std::wstring>& paths, POINT at)
{
  size_t chars = 2;  // the list ends with an empty name
  for (const std::wstring& p : paths) chars += p.size() + 1;
  HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + chars * sizeof(wchar_t));
  auto* files = static_cast<DROPFILES*>(GlobalLock(memory));
  files->pFiles = sizeof(DROPFILES);
  files->pt = at;
  files->fWide = TRUE;
  auto* text = reinterpret_cast<wchar_t*>(files + 1);
  for (const std::wstring& p : paths) {
    std::memcpy(text, p.c_str(), (p.size() + 1) * sizeof(wchar_t));
    text += p.size() + 1;
  }
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

TEST_F(WindowInput, DropsOfNoneOneAndThreeFiles)
{
  // A 1500-character name is longer than MAX_PATH and must still be reported whole.
  const std::wstring longName = L"C:\\" + std::wstring(1500, L'x') + L".wav";
  // No files give no event and one file gives a drop. Several files give one drops event with the
  // names joined by spaces and converted to UTF-8.
  const struct {
    std::vector<std::wstring> paths;
    Events events;
  } cases[] = {
      {{}, {}},
      {{L"C:\\a.wav"}, {"drop 40,50 C:\\a.wav"}},
      {{L"C:\\a.wav", L"C:\\\u00e9.wav", L"D:\\c"}, {"drops 40,50 C:\\a.wav C:\\\xc3\xa9.wav D:\\c"}},
      {{longName}, {"drop 40,50 C:\\" + std::string(1500, 'x') + ".wav"}},
  };
  for (const auto& c : cases) {
    g->events.clear();
    // The point written into DROPFILES as 40,50 comes back unchanged in the event.
    g->Send(WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(c.paths, {40, 50})), 0);
    EXPECT_EQ(g->events, c.events) << c.paths.size();
  }
}

// Sets the contact-area mask only for a nonzero contact, so a zero width reports as r0.
TOUCHINPUT Touch(LONG x, LONG y, DWORD id, DWORD flags, DWORD contact = 0)
{
  TOUCHINPUT t = {};
  t.x = x;
  t.y = y;
  t.dwID = id;
  t.dwFlags = flags;
  if (contact) {
    t.dwMask = TOUCHINPUTMASKF_CONTACTAREA;
    t.cxContact = contact;
  }
  return t;
}

std::vector<std::string> Describe(const std::vector<MouseEvent>& list)
{
  std::vector<std::string> out;
  for (const MouseEvent& e : list) {
    char line[96];
    // The %g format prints coordinates and deltas without trailing zeros, as in -50.5 and 102.
    std::snprintf(line, sizeof(line), "%g,%g d%g,%g id%llu r%g", e.x, e.y, e.dX, e.dY,
                  static_cast<unsigned long long>(e.modifiers.touchId), e.modifiers.touchRadius);
    out.push_back(line);
  }
  return out;
}

TEST(TouchInput, RecordsBecomeDownsUpsAndMoves)
{
  // Touch points are in hundredths of a screen pixel: 20000,10000 is 200,100. Less the origin
  // 100,50 that is 100,50, and divided by the scale 2 it gives 50,25. The contact width 12 passes
  // through as the radius.
  const POINT origin = {100, 50};
  TouchMap map;
  // Down and up of one id in one message; another contact goes down with its area.
  const TOUCHINPUT first[] = {Touch(20000, 10000, 1, TOUCHEVENTF_DOWN), Touch(30000, 20000, 2, TOUCHEVENTF_DOWN, 12),
                              Touch(20000, 10000, 1, TOUCHEVENTF_UP)};
  // Contact 1 goes down and up in one call, so it is reported both ways and left out of the map;
  // contact 2 stays in it.
  TouchEvents e = TranslateTouchInputs(first, 3, origin, 2.0f, map);
  EXPECT_EQ(Describe(e.downs), (Events{"50,25 d0,0 id1 r0", "100,75 d0,0 id2 r12"}));
  EXPECT_EQ(Describe(e.ups), (Events{"50,25 d0,0 id1 r0"}));
  EXPECT_EQ(map.count(1), 0u);
  EXPECT_EQ(map.count(2), 1u);

  // Moves measure from the contact's last point; negative hundredths truncate toward zero.
  const TOUCHINPUT second[] = {Touch(30400, 20000, 2, TOUCHEVENTF_MOVE), Touch(-150, -250, 3, TOUCHEVENTF_MOVE)};
  // 30400 becomes 102 by the same steps, 2 past contact 2's last x. Contact 3 was never down: -150
  // truncates to -1 pixel, -101 halved is -50.5, it moves by 0 and is added to the map.
  e = TranslateTouchInputs(second, 2, origin, 2.0f, map);
  EXPECT_EQ(Describe(e.moves), (Events{"102,75 d2,0 id2 r0", "-50.5,-26 d0,0 id3 r0"}));
  EXPECT_TRUE(e.downs.empty() && e.ups.empty());
  EXPECT_EQ(map.at(3).x, -50.5f);
}

TEST_F(WindowInput, UnreadableTouchInputIsLeftToTheSystem)
{
  // One message has a bogus handle and the other a zero count; neither may produce an event.
  g->Send(WM_TOUCH, MAKEWPARAM(2, 0), 0x1234);
  g->Send(WM_TOUCH, MAKEWPARAM(0, 0), 0);
  EXPECT_TRUE(g->events.empty());
}

TEST_F(WindowInput, TooltipTextReadsBack)
{
  // The UTF-8 text is set, then read back from the tooltip control as UTF-16. The tool is found by
  // the editor window, used as both hwnd and id.
  g->SetTooltipText("Grüße");
  HWND tooltip = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr);
  ASSERT_NE(tooltip, nullptr);
  wchar_t text[64] = {};
  TTTOOLINFOW tool = {};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = editor;
  tool.uId = reinterpret_cast<UINT_PTR>(editor);
  tool.lpszText = text;
  SendMessageW(tooltip, TTM_GETTEXTW, 64, reinterpret_cast<LPARAM>(&tool));
  EXPECT_STREQ(text, L"Gr\u00fc\u00dfe");
}

TEST_F(WindowInput, TextEntryStates)
{
  // A real child EDIT window gives the entry a window that the tick can destroy.
  HWND entry = CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 50, 20, editor, nullptr, nullptr, nullptr);
  // Focused: a press cancels, anything else is left alone.
  g->SetTextEntry(entry, kTextEntryEditing);
  g->Send(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  EXPECT_EQ(g->TextEntryState(), kTextEntryCancel);
  g->SetTextEntry(entry, kTextEntryEditing);
  g->Send(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), At(5, 5));
  EXPECT_EQ(g->TextEntryState(), kTextEntryEditing);
  // While an entry is open, neither the press nor the wheel reaches the graphics object.
  EXPECT_TRUE(g->events.empty());
  // Open but not focused: a press commits, a wheel turn cancels.
  g->SetTextEntry(entry, kTextEntryIdle);
  g->Send(WM_RBUTTONDOWN, MK_RBUTTON, At(5, 5));
  EXPECT_EQ(g->TextEntryState(), kTextEntryCommit);
  g->Send(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), At(5, 5));
  EXPECT_EQ(g->TextEntryState(), kTextEntryCancel);
  EXPECT_TRUE(g->events.empty());
  // A tick finishes the entry and draws nothing.
  g->OnRedrawTick(g->VBlankTickCount());
  EXPECT_EQ(g->TextEntryWindow(), nullptr);
  EXPECT_FALSE(IsWindow(entry));
  EXPECT_EQ(g->TextEntryState(), kTextEntryIdle);
}

TEST_F(WindowInput, CloseWorksInEveryTextEntryState)
{
  for (const ETextEntryState state : {kTextEntryIdle, kTextEntryEditing, kTextEntryRepainted, kTextEntryCancel,
                                      kTextEntryCommit}) {
    // Each WM_CLOSE shuts the platform window, so later rounds open it again on the host window
    // and fetch the new editor handle.
    if (!g->PlatformWindowIsOpen()) {
      ASSERT_NE(g->OpenPlatformWindow(host.Window()), nullptr);
    }
    editor = static_cast<HWND>(g->GetPlatformWindow());
    HWND entry = CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 50, 20, editor, nullptr, nullptr, nullptr);
    g->SetTextEntry(entry, state);
    g->Send(WM_CLOSE, 0, 0);
    EXPECT_FALSE(g->PlatformWindowIsOpen()) << state;
    EXPECT_FALSE(IsWindow(editor)) << state;
  }
}

}  // namespace
}  // namespace ikit::igfx::testing

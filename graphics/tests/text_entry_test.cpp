// The in-editor text entry driven through the graphics object as the window
// drives it: keys, presses, the clipboard, undo, commit and cancel, and the
// caret. Every character measures 7 units.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "graphics/tests/menu_test_gfx.h"
#include "graphics/tests/recording_delegate.h"
#include "graphics/text_entry_widget.h"

namespace ikit::igfx::testing {
namespace {

// Parameter indices for the fixture's delegate; kParamCount sizes it at two parameters.
enum { kGain, kMode, kParamCount };

class Plain : public IWidget {
public:
    using IWidget::IWidget;
    void Draw(IGfx&) override {}
};

// Builds a key press from a key code, its text and modifiers. snprintf cuts the text to fit the
// fixed field and always ends it with a terminator.
KeyPress Key(int vk, const char* text = "", bool shift = false, bool control = false)
{
    KeyPress key;
    key.key = vk;
    std::snprintf(key.text, sizeof key.text, "%s", text);
    key.shift = shift;
    key.control = control;
    return key;
}

// A printable character on its own key (digits and letters).
KeyPress Char(char c)
{
    const char text[2] = {c, 0};
    // The key code is the uppercase character, so digits keep their own code and letters use the
    // capital's code, while the text keeps the case that was typed.
    return Key(std::toupper(static_cast<unsigned char>(c)), text);
}

// Most named keys carry empty text, and Enter and Escape carry only control characters, so the
// entry has to act on the key code and modifiers rather than on typed text.
const KeyPress kBackspace = Key(8), kTab = Key(9), kEnter = Key(13, "\r"), kEscape = Key(27, "\x1b");
const KeyPress kPageUp = Key(33), kPageDown = Key(34), kEnd = Key(35), kHome = Key(36);
const KeyPress kLeft = Key(37), kUp = Key(38), kRight = Key(39), kDown = Key(40);
const KeyPress kInsert = Key(45), kDelete = Key(46);
const KeyPress kShiftLeft = Key(37, "", true), kCtrlLeft = Key(37, "", false, true);
const KeyPress kCtrlEnd = Key(35, "", false, true), kCtrlA = Key('A', "", false, true);
const KeyPress kCtrlC = Key('C', "", false, true), kCtrlV = Key('V', "", false, true);
const KeyPress kCtrlX = Key('X', "", false, true), kCtrlZ = Key('Z', "", false, true);
const KeyPress kCtrlShiftZ = Key('Z', "", true, true);

void ExpectRect(const IRect& actual, const IRect& expected)
{
    EXPECT_NEAR(actual.left, expected.left, 1e-4f);
    EXPECT_NEAR(actual.top, expected.top, 1e-4f);
    EXPECT_NEAR(actual.right, expected.right, 1e-4f);
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-4f);
}

// Each test builds a fresh fixture, so no undo history, clipboard or clock carries over from one
// case to the next.
struct EntryFixture {
    EntryFixture() : delegate(kParamCount)
    {
        // Gain runs from -1000 to 1000. The Enter test depends on this range: -2.5 is stored as
        // (-2.5 + 1000) / 2000 = 0.49875.
        delegate.GetParam(kGain)->DefineContinuous("Gain", 0.0, -1000.0, 1000.0, 0.01);
        delegate.GetParam(kMode)->DefineChoice("Mode", 0, 3, "", 0, "", "A", "B", "C");
        gfx = std::make_unique<MenuGfx>(&delegate);
        // A background control covers the whole window, so a press outside the entry lands on a
        // real control. This lets a test check that the press commits the entry and goes no
        // further.
        gfx->AddControl(new Plain({0, 0, 1100, 760}));
        gain = gfx->AddControl(new Plain({0, 100, 50, 120}, kGain));
        mode = gfx->AddControl(new Plain({0, 200, 50, 220}, kMode));
        unbound = gfx->AddControl(new Plain({0, 300, 50, 320}));
        gfx->AddTextEntryControl();
        entry = static_cast<ITextEntryWidget*>(gfx->GetTextEntryControl());
        // The entry reads time from the fixture's now field, so the caret tests can step the blink
        // clock by hand.
        entry->SetClock([this] { return now; });
    }
    // Destroys the graphics object and its controls while the delegate it was given is still
    // alive.
    ~EntryFixture() { gfx.reset(); }

    // The entry spans x 100..200 and y 0..20. That is why Press sends keys at (150, 10) and clicks
    // use y = 10.
    void Open(IWidget* owner, const char* text, int align = kAlignLeft, int valueIndex = 0)
    {
        ITextStyle style;
        style.horizontalAlign = align;
        gfx->ShowTextEntry(owner, style, {100, 0, 200, 20}, text, valueIndex);
    }
    // Returns whether the entry handled the key; a false result leaves the key to the host.
    bool Press(const KeyPress& key) { return gfx->OnKeyDown(150, 10, key); }
    void PressAll(const std::vector<KeyPress>& keys)
    {
        for (const KeyPress& key : keys)
            Press(key);
    }
    void Click(float x, bool right = false)
    {
        MouseEvent e{x, 10, 0, 0, {}};
        e.modifiers.left = !right;
        e.modifiers.right = right;
        // A right press opens the entry's context menu instead of moving the cursor.
        gfx->OnMouseDown({e});
    }
    void DragTo(float x)
    {
        MouseEvent e{x, 10, 1, 0, {}};
        e.modifiers.left = true;
        gfx->OnMouseDrag({e});
    }
    void Release(float x) { gfx->OnMouseUp({MouseEvent{x, 10, 0, 0, {}}}); }
    // The selection can run backwards (shift+left leaves the start after the end), so the lower
    // and higher ends are found before the substring is cut.
    std::string Selected() const
    {
        const std::string text = entry->Text();
        const int from = std::min(entry->SelectionStart(), entry->SelectionEnd());
        const int to = std::max(entry->SelectionStart(), entry->SelectionEnd());
        return text.substr(from, to - from);
    }

    RecordingDelegate delegate;
    std::unique_ptr<MenuGfx> gfx;
    IWidget* gain = nullptr;
    IWidget* mode = nullptr;
    IWidget* unbound = nullptr;
    ITextEntryWidget* entry = nullptr;
    double now = 0.0;
};

TEST(TextEntry, KeySequencesEditTheText)
{
    struct Case {
        const char* name;
        const char* start;
        std::vector<KeyPress> keys;
        const char* text;
        int cursor;
        const char* selected;
    };
    // Worked case "shift+left selects": End puts the cursor at 3, and two shift+left presses move
    // it to 1 while the anchor stays at 3, which selects "bc".
    const Case cases[] = {
        {"opens all selected, cursor 0", "700", {}, "700", 0, "700"},
        {"a digit replaces everything", "700", {Char('7')}, "7", 1, ""},
        {"end, backspace", "abc", {kEnd, kBackspace}, "ab", 2, ""},
        {"home, delete", "abc", {kHome, kDelete}, "bc", 0, ""},
        {"shift+left selects", "abc", {kEnd, kShiftLeft, kShiftLeft}, "abc", 1, "bc"},
        {"ctrl+left moves a word", "ab cd", {kEnd, kCtrlLeft}, "ab cd", 3, ""},
        {"up and down move like left and right", "abc", {kHome, kDown, kDown, kUp}, "abc", 1, ""},
        {"page keys do nothing", "abc", {kHome, kRight, kPageUp, kPageDown}, "abc", 1, ""},
        {"insert overwrites", "abc", {kHome, kInsert, Char('x')}, "xbc", 1, ""},
        {"ctrl+a selects all, cursor stays", "abc", {kHome, kRight, kCtrlA}, "abc", 1, "abc"},
        {"ctrl+end goes to the end", "abc", {kHome, kCtrlEnd}, "abc", 3, ""},
        {"shift types capitals", "", {Key('A', "A", true)}, "A", 1, ""},
        {"space", "ab", {kEnd, Key(32, " ")}, "ab ", 3, ""},
        {"ctrl+z undoes the last edit", "ab", {kEnd, Char('c'), Char('d'), kCtrlZ}, "abc", 3, ""},
        {"ctrl+shift+z redoes it", "ab", {kEnd, Char('c'), Char('d'), kCtrlZ, kCtrlShiftZ}, "abcd", 4, ""},
        {"undo stops at the opened text", "ab", {kEnd, Char('c'), kCtrlZ, kCtrlZ, kCtrlZ}, "ab", 2, ""},
        {"ctrl with another key types nothing", "ab", {kEnd, Key('B', "\x02", false, true)}, "ab", 2, ""},
    };
    // Every case checks that the entry is still open, so none of these keys commits or cancels.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntryFixture f;
        f.Open(f.unbound, c.start);
        f.PressAll(c.keys);
        EXPECT_EQ(f.entry->Text(), c.text);
        EXPECT_EQ(f.entry->Cursor(), c.cursor);
        EXPECT_EQ(f.Selected(), c.selected);
        EXPECT_TRUE(f.entry->IsEditing());
    }
}

// Gain, being continuous, takes digits, a sign and a point. Mode, being a choice, refuses the
// point. An unbound owner or a value index of -1 takes any printable text.
TEST(TextEntry, KeysAreFilteredByTheKindOfTheParameter)
{
    struct Case {
        const char* name;
        int owner;  // kGain, kMode, or -1 for an unbound control
        int valueIndex;
        KeyPress key;
        const char* text;
    };
    const Case cases[] = {
        {"continuous: minus", kGain, 0, Key(0xBD, "-"), "-"},
        {"continuous: point", kGain, 0, Key(0xBE, "."), "."},
        {"continuous: digit", kGain, 0, Char('5'), "5"},
        {"continuous: keypad digit", kGain, 0, Key(0x65, "5"), "5"},
        {"continuous: plus", kGain, 0, Key(0xBB, "+", true), "+"},
        {"continuous: comma refused", kGain, 0, Key(0xBC, ","), ""},
        {"continuous: letter refused", kGain, 0, Char('e'), ""},
        {"continuous: shifted digit refused", kGain, 0, Key('1', "!", true), ""},
        {"choice: point refused", kMode, 0, Key(0xBE, "."), ""},
        {"choice: digit", kMode, 0, Char('7'), "7"},
        {"choice: minus", kMode, 0, Key(0xBD, "-"), "-"},
        {"unbound: letter", -1, 0, Char('e'), "e"},
        {"unbound: comma", -1, 0, Key(0xBC, ","), ","},
        {"no slot: letter", kGain, -1, Char('e'), "e"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntryFixture f;
        // Maps the case's owner code to the fixture control: kGain to gain, kMode to mode,
        // anything else to the unbound control.
        IWidget* owner = c.owner == kGain ? f.gain : c.owner == kMode ? f.mode : f.unbound;
        f.Open(owner, "", kAlignLeft, c.valueIndex);
        f.Press(c.key);
        EXPECT_EQ(f.entry->Text(), c.text);
    }
}

// Tab and shift+Tab return false so the host can move focus. Page up also returns false because it
// changes nothing. The entry stays open in each case.
TEST(TextEntry, TabIsLeftToTheHost)
{
    EntryFixture f;
    f.Open(f.unbound, "ab");
    EXPECT_FALSE(f.Press(kTab));
    EXPECT_FALSE(f.Press(Key(9, "", true)));
    EXPECT_FALSE(f.Press(kPageUp)) << "nothing changed";
    EXPECT_TRUE(f.entry->IsEditing());
}

TEST(TextEntry, ClicksAndDragsPlaceTheCursorBetweenCharacters)
{
    // "abcd" from x = 100, 7 units a character: edges at 100, 107, 114, 121, 128.
    struct Case {
        float x;
        int cursor;
    };
    // A click goes to the nearest character edge. The midpoint of 'a' is 103.5, so 103 gives 0 and
    // 104 gives 1. The midpoint of 'd' is 124.5, so 127 gives 4. Points past the text (150, 199)
    // stop at the end, 4.
    for (const Case& c : {Case{100, 0}, Case{103, 0}, Case{104, 1}, Case{110, 1}, Case{111, 2}, Case{127, 4},
                          Case{150, 4}, Case{199, 4}}) {
        SCOPED_TRACE(c.x);
        EntryFixture f;
        f.Open(f.unbound, "abcd");
        f.Click(c.x);
        f.Release(c.x);
        EXPECT_EQ(f.entry->Cursor(), c.cursor);
        EXPECT_EQ(f.Selected(), "");
    }
    EntryFixture f;
    f.Open(f.unbound, "abcd");
    // The press at 124 falls before the midpoint of 'd' and sets the anchor at 3. The drag to 110
    // moves the cursor to 1, which selects characters 1..3, "bc".
    f.Click(124);
    f.DragTo(110);
    f.Release(110);
    EXPECT_EQ(f.entry->Cursor(), 1);
    EXPECT_EQ(f.Selected(), "bc");
    EXPECT_TRUE(f.entry->CaretVisible()) << "a release shows the caret";
}

TEST(TextEntry, APressOutsideCommitsAndReachesNoOtherControl)
{
    EntryFixture f;
    f.Open(f.gain, "12");
    // x = 10, y = 10 is outside the entry's 100..200 rect and hits only the background control.
    // The press commits "12" to gain and empties the entry's rect.
    f.Click(10);
    f.Release(10);
    EXPECT_FALSE(f.entry->IsEditing());
    EXPECT_EQ(f.gfx->GetTextEntryOwner(), nullptr);
    EXPECT_NEAR(f.delegate.GetParam(kGain)->Value(), 12.0, 1e-9);
    EXPECT_EQ(f.entry->GetRect(), IRect());
    f.entry->ClearDirty();
    // After ClearDirty, a closed entry must not mark itself for redraw again.
    EXPECT_FALSE(f.entry->NeedsRedraw()) << "no caret animation left running";
}

TEST(TextEntry, ClipboardKeysAndMenu)
{
    struct Case {
        const char* name;
        std::vector<KeyPress> keys;
        int menuChoice;  // item of the right-click menu, -1: no menu
        const char* clipboardBefore;
        const char* text;
        const char* clipboard;
    };
    // Menu items are 0 Cut, 1 Copy, 2 Paste. Pasting "x\r\ny" adds only "x", because text stops at
    // the first line break. The entry opens with all of "abc" selected, so a paste with no key
    // first replaces the whole text.
    const Case cases[] = {
        {"ctrl+c copies the selection", {kCtrlC}, -1, "", "abc", "abc"},
        {"ctrl+x cuts it", {kCtrlX}, -1, "", "", "abc"},
        {"ctrl+v pastes one line", {kEnd, kCtrlV}, -1, "x\r\ny", "abcx", "x\r\ny"},
        {"paste replaces the selection", {kCtrlV}, -1, "12", "12", "12"},
        {"copy without a selection leaves the clipboard", {kEnd, kCtrlC}, -1, "keep", "abc", "keep"},
        {"menu cut", {}, 0, "", "", "abc"},
        {"menu copy without a selection", {kEnd}, 1, "keep", "abc", "keep"},
        {"menu paste", {kHome}, 2, "z", "zabc", "z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntryFixture f;
        f.Open(f.unbound, "abc");
        f.gfx->clipboard = c.clipboardBefore;
        f.PressAll(c.keys);
        if (c.menuChoice >= 0) {
            f.gfx->choose = c.menuChoice;
            f.Click(150, true);
            ASSERT_EQ(f.gfx->menus.size(), 1u);
            EXPECT_EQ(f.gfx->menus[0].items, (std::vector<std::string>{"Cut", "Copy", "Paste"}));
            EXPECT_EQ(f.gfx->menus[0].title, "");
            // The menu is anchored to a zero-size rect at the right-press point (150, 10).
            EXPECT_EQ(f.gfx->menus[0].anchor, IRect(150, 10, 150, 10));
            EXPECT_TRUE(f.entry->IsEditing()) << "the menu keeps the entry open";
        }
        EXPECT_EQ(f.entry->Text(), c.text);
        EXPECT_EQ(f.gfx->clipboard, c.clipboard);
    }
}

TEST(TextEntry, AnUnreadableClipboardPastesNothing)
{
    EntryFixture f;
    f.Open(f.unbound, "abc");
    f.gfx->clipboard = "zz";
    f.gfx->clipboardReadable = false;
    // Ctrl+V is still reported as handled, but the text and the full selection stay as they were.
    EXPECT_TRUE(f.Press(kCtrlV));
    EXPECT_EQ(f.entry->Text(), "abc");
    EXPECT_EQ(f.Selected(), "abc");
}

TEST(TextEntry, UndoNeverReachesAnEarlierEntry)
{
    EntryFixture f;
    // Typing "7" replaces the selected "700", and Enter commits 7.
    f.Open(f.gain, "700");
    f.PressAll({Char('7'), kEnter});
    EXPECT_NEAR(f.delegate.GetParam(kGain)->Value(), 7.0, 1e-9);
    f.Open(f.gain, "56");
    // Reopening starts a new history, so undo and redo cannot bring back the earlier "7" edit.
    f.PressAll({kCtrlZ, kCtrlZ, kCtrlZ});
    EXPECT_EQ(f.entry->Text(), "56");
    f.PressAll({kEnd, kCtrlShiftZ});
    EXPECT_EQ(f.entry->Text(), "56");
}

TEST(TextEntry, EnterAppliesTheValueEscapeDropsIt)
{
    struct Case {
        KeyPress key;
        double value;
        std::vector<std::string> log;
    };
    // Enter writes -2.5, which the delegate logs as a begin, set and end bracket at the normalised
    // 0.49875. Escape leaves gain at 0 and logs nothing.
    for (const Case& c : {Case{kEnter, -2.5, {"begin 0", "set 0 0.49875", "end 0"}}, Case{kEscape, 0.0, {}}}) {
        SCOPED_TRACE(c.key.key);
        EntryFixture f;
        f.Open(f.gain, "0");
        f.PressAll({Key(0xBD, "-"), Char('2'), Key(0xBE, "."), Char('5')});
        EXPECT_TRUE(f.Press(c.key));
        EXPECT_FALSE(f.entry->IsEditing());
        EXPECT_EQ(f.gfx->GetTextEntryOwner(), nullptr);
        EXPECT_NEAR(f.delegate.GetParam(kGain)->Value(), c.value, 1e-9);
        EXPECT_EQ(f.delegate.log, c.log);
        // The text typed before closing remains readable after the entry shuts.
        EXPECT_EQ(f.entry->Text(), "-2.5") << "the closing key is not typed";
    }
}

TEST(TextEntry, TheCaretBlinksWhileOpenAndStopsWhenClosed)
{
    struct Step {
        double ms;
        bool visible;
    };
    for (const KeyPress& close : {kEnter, kEscape}) {
        SCOPED_TRACE(close.key);
        EntryFixture f;
        f.now = 5000.0;
        f.Open(f.unbound, "ab");
        f.Press(kEnd);
        EXPECT_TRUE(f.entry->CaretVisible());
        // The steps fit a cycle of half a second on and half a second off, counted from 5000, when
        // the entry opened and End was pressed. 5400 is on, 5600 and 5900 are off, 6100 and 6400
        // are on, 6700 is off.
        for (const Step& s : {Step{5400, true}, Step{5600, false}, Step{5900, false}, Step{6100, true},
                              Step{6400, true}, Step{6700, false}}) {
            f.now = s.ms;
            f.entry->Animate();
            EXPECT_EQ(f.entry->CaretVisible(), s.visible) << s.ms;
        }
        f.Press(close);
        f.entry->ClearDirty();
        EXPECT_FALSE(f.entry->NeedsRedraw());
        f.now = 9000.0;
        // Once closed, Animate must neither hide and show the caret nor ask for redraws, even long
        // after the last blink.
        f.entry->Animate();
        EXPECT_FALSE(f.entry->NeedsRedraw());
        EXPECT_FALSE(f.entry->CaretVisible());
    }
}

TEST(TextEntry, RowPlacementFollowsTheAlignment)
{
    // "abcd" is 28 units wide in a rect from 100 to 200, 20 high, text size 14.
    struct Case {
        int align;
        int valign;
        float x0;
        float ymin;
    };
    // Centre: x0 = 100 + (100 - 28) / 2 = 136 and ymin = (20 - 14) / 2 = 3. Right: x0 = 200 - 28 =
    // 172. Bottom: ymin = 20 - 14 = 6.
    for (const Case& c : {Case{kAlignLeft, kVAlignTop, 100, 0}, Case{kAlignCentre, kVAlignMiddle, 136, 3},
                          Case{kAlignRight, kVAlignBottom, 172, 6}}) {
        SCOPED_TRACE(c.align);
        EntryFixture f;
        ITextStyle style;
        style.horizontalAlign = c.align;
        style.verticalAlign = c.valign;
        f.gfx->ShowTextEntry(f.unbound, style, {100, 0, 200, 20}, "abcd", 0);
        StbTexteditRow row{};
        f.entry->TextEntryLayoutRow(row);
        EXPECT_FLOAT_EQ(row.x0, c.x0);
        EXPECT_FLOAT_EQ(row.x1, c.x0 + 28);
        EXPECT_FLOAT_EQ(row.ymin, c.ymin);
        EXPECT_FLOAT_EQ(row.ymax, c.ymin + 14);
        EXPECT_EQ(row.num_chars, 4);
    }
}

TEST(TextEntry, DrawsSelectionFaintlyAndAOneUnitCaret)
{
    EntryFixture f;
    f.Open(f.unbound, "abcd", kAlignCentre);  // x0 = 136, row 3..17
    f.PressAll({kHome, Key(39, "", true)});
    f.entry->Draw(*f.gfx);
    ASSERT_EQ(f.gfx->filled.size(), 2u);
    // The first fill is the entry's background over its whole rect, and the second is the
    // selection or caret.
    ExpectRect(f.gfx->filled[0].rect, IRect(100, 0, 200, 20));
    // Shift+right from Home selects 'a', which spans 136..143. The fill sits 1.4 units inside the
    // row 3..17 and is drawn at weight 0.2.
    ExpectRect(f.gfx->filled[1].rect, IRect(136, 4.4f, 143, 15.6f));
    EXPECT_FLOAT_EQ(f.gfx->filled[1].weight, 0.2f);

    f.gfx->filled.clear();
    f.Press(kRight);
    f.Press(kRight);  // cursor 2: x = 150
    f.entry->Draw(*f.gfx);
    ASSERT_EQ(f.gfx->filled.size(), 2u);
    // With the cursor at 136 + 2 * 7 = 150, the caret is one unit wide and ends at the cursor,
    // 149..150.
    ExpectRect(f.gfx->filled[1].rect, IRect(149, 4.4f, 150, 15.6f));
}

}  // namespace
}  // namespace ikit::igfx::testing

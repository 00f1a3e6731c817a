/*
 * Implements the in-editor text entry: opening sets the rect and style, resets the editing engine
 * and selects the whole text, and closing empties the rect and hands the text to the graphics
 * object or drops it. Mouse, key and clipboard events are turned into engine calls (EngineKey,
 * EngineClick, EngineDrag, EngineCut, EnginePaste), and each call's report of a change decides
 * whether the control is marked dirty. The engine reads and edits text_ through the public text
 * methods. Every edit clears the cached unit widths and measures them again, and layout, caret and
 * selection positions are all built from those widths. While editing, the caret blinks through a
 * one-second animation that FinishAnimation keeps going.
 */
#include "graphics/text_entry_widget.h"

#include <algorithm>
#include <cmath>

#include "graphics/igfx.h"
#include "graphics/steady_clock_ms.h"
#include "graphics/text_entry_widget_text.h"

namespace ikit::igfx {

namespace {

// A special key is this bit plus the key value, and the three bits below it add control, alt and
// shift; these values must stay equal to those the engine file defines.
constexpr uint32_t kSpecialKey = 0x80000000u;
constexpr uint32_t kControlBit = 0x20000000u;
constexpr uint32_t kAltBit = 0x10000000u;
constexpr uint32_t kShiftBit = 0x40000000u;
// Equal to the engine's undo and redo codes: the redo code is the undo code with the shift bit
// added, so control, shift and Z redoes.
constexpr uint32_t kUndoCode = 0x2000007Au;
constexpr uint32_t kRedoCode = 0x6000007Au;
// One blink: the caret shows for the first half and hides for the second, then the animation
// finishes.
constexpr double kBlinkCycleMs = 1000.0;

// Digit-only parameters take digits and signs; continuous ones also the point.
bool FilterAccepts(const IParam* param, const KeyPress& key, uint32_t character)
{
    // With no parameter being typed, every key passes.
    if (!param)
        return true;
    // A key counts as a digit when it is in the first range without shift held, or anywhere in the
    // second range.
    const bool digit = (key.key >= 0x30 && key.key <= 0x39 && !key.shift) || (key.key >= 0x60 && key.key <= 0x69);
    const bool sign = character == '+' || character == '-';
    switch (static_cast<uint32_t>(param->Kind())) {
    case kKindToggle:
    case 2:  // the integer kind; no parameter of this system has it
    case kKindChoice:
        return digit || sign;
    case kKindContinuous:
        return digit || sign || character == '.';
    default:
        return true;
    }
}

}  // namespace

// The lambda given to the base starts the caret blink. The popup's handler maps rows 0, 1 and 2 to
// cut, copy and paste, and does nothing for any other index.
ITextEntryWidget::ITextEntryWidget()
    : IWidget(IRect(), -1, [this](IWidget*) { StartCaretBlink(); }),
      clipboardMenu_("", {"Cut", "Copy", "Paste"},
                     [this](IPopupMenu& menu) {
                         switch (menu.ChosenIndex()) {
                         case 0: TextEntryCut(); break;
                         case 1: TextEntryCopy(); break;
                         case 2: TextEntryPaste(); break;
                         default: break;
                         }
                     }),
      clock_(SteadyClockMs)
{
    // The engine state is valid before the first open.
    ResetEngine();
}

void ITextEntryWidget::OpenTextEntry(int /*paramIndex*/, const ITextStyle& style, const IRect& bounds, int /*length*/,
                                     const char* text)
{
    mouseIsOver_ = false;
    // Both the rect and the target rect take the bounds, since Close clears both.
    rect_ = targetRect_ = bounds;
    OnResize();
    SetTextStyle(style);
    // While editing, text is drawn in the style's entry colour.
    textStyle_.textColour = textStyle_.entryTextColour;
    // Every entry starts a fresh engine: undo records of an earlier text would
    // replay into this one at positions it may not have.
    ResetEngine();
    TextEntrySetText(text);
    // Selecting everything means the first typed character replaces the old text.
    TextEntrySelectAll();
    // The cursor goes to the start while the selection still covers the whole text.
    state_.cursor = 0;
    // Measures the new text's widths now, with the style set above.
    TextEntryCharWidths();
    MarkDirty(true, -1);
    editing_ = true;
}

void ITextEntryWidget::CommitTextEntry()
{
    // The text is copied before Close and delivered after it, so the graphics object receives it
    // with editing_ already false.
    const std::string text = Text();
    Close();
    if (IGfx* g = GetUI()) {
        g->ApplyTextEntryResult(text.c_str());
        g->MarkAllControlsDirty();
    }
}

void ITextEntryWidget::CancelTextEntry()
{
    Close();
    if (IGfx* g = GetUI()) {
        g->ClearTextEntryOwner();
        g->MarkAllControlsDirty();
    }
}

void ITextEntryWidget::Close()
{
    editing_ = false;
    caretVisible_ = false;
    // A closed entry asks for no more frames.
    IWidget::FinishAnimation();
    rect_ = targetRect_ = IRect();
    mouseIsOver_ = false;
    OnResize();
}

void ITextEntryWidget::OnMouseDown(float x, float y, const MouseModifiers& mod)
{
    // A press outside the rect commits the text, just as Enter does.
    if (!rect_.ContainsPoint(x, y)) {
        CommitTextEntry();
        return;
    }
    // A right press opens the clipboard menu at the pointer, and the menu's handler then cuts,
    // copies or pastes.
    if (mod.right) {
        if (IGfx* g = GetUI())
            g->ShowPopupMenu(this, clipboardMenu_, IRect(x, y, x, y), 0);
        return;
    }
    // A left press moves the caret to x through the engine. It redraws only if the cursor or the
    // selection moved.
    if (mod.left)
        RedrawWhen(EngineClick(x));
}

void ITextEntryWidget::OnMouseDrag(float x, float /*y*/, float /*dX*/, float /*dY*/, const MouseModifiers& mod)
{
    // A left drag while open extends the selection to x.
    if (editing_ && mod.left)
        RedrawWhen(EngineDrag(x));
}

void ITextEntryWidget::OnMouseUp(float x, float /*y*/, const MouseModifiers& mod)
{
    // A release carries no flag for the button let go; a right press never
    // ends here, as its menu takes the pointer. The press that committed the
    // entry leaves nothing to do.
    if (!editing_ || mod.right)
        return;
    // The release point ends the drag selection. MarkDirty is then called with true whatever the
    // engine reported.
    RedrawWhen(EngineDrag(x));
    MarkDirty(true, -1);
}

void ITextEntryWidget::OnMouseDblClick(float /*x*/, float /*y*/, const MouseModifiers& /*mod*/)
{
    TextEntrySelectAll();
}

bool ITextEntryWidget::OnKeyDown(float /*x*/, float /*y*/, const KeyPress& key)
{
    // Control shortcuts are handled before the key becomes a code. Other control keys fall through
    // and reach the engine with the control bit set.
    if (key.control) {
        switch (key.key) {
        case 'A': TextEntrySelectAll(); return true;
        case 'C': TextEntryCopy(); return true;
        case 'V': TextEntryPaste(); return true;
        case 'X': TextEntryCut(); return true;
        // With shift held, Z sends the redo code instead of undo.
        case 'Z': RedrawWhen(EngineKey(key.shift ? kRedoCode : kUndoCode)); return true;
        default: break;
        }
    }
    // The key's text need not be terminated within its five bytes.
    uint32_t character = 0;
    // The size is passed, so no byte past the five is read. The decoded character feeds both the
    // filter and the default code.
    DecodeUtf8Sequence(key.text, static_cast<int>(sizeof key.text), character);
    uint32_t code = character;
    // 8 becomes the engine's backspace code and 32 a plain space. By the engine's defines, 35 to
    // 40 are the line ends and arrows and 46 is delete, while 33 and 34 match no engine key.
    switch (key.key) {
    case 8: code = kSpecialKey + 8; break;
    // Declined, so the key is left for others to handle.
    case 9: return false;
    case 13: CommitTextEntry(); return true;
    case 27: CancelTextEntry(); return true;
    case 32: code = 32; break;
    case 33: case 34: case 35: case 36: case 37: case 38: case 39: case 40: case 46:
        code = kSpecialKey + static_cast<uint32_t>(key.key);
        break;
    default:
        // With no owner of the entry there is nothing to type into, so the key is declined.
        if (!GetUI() || !GetUI()->GetTextEntryOwner())
            return false;
        // Refused keys become codes the engine ignores, or uses as editing keys.
        if (!FilterAccepts(ParamBeingTyped(), key, character) || character == 0)
            code = kSpecialKey + static_cast<uint32_t>(key.key);
        break;
    }
    // Modifiers are added last. Shift on an arrow code gives the engine's selecting move, and
    // control on 36 or 35 equals its text start and text end codes, because the engine strips only
    // shift and alt from text.
    if (key.control)
        code |= kControlBit;
    if (key.alt)
        code |= kAltBit;
    if (key.shift)
        code |= kShiftBit;
    // The engine's change report decides both the redraw and whether the key counts as handled, so
    // a key the engine ignores returns false.
    const bool changed = EngineKey(code);
    RedrawWhen(changed);
    return changed;
}

// Looks up the control that owns the entry, then that control's parameter at the entry's value
// index. It returns null when either is missing.
const IParam* ITextEntryWidget::ParamBeingTyped() const
{
    const IGfx* g = GetUI();
    const IWidget* owner = g ? g->GetTextEntryOwner() : nullptr;
    return owner ? owner->GetParam(g->GetTextEntryValueIndex()) : nullptr;
}

void ITextEntryWidget::TextEntrySelectAll()
{
    // Compares before writing, so selecting an already fully selected text redraws nothing. The
    // cursor is left where it was.
    const bool changed = state_.select_start != 0 || state_.select_end != TextLength();
    state_.select_start = 0;
    state_.select_end = TextLength();
    RedrawWhen(changed);
}

void ITextEntryWidget::TextEntryCopy()
{
    IGfx* g = GetUI();
    if (!HasSelection() || !g)
        return;
    // The two ends may come in either order. They are clamped to the text, and the UTF-16
    // substring between them is converted to UTF-8.
    const int from = std::clamp(std::min(state_.select_start, state_.select_end), 0, TextLength());
    const int to = std::clamp(std::max(state_.select_start, state_.select_end), 0, TextLength());
    g->SetClipboardText(TextEntryWideToUtf8(text_.substr(from, to - from)).c_str());
}

void ITextEntryWidget::TextEntryCut()
{
    // Copies first, because the engine's cut only deletes the selection.
    TextEntryCopy();
    if (HasSelection())
        RedrawWhen(EngineCut());
}

void ITextEntryWidget::TextEntryPaste()
{
    HeapString clipboard;
    IGfx* g = GetUI();
    if (!g || !g->GetClipboardText(clipboard))
        return;
    // Converted to UTF-16 so the engine pastes whole units. With no CR or LF, find_first_of gives
    // npos and min keeps the full size.
    std::u16string units = TextEntryUtf8ToWide(clipboard.Get());
    // The entry holds one line.
    units.resize(std::min(units.size(), units.find_first_of(u"\r\n")));
    RedrawWhen(EnginePaste(units));
}

void ITextEntryWidget::TextEntrySetText(const char* utf8)
{
    // Clearing the widths makes the next TextEntryCharWidths call measure the new text.
    widths_.Resize(0);
    text_ = TextEntryUtf8ToWide(utf8);
}

std::string ITextEntryWidget::Text() const
{
    return TextEntryWideToUtf8(text_);
}

bool ITextEntryWidget::TextEntryInsertChars(int position, const char16_t* units, int count)
{
    // Positions outside 0 to the length and negative counts are refused with false.
    if (position < 0 || position > TextLength() || count < 0)
        return false;
    text_.insert(static_cast<size_t>(position), units, static_cast<size_t>(count));
    // Every insert drops the cached widths and measures the whole text again.
    widths_.Resize(0);
    TextEntryCharWidths();
    return true;
}

bool ITextEntryWidget::TextEntryDeleteChars(int position, int count)
{
    if (position < 0 || position > TextLength() || count < 0)
        return false;
    // A count that runs past the end is cut to the units that remain, so deleting at the end
    // position removes nothing.
    text_.erase(static_cast<size_t>(position), static_cast<size_t>(std::min(count, TextLength() - position)));
    widths_.Resize(0);
    TextEntryCharWidths();
    return true;
}

const float* ITextEntryWidget::TextEntryCharWidths()
{
    // A filled cache is returned as it is, and an empty text skips measuring.
    if (widths_.Count() > 0 || text_.empty())
        return widths_.Get();
    if (float* widths = widths_.Resize(TextLength()))
        for (int i = 0; i < TextLength(); ++i)
            widths[i] = TextEntryCharWidth(text_[i], i > 0 ? text_[i - 1] : u'\0');
    return widths_.Get();
}

float ITextEntryWidget::UnitWidth(int index)
{
    const float* widths = TextEntryCharWidths();
    // An index outside the measured widths gives 0, which is what the engine gets for positions
    // past the end.
    return index >= 0 && index < widths_.Count() ? widths[index] : 0.0f;
}

float ITextEntryWidget::TextEntryCharWidth(char16_t unit, char16_t previous)
{
    IGfx* g = GetUI();
    if (!g)
        return 0.0f;
    // Five bytes hold the longest encoding of one UTF-16 unit, three bytes, plus the terminator. A
    // lone surrogate is encoded as its own value.
    char unitText[5];
    EncodeUtf8CodePoint(unitText, unit, sizeof unitText);
    IRect bounds = rect_;
    if (previous == u'\0')
        return g->MeasureText(textStyle_, unitText, bounds);
    // Measured after the previous unit so that the kerning between them counts.
    char previousText[5];
    EncodeUtf8CodePoint(previousText, previous, sizeof previousText);
    const std::string pair = std::string(previousText) + unitText;
    const float withUnit = g->MeasureText(textStyle_, pair.c_str(), bounds);
    bounds = rect_;
    // For example, if the pair measures 15 and the previous unit alone 8, this unit counts as 7,
    // so any kerning between the two is charged to the second unit.
    return withUnit - g->MeasureText(textStyle_, previousText, bounds);
}

void ITextEntryWidget::TextEntryLayoutRow(StbTexteditRow& row)
{
    const float* widths = TextEntryCharWidths();
    float total = 0.0f;
    // The row's width is the sum of all unit widths.
    for (int i = 0; i < widths_.Count(); ++i)
        total += widths[i];
    row.num_chars = TextLength();
    row.baseline_y_delta = 1.25f;
    // The start follows the style's alignment. For a rect from 100 to 300 and 50 of text, left
    // gives 100, right gives 250 and centred gives 175.
    switch (textStyle_.horizontalAlign) {
    case kAlignLeft: row.x0 = rect_.left; break;
    case kAlignRight: row.x0 = rect_.right - total; break;
    default: row.x0 = (rect_.left + rect_.right) / 2.0f - total / 2.0f; break;
    }
    row.x1 = row.x0 + total;
    const float size = textStyle_.size;
    // ymin and ymax are measured from the rect's top, since Draw adds rect_.top to them. Centred
    // in a rect 30 high with size 12, ymin is 9 and ymax is 21.
    switch (textStyle_.verticalAlign) {
    case kVAlignTop: row.ymin = 0.0f; break;
    case kVAlignBottom: row.ymin = rect_.Height() - size; break;
    default: row.ymin = (rect_.Height() - size) / 2.0f; break;
    }
    row.ymax = row.ymin + size;
}

float ITextEntryWidget::UnitX(const StbTexteditRow& row, int index)
{
    const float* widths = TextEntryCharWidths();
    float x = row.x0;
    // Sums the widths of the units before index, so an index past the text gives the row's right
    // end.
    for (int i = 0; i < std::min(index, widths_.Count()); ++i)
        x += widths[i];
    return x;
}

void ITextEntryWidget::Draw(IGfx& g)
{
    const ITextStyle& style = textStyle_;
    g.FillRect(style.entryBackgroundColour, rect_);
    StbTexteditRow row{};
    TextEntryLayoutRow(row);
    // The selection and the caret span the row, inset by a tenth of the font size at the top and
    // the bottom.
    const float top = rect_.top + row.ymin + 0.1f * style.size;
    const float bottom = rect_.top + row.ymax - 0.1f * style.size;
    if (HasSelection()) {
        BlendSpec faint;
        faint.weight = 0.2f;
        // Drawn from the smaller end to the larger, as a faint fill of the text colour under the
        // text.
        const float xs = UnitX(row, std::min(state_.select_start, state_.select_end));
        const float xe = UnitX(row, std::max(state_.select_start, state_.select_end));
        g.FillRect(style.entryTextColour, IRect(xs, top, xe, bottom), &faint);
    }
    // The text is drawn over the whole rect in the style's alignment. TextEntryLayoutRow uses that
    // same alignment to place the caret and the selection.
    g.DrawText(style, Text().c_str(), rect_);
    // The caret shows only in the visible half of a blink and only when there is no selection.
    if (caretVisible_ && !HasSelection()) {
        // One unit wide, on whole units so that it stays sharp.
        const float xc = UnitX(row, state_.cursor);
        g.FillRect(style.entryTextColour, IRect(std::round(xc - 1.0f), top, std::round(xc), bottom));
    }
}

void ITextEntryWidget::StartCaretBlink()
{
    caretVisible_ = true;
    // The blink is timed from now by clock_, which SetClock can replace.
    blinkStart_ = clock_();
    SetAnimation([this](IWidget*) { CaretBlinkStep(); });
}

void ITextEntryWidget::CaretBlinkStep()
{
    // For example, 600 ms after the start progress is 0.6 and the caret is hidden. Past 1000 ms
    // the animation finishes.
    const double progress = (clock_() - blinkStart_) / kBlinkCycleMs;
    if (progress > 0.5) {
        caretVisible_ = false;
        MarkDirty(false, -1);
    }
    if (progress > 1.0)
        FinishAnimation();
}

// While editing, the base's finish is not called and the control is marked dirty instead.
void ITextEntryWidget::FinishAnimation()
{
    if (editing_)
        MarkDirty(true, -1);
    else
        IWidget::FinishAnimation();
}

void ITextEntryWidget::RedrawWhen(bool changed)
{
    // A false report leaves the frame as it is.
    if (changed)
        MarkDirty(false, -1);
}

}  // namespace ikit::igfx

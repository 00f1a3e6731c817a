// The in-editor, single-line text entry for typed values. It draws its own
// background, selection, text and blinking caret over the rect of the value
// being typed, takes every key and press while open, filters keys by the kind
// of the parameter typed, offers Cut/Copy/Paste on the right button, and hands
// the text to the graphics object on Enter or a press outside. The editing
// (caret, selection, insertion, undo) is stb_textedit's, on UTF-16 units.
// Owned by the graphics object as a special control. UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/heap_buffer.h"
#include "graphics/iwidget.h"
#include "graphics/popup_menu.h"
#include "graphics/text_entry_widget_stb.h"

namespace ikit::igfx {

class ITextEntryWidget : public IWidget {
public:
    // Milliseconds of a steady clock; the caret blinks by it.
    using Clock = std::function<double()>;

    ITextEntryWidget();

    // Opens over bounds with all of text selected. The parameter index and the
    // length are the platform entry's business, not this control's.
    void OpenTextEntry(int paramIndex, const ITextStyle& style, const IRect& bounds, int length, const char* text);
    // Closes and delivers the text.
    void CommitTextEntry();
    // Closes without delivering anything.
    void CancelTextEntry();
    bool IsEditing() const { return editing_; }

    void OnMouseDown(float x, float y, const MouseModifiers& mod) override;
    void OnMouseUp(float x, float y, const MouseModifiers& mod) override;
    void OnMouseDrag(float x, float y, float dX, float dY, const MouseModifiers& mod) override;
    void OnMouseDblClick(float x, float y, const MouseModifiers& mod) override;
    bool OnKeyDown(float x, float y, const KeyPress& key) override;
    void Draw(IGfx& g) override;
    // While open a finished blink starts the next one; once closed the blinking ends.
    void FinishAnimation() override;

    // Selection and clipboard; each redraws when it changed something.
    void TextEntrySelectAll();
    void TextEntryCopy();
    void TextEntryCut();
    // One line of the clipboard: it stops at the first CR or LF.
    void TextEntryPaste();
    void TextEntrySetText(const char* utf8);
    std::string Text() const;
    int Cursor() const { return state_.cursor; }
    int SelectionStart() const { return state_.select_start; }
    int SelectionEnd() const { return state_.select_end; }
    bool CaretVisible() const { return caretVisible_; }
    void SetClock(Clock clock) { clock_ = std::move(clock); }

    // What the editing engine asks of the text.
    int TextLength() const { return static_cast<int>(text_.size()); }
    char16_t UnitAt(int index) const { return text_[index]; }
    bool TextEntryInsertChars(int position, const char16_t* units, int count);
    bool TextEntryDeleteChars(int position, int count);
    void TextEntryLayoutRow(StbTexteditRow& row);
    // The widths of the units in editor units, measured once per text.
    const float* TextEntryCharWidths();
    // Width of unit index; 0 past the measured widths.
    float UnitWidth(int index);
    // The width of unit after previous (0: none), kerning with it counted.
    float TextEntryCharWidth(char16_t unit, char16_t previous);

private:
    // Engine entries; each answers whether the editing state changed.
    void ResetEngine();
    bool EngineKey(uint32_t code);
    bool EngineClick(float x);
    bool EngineDrag(float x);
    bool EngineCut();
    bool EnginePaste(const std::u16string& units);

    void Close();
    void StartCaretBlink();
    void CaretBlinkStep();
    // x of the left edge of unit index; the sum stops at the end of the widths.
    float UnitX(const StbTexteditRow& row, int index);
    bool HasSelection() const { return state_.select_start != state_.select_end; }
    const IParam* ParamBeingTyped() const;
    void RedrawWhen(bool changed);

    bool caretVisible_ = false;
    bool editing_ = false;
    STB_TexteditState state_{};
    TypedBuffer<float> widths_{4096};
    std::u16string text_;
    IPopupMenu clipboardMenu_;
    Clock clock_;
    double blinkStart_ = 0.0;
};

}  // namespace ikit::igfx

// The text entry's editing engine: stb_textedit compiled once, here, over the
// control's UTF-16 text, and the entries through which the control drives it.
#include <cstring>

#include "graphics/text_entry_widget.h"

// Special keys are 0x80000000 + the virtual key; control adds 0x20000000, alt
// 0x10000000, shift 0x40000000.
#define STB_TEXTEDIT_KEYTYPE uint32_t
#define STB_TEXTEDIT_K_SHIFT 0x40000000u
#define STB_TEXTEDIT_K_LEFT 0x80000025u
#define STB_TEXTEDIT_K_RIGHT 0x80000027u
#define STB_TEXTEDIT_K_UP 0x80000026u
#define STB_TEXTEDIT_K_DOWN 0x80000028u
#define STB_TEXTEDIT_K_LINESTART 0x80000024u
#define STB_TEXTEDIT_K_LINEEND 0x80000023u
#define STB_TEXTEDIT_K_TEXTSTART 0xA0000024u
#define STB_TEXTEDIT_K_TEXTEND 0xA0000023u
#define STB_TEXTEDIT_K_WORDLEFT 0xA0000025u
#define STB_TEXTEDIT_K_WORDRIGHT 0xA0000027u
#define STB_TEXTEDIT_K_DELETE 0x8000002Eu
#define STB_TEXTEDIT_K_BACKSPACE 0x80000008u
#define STB_TEXTEDIT_K_INSERT 0x8000002Du
#define STB_TEXTEDIT_K_UNDO 0x2000007Au
#define STB_TEXTEDIT_K_REDO 0x6000007Au
// The library wants page keys; these codes are never sent, so page up and
// down (sent as 0x80000021/22, which are no engine keys) stay inert.
#define STB_TEXTEDIT_K_PGUP 0x08000021u
#define STB_TEXTEDIT_K_PGDOWN 0x08000022u

// Neither special nor with control: a character, without its shift and alt bits.
#define STB_TEXTEDIT_KEYTOTEXT(k) \
    (((k) & 0xA0000000u) != 0 ? -1 : static_cast<int>((k) & ~(STB_TEXTEDIT_K_SHIFT | 0x10000000u)))

#define STB_TEXTEDIT_STRING ikit::igfx::ITextEntryWidget
#define STB_TEXTEDIT_STRINGLEN(obj) ((obj)->TextLength())
#define STB_TEXTEDIT_GETCHAR(obj, i) ((obj)->UnitAt(i))
#define STB_TEXTEDIT_NEWLINE u'\n'
#define STB_TEXTEDIT_IS_SPACE(ch) ((ch) == u' ')
#define STB_TEXTEDIT_LAYOUTROW(row, obj, n) ((obj)->TextEntryLayoutRow(*(row)))
#define STB_TEXTEDIT_GETWIDTH(obj, n, i) ((obj)->UnitWidth((n) + (i)))
#define STB_TEXTEDIT_INSERTCHARS(obj, i, c, n) ((obj)->TextEntryInsertChars((i), (c), (n)))
#define STB_TEXTEDIT_DELETECHARS(obj, i, n) ((obj)->TextEntryDeleteChars((i), (n)))

#define STB_TEXTEDIT_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_textedit.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace ikit::igfx {

namespace {

// Snapshot of the text and the editing state (cursor, selection, undo) to
// tell whether an engine call changed anything.
class ChangeProbe {
public:
    ChangeProbe(const STB_TexteditState& state, const std::u16string& text)
        : state_(state), text_(text), textBefore_(text)
    {
        std::memcpy(&before_, &state_, sizeof state_);
    }
    bool Changed() const { return text_ != textBefore_ || std::memcmp(&before_, &state_, sizeof state_) != 0; }

private:
    const STB_TexteditState& state_;
    const std::u16string& text_;
    STB_TexteditState before_;
    std::u16string textBefore_;
};

}  // namespace

void ITextEntryWidget::ResetEngine()
{
    std::memset(&state_, 0, sizeof state_);
    stb_textedit_initialize_state(&state_, 1);
}

bool ITextEntryWidget::EngineKey(uint32_t code)
{
    const ChangeProbe probe(state_, text_);
    stb_textedit_key(this, &state_, code);
    return probe.Changed();
}

bool ITextEntryWidget::EngineClick(float x)
{
    const ChangeProbe probe(state_, text_);
    // One line: the engine puts y on the row itself.
    stb_textedit_click(this, &state_, x, 0.0f);
    return probe.Changed();
}

bool ITextEntryWidget::EngineDrag(float x)
{
    const ChangeProbe probe(state_, text_);
    stb_textedit_drag(this, &state_, x, 0.0f);
    return probe.Changed();
}

bool ITextEntryWidget::EngineCut()
{
    const ChangeProbe probe(state_, text_);
    stb_textedit_cut(this, &state_);
    return probe.Changed();
}

bool ITextEntryWidget::EnginePaste(const std::u16string& units)
{
    const ChangeProbe probe(state_, text_);
    stb_textedit_paste(this, &state_, units.data(), static_cast<int>(units.size()));
    return probe.Changed();
}

}  // namespace ikit::igfx

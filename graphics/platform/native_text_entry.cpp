// The window layer's own text entry: a Windows EDIT child over the value's
// rect, for graphics objects without an in-editor text entry. Its procedure
// turns Enter, Escape and focus loss into states the redraw tick finishes.
#include <algorithm>
#include <cmath>

#include "framework/utf8.h"
#include "graphics/platform/igfx_win.h"
#include "graphics/platform/native_menu.h"
#include "graphics/platform/platform_font_caches.h"

namespace ikit::igfx {

namespace {

constexpr int kTextEntryChildId = 99;
// Marks the EDIT as this layer's entry.
constexpr LONG_PTR kTextEntryMarker = static_cast<LONG_PTR>(0xdeadf00b);
// The longest text read back from the entry, in UTF-16 units.
constexpr int kTextEntryReadUnits = 255;

// Device pixels as the system takes them: NaN or a size past any screen would
// overflow the conversion.
int DevicePixels(float value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, -32767.0f, 32767.0f));
}

DWORD AlignmentStyle(int horizontalAlign)
{
    if (horizontalAlign == kAlignLeft)
        return ES_LEFT;
    if (horizontalAlign == kAlignRight)
        return ES_RIGHT;
    return ES_CENTER;
}

// The entry's font: the cached font of the style at the entry's pixel height,
// or the default GUI font at that height when the style's font was never loaded.
HFONT CreateTextEntryFont(const char* fontName, int height)
{
    LOGFONTW description{};
    bool found = false;
    {
        ScopedLock lock(WindowsFontCache().lock);
        if (const WindowsFontHolder* cached = WindowsFontCache().Find(fontName, 1.0))
            found = GetObjectW(cached->font, sizeof description, &description) == sizeof description;
    }
    if (!found)
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof description, &description);
    description.lfHeight = height;
    return CreateFontIndirectW(&description);
}

// Characters a parameter of this kind may be typed with. Control characters
// (editing keys, Ctrl+A/C/V/X/Z) always pass; line breaks never do, the entry
// holds one line.
bool TextEntryAccepts(const IParam* param, wchar_t c)
{
    if (c == L'\r' || c == L'\n')
        return false;
    if (c < 32 || !param)
        return true;
    const bool digitOrSign = (c >= L'0' && c <= L'9') || c == L'+' || c == L'-';
    switch (static_cast<uint32_t>(param->Kind())) {
    case kKindToggle:
    case 2:  // the integer kind; no parameter of this system has it
    case kKindChoice:
        return digitOrSign;
    case kKindContinuous:
        return digitOrSign || c == L'.';
    default:
        return true;
    }
}

}  // namespace

void IGfxWin::ShowPlatformTextEntry(int paramIndex, const ITextStyle& style, const IRect& bounds, int maxLength,
                                    const char* text)
{
    if (textEntryWindow_ || !editorWindow_)
        return;
    const DWORD windowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | ES_MULTILINE
        | ES_AUTOHSCROLL | AlignmentStyle(style.horizontalAlign);
    const float s = TotalScale();
    const float x = s * bounds.left;
    const float y = s * bounds.top;
    const float w = s * bounds.right - x;
    const float h = s * bounds.bottom - y;
    textEntryWindow_ = CreateWindowExW(0, L"EDIT", WidenText(text).c_str(), windowStyle, DevicePixels(x),
                                       DevicePixels(y), DevicePixels(w + 1.0f), DevicePixels(h + 1.0f), editorWindow_,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTextEntryChildId)), module_,
                                       nullptr);
    if (!textEntryWindow_)
        return;
    textEntryFont_ = CreateTextEntryFont(style.fontName, DevicePixels(s * style.size));
    IGfxEditorBridge* delegate = GetDelegate();
    textEntryParam_ = delegate && paramIndex >= 0 ? delegate->GetParam(paramIndex) : nullptr;
    textEntryStyle_ = style;
    textEntryRect_ = bounds;

    SendMessageW(textEntryWindow_, EM_LIMITTEXT, static_cast<WPARAM>(maxLength), 0);
    SendMessageW(textEntryWindow_, WM_SETFONT, reinterpret_cast<WPARAM>(textEntryFont_), 0);
    SendMessageW(textEntryWindow_, EM_SETSEL, 0, -1);
    if (style.verticalAlign == kVAlignMiddle) {
        // The line in the vertical middle of the box.
        RECT format{0, DevicePixels((h - s * style.size) * 0.5f), DevicePixels(w) + 1, DevicePixels(h) + 1};
        SendMessageW(textEntryWindow_, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&format));
    }
    savedTextEntryProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(textEntryWindow_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&IGfxWin::TextEntryEditProc)));
    SetWindowLongPtrW(textEntryWindow_, GWLP_USERDATA, kTextEntryMarker);
    // Focused last, through our procedure, so the state says the entry has the focus.
    SetFocus(textEntryWindow_);
}

void IGfxWin::CancelPlatformTextEntry()
{
    textEntryState_ = kTextEntryCancel;
}

void IGfxWin::FinishPlatformTextEntry()
{
    const ETextEntryState state = textEntryState_;
    textEntryState_ = kTextEntryIdle;
    if (state == kTextEntryCancel) {
        DestroyTextEntryWindow();
        ClearTextEntryOwner();
    } else if (state == kTextEntryCommit) {
        wchar_t text[kTextEntryReadUnits + 1] = {};
        SendMessageW(textEntryWindow_, WM_GETTEXT, kTextEntryReadUnits + 1, reinterpret_cast<LPARAM>(text));
        HeapString entered;
        WideToUtf8(text, entered);
        // Gone before the result is delivered, so a receiver that throws leaves no entry behind.
        DestroyTextEntryWindow();
        ApplyTextEntryResult(entered.Get());
    }
}

LRESULT CALLBACK IGfxWin::TextEntryEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<IGfxWin*>(GetWindowLongPtrW(GetParent(window), GWLP_USERDATA));
    if (!self || self->textEntryWindow_ != window || !self->savedTextEntryProc_)
        return DefWindowProcW(window, message, wParam, lParam);
    if (self->tooltipVisible_)
        self->ClearTooltip();
    switch (message) {
    case WM_SETFOCUS:
        self->textEntryState_ = kTextEntryEditing;
        break;
    case WM_KILLFOCUS:
        self->textEntryState_ = kTextEntryCommit;
        break;
    case WM_GETDLGCODE: {
        LRESULT code = CallWindowProcW(self->savedTextEntryProc_, window, message, wParam, lParam);
        const auto* asked = reinterpret_cast<const MSG*>(lParam);
        if (asked && asked->message == WM_KEYDOWN && wParam == VK_RETURN)
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            self->textEntryState_ = kTextEntryCommit;
            return 0;
        }
        if (wParam == VK_ESCAPE) {
            self->textEntryState_ = kTextEntryCancel;
            return 0;
        }
        break;
    case WM_CHAR:
        if (!TextEntryAccepts(self->textEntryParam_, static_cast<wchar_t>(wParam)))
            return 0;
        break;
    case WM_COMMAND:
        if (HIWORD(wParam) == 1) {
            self->textEntryState_ = kTextEntryCommit;
            return 0;
        }
        break;
    default:
        break;
    }
    return CallWindowProcW(self->savedTextEntryProc_, window, message, wParam, lParam);
}

}  // namespace ikit::igfx

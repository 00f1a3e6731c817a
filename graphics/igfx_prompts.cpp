// Value prompts, popup menus and typed values: how the graphics object asks the
// user for a value and hands the answer back to the control that asked.
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "graphics/igfx.h"
#include "graphics/text_entry_widget.h"

#ifndef IKIT_STANDALONE
#include "graphics/igfx_prompts_host.h"
#endif

namespace ikit::igfx {

namespace {

// The ledger key under which an open menu holds the gestures it took over;
// no pointer ever reports this touch id.
constexpr uint64_t kMenuTouchId = std::numeric_limits<uint64_t>::max();

bool PromptsWithMenu(const IParam& param)
{
    return param.Kind() == kKindChoice || (param.Kind() == kKindToggle && param.ValueTextCount() > 0);
}

}  // namespace

void IGfx::PromptForParamValue(IWidget* control, const IRect& bounds, int valueIndex)
{
    const IParam* param = control ? control->GetParam(valueIndex) : nullptr;
    if (!param)
        return;
    HeapString current;
    if (PromptsWithMenu(*param)) {
        param->FormatValueText(param->Value(), false, current, true);
        promptMenu_.Clear(true);
        for (int k = 0; k < param->ValueTextCount(); ++k) {
            const char* text = param->ValueTextFor(k);
            promptMenu_.AddItem(text, std::strcmp(text, current.Get()) == 0 ? PopupMenuItem::kChecked : 0);
        }
        promptMenu_.SetTitle(param->ParamName());
        ShowPopupMenu(control, promptMenu_, bounds, valueIndex);
        return;
    }
    param->FormatValueText(param->Value(), false, current, false);
    if (control->GetLabelInTextEntry()) {
        current.Append(" ");
        current.Append(param->UnitLabel());
    }
    ShowTextEntry(control, control->GetTextStyle(), bounds, current.Get(), valueIndex);
}

void IGfx::ShowPopupMenu(IWidget* control, IPopupMenu& menu, const IRect& anchor, int valueIndex, bool contextMenu)
{
    TakeOverGesturesForMenu(control);
    // Every press ends here, one by one: dropping them all at once would also
    // end what the menu has just taken over.
    std::vector<uint64_t> held;
    for (const auto& [touchId, captured] : captures_)
        held.push_back(touchId);
    for (const uint64_t touchId : held)
        DropCapture(touchId);
    ShowHiddenCursor();
    popupOwner_ = control;
    popupValueIndex_ = valueIndex;
    popupContext_ = contextMenu;
    // The gestures end however the menu closes, also when a receiver throws.
    struct EndGesturesOnClose {
        IGfx& graphics;
        ~EndGesturesOnClose() { graphics.EndMenuGestures(); }
    } endOnClose{*this};

    if (ShowInEditorMenu(menu, anchor))
        return;
    bool resultComesLater = false;
    IPopupMenu* result = ShowPlatformPopupMenu(menu, anchor, resultComesLater);
    if (resultComesLater || !popupOwner_)
        return;
    // Cleared before the owner hears of it, so a receiver that throws or opens
    // another menu leaves no stale owner behind.
    IWidget* owner = std::exchange(popupOwner_, nullptr);
    if (popupContext_)
        owner->OnContextMenuSelection(result ? result->ChosenIndex() : -1);
    else
        owner->OnPopupMenuSelection(result && result->ChosenIndex() != -1 ? result : nullptr, popupValueIndex_);
}

void IGfx::TakeOverGesturesForMenu(IWidget* owner)
{
    // Only a press holds the owner; a menu opened from a key has nothing to take.
    if (!owner || !IsCaptured(owner))
        return;
    for (int slot = 0; slot < owner->NValues(); ++slot) {
        const int paramIndex = owner->GetParamIdx(slot);
        if (paramIndex >= 0 && gestures_.IsOpen(paramIndex))
            gestures_.Open(kMenuTouchId, paramIndex);
    }
}

void IGfx::EndMenuGestures()
{
    gestures_.Close(kMenuTouchId, [this](int paramIndex) { EndGesture(paramIndex); });
}

void IGfx::ShowTextEntry(IWidget* control, const ITextStyle& style, const IRect& bounds, const char* text,
                         int valueIndex)
{
    if (!control)
        return;
    textEntryOwner_ = control;
    textEntryValueIndex_ = valueIndex;
    // A value index outside the control's slots has no parameter: the keys go unfiltered.
    const int paramIndex = control->GetParamIdx(valueIndex);
    if (textEntry_)
        static_cast<ITextEntryWidget&>(*textEntry_)
            .OpenTextEntry(paramIndex, style, bounds, control->GetTextEntryLength(), text);
    else
        ShowPlatformTextEntry(paramIndex, style, bounds, control->GetTextEntryLength(), text);
    control->MarkDirty(false, -1);
}

void IGfx::ApplyTextEntryResult(const char* text)
{
    // Cleared first: a receiver that throws leaves no entry open behind it.
    IWidget* owner = std::exchange(textEntryOwner_, nullptr);
    if (!owner)
        return;
    if (!text)
        text = "";
    const int valueIndex = textEntryValueIndex_;
    if (const IParam* param = owner->GetParam(valueIndex)) {
        // A text that holds no value leaves the parameter as it is.
        if (const std::optional<double> value = param->ParseValueText(text))
            owner->ApplyUserValue(param->NormalizeValue(*value), valueIndex);
        return;
    }
    owner->OnTextEntryCompletion(text, valueIndex);
}

void IGfx::ShowHostContextMenuForParam(IWidget* control, int paramIndex, float x, float y)
{
    promptMenu_.Clear(true);
    if (!control)
        return;
    control->CreateContextMenu(promptMenu_);
#ifndef IKIT_STANDALONE
    ShowHostParamMenu(delegate_, *control, promptMenu_, paramIndex, x * TotalScale(), y * TotalScale());
#else
    // The program has no host: the control's own menu, when it has one.
    (void)paramIndex;
    if (promptMenu_.NItems() > 0)
        ShowPopupMenu(control, promptMenu_, IRect(x, y, x, y), -1, true);
#endif
}

void IGfx::AddTextEntryControl()
{
    if (textEntry_)
        return;
    textEntry_.reset(new ITextEntryWidget());
    textEntry_->SetDelegate(delegate_);
    textEntry_->SetGraphics(this);
    textEntry_->OnInit();
    textEntry_->OnResize();
    textEntry_->OnRescale();
}

bool IGfx::GetClipboardText(HeapString& text)
{
    text.Set("");
    return false;
}

bool IGfx::SetClipboardText(const char* /*text*/)
{
    return false;
}

void IWidget::OnPopupMenuSelection(IPopupMenu* menu, int valueIndex)
{
    const IParam* param = GetParam(valueIndex);
    if (!menu || valueIndex < 0 || !param || promptDisabled_)
        return;
    // The item's position is the value: choices and toggles count 0, 1, 2 ...
    ApplyUserValue(param->NormalizeValue(menu->ChosenIndex()), valueIndex);
}

}  // namespace ikit::igfx

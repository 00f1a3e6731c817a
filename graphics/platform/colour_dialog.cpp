/*
 * Shows the common colour dialog through the platform UI table. The dialog starts on the given
 * colour, and a wide copy of the title is passed as custom data, which the hook reads back at
 * initialisation to set the window text. The custom colours live at namespace scope, so choices
 * persist between openings within the process.
 */
#include "graphics/platform/colour_dialog.h"

#include <commdlg.h>

#include "framework/utf8.h"
#include "graphics/platform/platform_ui_table.h"

namespace ikit::igfx {

namespace {

constexpr int kCustomColourCount = 16;
// Starts all white; the dialog writes the user's custom colours back into this array.
COLORREF gCustomColours[kCustomColourCount] = {
    0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
    0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
};

}  // namespace

bool ChooseColourDialog(HWND owner, IColour& colour, const char* title)
{
    if (!owner)
        return false;
    // The hook reads this buffer's pointer, so it must outlive the dialog. It does, because the
    // dialog runs within this call.
    const TypedBuffer<wchar_t> wideTitle = Utf8ToWide(title);
    CHOOSECOLORW dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.rgbResult = RGB(colour.R, colour.G, colour.B);
    dialog.lpCustColors = gCustomColours;
    // ENABLEHOOK is needed for lpfnHook to run; RGBINIT starts the dialog on rgbResult.
    dialog.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK | CC_SOLIDCOLOR | CC_ANYCOLOR;
    dialog.lCustData = reinterpret_cast<LPARAM>(wideTitle.Get());
    dialog.lpfnHook = ColourDialogHookProc;
    if (!PlatformUi().chooseColour(&dialog))
        return false;
    // Only red, green and blue are written, so alpha keeps its value.
    colour.R = GetRValue(dialog.rgbResult);
    colour.G = GetGValue(dialog.rgbResult);
    colour.B = GetBValue(dialog.rgbResult);
    return true;
}

UINT_PTR CALLBACK ColourDialogHookProc(HWND dialog, UINT message, WPARAM, LPARAM lParam)
{
    // Only initialisation is handled, and returning 0 keeps the dialog's default processing.
    if (message != WM_INITDIALOG)
        return 0;
    const auto* setup = reinterpret_cast<const CHOOSECOLORW*>(lParam);
    if (setup && setup->lCustData) {
        SetWindowTextW(dialog, reinterpret_cast<const wchar_t*>(setup->lCustData));
        // The registered message asks the dialog to select the starting colour.
        const UINT setColour = RegisterWindowMessageW(L"commdlg_SetRGBColor");
        SendMessageW(dialog, setColour, 0, setup->rgbResult);
    }
    return 0;
}

}  // namespace ikit::igfx

#pragma once
// The common colour dialog, opened on a colour and titled by the caller, with
// the process-wide custom colours it keeps between openings. Goes through the
// platform UI table. UI thread.

#include <windows.h>

#include "graphics/icolour.h"

namespace ikit::igfx {

// Confirmed: the colour's red, green and blue become the choice (alpha kept);
// true. Cancelled or without an owner window: false, colour unchanged.
bool ChooseColourDialog(HWND owner, IColour& colour, const char* title);

// Gives the dialog the title carried in its custom data and selects the
// starting colour in the full dialog; every message keeps default handling.
UINT_PTR CALLBACK ColourDialogHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace ikit::igfx

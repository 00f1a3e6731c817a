// The editing engine's state as the text entry keeps it: one line of 16-bit
// units with 99 undo records over 999 units. Every file that sees the state
// must see the same settings, so they live here.
#pragma once

#define STB_TEXTEDIT_CHARTYPE char16_t
#define STB_TEXTEDIT_POSITIONTYPE int
#define STB_TEXTEDIT_UNDOSTATECOUNT 99
#define STB_TEXTEDIT_UNDOCHARCOUNT 999
#include <stb/stb_textedit.h>

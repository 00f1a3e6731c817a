// The editor's palette, its text style and the two drawing helpers every
// control of the editor draws with. UI thread only.
#pragma once

#include "graphics/icolour.h"
#include "graphics/irect.h"
#include "graphics/itext_style.h"

namespace ikit::igfx {
class IGfx;
}

// Palette (alpha, red, green, blue).
inline constexpr ikit::igfx::IColour kTextColour{255, 240, 236, 226};
inline constexpr ikit::igfx::IColour kMutedColour{255, 151, 163, 169};
inline constexpr ikit::igfx::IColour kAmberColour{255, 215, 165, 109};
inline constexpr ikit::igfx::IColour kTealColour{255, 113, 197, 191};
inline constexpr ikit::igfx::IColour kOutlineColour{255, 57, 69, 74};
inline constexpr ikit::igfx::IColour kPanelColour{255, 29, 37, 41};
inline constexpr ikit::igfx::IColour kVioletColour{255, 180, 146, 230};
inline constexpr ikit::igfx::IColour kEntryBackgroundColour{255, 19, 26, 29};

// The id the embedded editor font is registered under.
inline constexpr char kEditorFontId[] = "VELDRANIX";

// The editor font at the size, colour and horizontal alignment given, vertically
// centred, with the editor's entry colours.
ikit::igfx::ITextStyle EditorTextStyle(float size, const ikit::igfx::IColour& colour, int horizontalAlign);

// The rounded panel behind buttons; alt is the teal variant.
void DrawPanel(ikit::igfx::IGfx& g, const ikit::igfx::IRect& r, bool selected, bool hover, bool alt);

// One line of text in the editor text style.
void DrawLabel(ikit::igfx::IGfx& g, const char* text, const ikit::igfx::IRect& r, float size,
               const ikit::igfx::IColour& colour, int horizontalAlign);

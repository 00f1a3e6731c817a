// Font and colours of drawn and typed text. A 128-byte block that controls copy
// whole, so its layout is fixed. Plain value type, any thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/icolour.h"

namespace ikit::igfx {

enum EAlign : int32_t { kAlignLeft = 0, kAlignCentre = 1, kAlignRight = 2 };
enum EVAlign : int32_t { kVAlignTop = 0, kVAlignMiddle = 1, kVAlignBottom = 2 };

struct ITextStyle {
    char fontName[64] = "Roboto-Regular";  // font id as registered with the font loader
    float size = 14.0f;
    IColour textColour{255, 0, 0, 0};
    IColour entryBackgroundColour{255, 255, 255, 255};
    IColour entryTextColour{255, 0, 0, 0};
    float angle = 0.0f;  // degrees, clockwise on screen
    int32_t horizontalAlign = kAlignCentre;
    int32_t verticalAlign = kVAlignMiddle;
};

static_assert(sizeof(ITextStyle) == 128);
static_assert(offsetof(ITextStyle, size) == 64 && offsetof(ITextStyle, textColour) == 68);
static_assert(offsetof(ITextStyle, entryBackgroundColour) == 84 && offsetof(ITextStyle, entryTextColour) == 100);
static_assert(offsetof(ITextStyle, angle) == 116 && offsetof(ITextStyle, horizontalAlign) == 120);
static_assert(offsetof(ITextStyle, verticalAlign) == 124);

}  // namespace ikit::igfx

/*
 * Maps an editor cursor shape to its system cursor id through a table indexed by the shape's
 * value.
 */
#include "graphics/platform/cursor_shapes.h"

namespace ikit::igfx {

LPCWSTR SystemCursorOfShape(int shape)
{
    static const LPCWSTR kCursors[] = {
        IDC_ARROW,  IDC_IBEAM,  IDC_WAIT,   IDC_CROSS, IDC_UPARROW, IDC_SIZENWSE,    IDC_SIZENESW,
        IDC_SIZEWE, IDC_SIZENS, IDC_SIZEALL, IDC_NO,   IDC_HAND,    IDC_APPSTARTING, IDC_HELP,
    };
    // The table needs one id per shape, in enum order; any other count stops the build.
    static_assert(sizeof(kCursors) / sizeof(kCursors[0]) == kCursorHelp + 1);
    if (shape < 0 || shape > kCursorHelp)
        return IDC_ARROW;
    return kCursors[shape];
}

}  // namespace ikit::igfx

#pragma once
// The editor's cursor shapes and the system cursor each one shows. Plain
// data, any thread.

#include <windows.h>

#include <cstdint>

namespace ikit::igfx {

enum ECursorShape : int32_t {
    kCursorArrow = 0,
    kCursorIBeam,
    kCursorWait,
    kCursorCross,
    kCursorUpArrow,
    kCursorSizeNWSE,
    kCursorSizeNESW,
    kCursorSizeWE,
    kCursorSizeNS,
    kCursorSizeAll,
    kCursorNo,
    kCursorHand,
    kCursorAppStarting,
    kCursorHelp,
};

// The system cursor id of a shape; the arrow for any value not listed.
LPCWSTR SystemCursorOfShape(int shape);

}  // namespace ikit::igfx

/*
 * Converts terminated UTF-8 to UTF-16 in two passes: the first measures the units including the
 * terminator, and the second fills the resized buffer. Invalid bytes make either pass fail.
 */
#include "framework/standalone/wide_text.h"

#include <windows.h>

namespace ikit {

const wchar_t* StrictUtf8ToWide(const char* text, TypedBuffer<wchar_t>& out)
{
    if (!text)
        return nullptr;
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, nullptr, 0);
    if (units <= 0 || !out.Resize(units))
        return nullptr;
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, out.Get(), units) <= 0)
        return nullptr;
    return out.Get();
}

}  // namespace ikit

/*
 * Counts the UTF-16 units the text needs, terminator included, then converts only when the buffer
 * can hold them all.
 */
#include "graphics/platform/utf16_text.h"

#include <windows.h>

namespace ikit::igfx {

int Utf8ToUtf16(wchar_t* buffer, const char* text, int capacity)
{
    if (!text)
        text = "";
    int needed = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (needed < 1)
        needed = 1;
    if (!buffer || capacity <= 0)
        return needed;
    if (capacity >= needed) {
        const int written = MultiByteToWideChar(CP_UTF8, 0, text, -1, buffer, capacity);
        if (written > 0)
            return written;
    }
    // Too small or failed: the caller gets an empty text and the size to retry with.
    buffer[0] = 0;
    return needed;
}

}  // namespace ikit::igfx

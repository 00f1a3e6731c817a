/*
 * Moves text and file paths between UTF-8 and the Windows clipboard. Each function closes the
 * clipboard on every path once it has opened it. The writers empty it first, then build a moveable
 * global block and hand it over. The clipboard owns the block after a successful hand-over;
 * otherwise it is freed.
 */
#include "graphics/platform/clipboard.h"

#include "framework/utf8.h"
#include "graphics/platform/drop_files_block.h"
#include "graphics/platform/utf16_text.h"

namespace ikit::igfx {

namespace {

// Hands the block over as the format; the clipboard owns it on success, else
// it is freed here.
bool HandOver(UINT format, HGLOBAL block)
{
    if (SetClipboardData(format, block))
        return true;
    GlobalFree(block);
    return false;
}

HGLOBAL MakeTextBlock(const char* text)
{
    // A call with no destination gives the number of UTF-16 units the block is sized for.
    const int units = Utf8ToUtf16(nullptr, text, 0);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(units) * sizeof(wchar_t));
    if (!block)
        return nullptr;
    auto* wide = static_cast<wchar_t*>(GlobalLock(block));
    // A block that cannot be locked is freed here, so nothing is leaked.
    if (!wide) {
        GlobalFree(block);
        return nullptr;
    }
    Utf8ToUtf16(wide, text, units);
    GlobalUnlock(block);
    return block;
}

}  // namespace

bool GetClipboardText(HeapString& text)
{
    // Cleared first, so every failure leaves the text as "".
    text.Set("");
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(nullptr))
        return false;
    bool read = false;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
            WideToUtf8(wide, text);
            GlobalUnlock(data);
            read = true;
        }
    }
    CloseClipboard();
    return read;
}

bool SetClipboardText(HWND owner, const char* text)
{
    if (!OpenClipboard(owner))
        return false;
    // Emptying comes first, so an empty text leaves the clipboard empty and still returns true.
    EmptyClipboard();
    bool handed = true;
    if (text && text[0]) {
        HGLOBAL block = MakeTextBlock(text);
        handed = block && HandOver(CF_UNICODETEXT, block);
    }
    CloseClipboard();
    return handed;
}

bool SetClipboardFilePath(HWND owner, const char* path)
{
    if (!OpenClipboard(owner))
        return false;
    EmptyClipboard();
    HGLOBAL block = MakeDropFilesBlock(path, true, sizeof(wchar_t));
    // A null block is never handed over; short-circuiting skips the call.
    const bool handed = block && HandOver(CF_HDROP, block);
    CloseClipboard();
    return handed;
}

}  // namespace ikit::igfx

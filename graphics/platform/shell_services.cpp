/*
 * Wraps the two shell launches in their checks. OpenUrlInBrowser asks first, then checks the
 * connection, then launches the URL. RevealPathInShell builds explorer's parameters with
 * MakeRevealParameters and launches it from the system directory. The connection check and both
 * launches go through PlatformUi(), so a replaced table answers them.
 */
#include "graphics/platform/shell_services.h"

#include <cwchar>

#include "framework/utf8.h"
#include "graphics/platform/message_box.h"
#include "graphics/platform/platform_ui_table.h"

namespace ikit::igfx {

namespace {

// ShellExecuteW's results above this are successes.
constexpr INT_PTR kLaunchFailedLimit = 32;
// The system directory plus its separator must leave room for the terminator.
constexpr UINT kSystemDirectoryChars = MAX_PATH - 2;

// ShellExecuteW reports failure as a value of 32 or less, e.g. 2.
bool Launched(HINSTANCE result)
{
    return reinterpret_cast<INT_PTR>(result) > kLaunchFailedLimit;
}

}  // namespace

bool OpenUrlInBrowser(HWND owner, const char* url, const char* title, const char* confirmation,
                      const char* errorText)
{
    if (confirmation && ShowMessageBox(owner, confirmation, title, MB_YESNO) != IDYES)
        return false;
    DWORD connection = 0;
    if (PlatformUi().internetConnected(&connection, 0)) {
        const TypedBuffer<wchar_t> wideUrl = Utf8ToWide(url);
        if (Launched(PlatformUi().shellExecute(owner, L"open", wideUrl.Get(), nullptr, nullptr, SW_SHOWNORMAL)))
            return true;
    }
    // Reached after a missing connection or a failed launch, never after a refused confirmation.
    if (errorText)
        ShowMessageBox(owner, errorText, title, MB_OK);
    return false;
}

TypedBuffer<wchar_t> MakeRevealParameters(const char* path, bool select)
{
    const TypedBuffer<wchar_t> widePath = Utf8ToWide(path);
    // A failed conversion is treated as an empty path.
    const wchar_t* text = widePath.Get() ? widePath.Get() : L"";
    const int length = static_cast<int>(std::wcslen(text));
    int trailing = 0;
    while (trailing < length && text[length - 1 - trailing] == L'\\')
        ++trailing;
    const wchar_t* prefix = select ? L"/select,\"" : L"\"";
    const int prefixLength = static_cast<int>(std::wcslen(prefix));
    TypedBuffer<wchar_t> parameters;
    wchar_t* out = parameters.Resize(prefixLength + length + trailing + 2);
    if (!out)
        return parameters;
    std::wmemcpy(out, prefix, prefixLength);
    std::wmemcpy(out + prefixLength, text, length);
    std::wmemset(out + prefixLength + length, L'\\', trailing);
    out[prefixLength + length + trailing] = L'"';
    out[prefixLength + length + trailing + 1] = 0;
    return parameters;
}

bool RevealPathInShell(const char* path, bool select)
{
    if (!path || !path[0])
        return false;
    wchar_t directory[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(directory, MAX_PATH);
    // Rejecting lengths above MAX_PATH - 2 leaves room for the separator and terminator written
    // next.
    if (length == 0 || length > kSystemDirectoryChars)
        return false;
    directory[length] = L'\\';
    directory[length + 1] = 0;
    const TypedBuffer<wchar_t> parameters = MakeRevealParameters(path, select);
    if (!parameters.Get())
        return false;
    return Launched(
        PlatformUi().shellExecute(nullptr, L"open", L"explorer.exe", parameters.Get(), directory, SW_SHOWNORMAL));
}

}  // namespace ikit::igfx

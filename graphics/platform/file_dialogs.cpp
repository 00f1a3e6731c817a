/*
 * Wraps the common open and save dialogs and the shell folder browser for UTF-8 callers.
 * MakeFileFilter turns a space-separated extension list into the dialog's double-zero-terminated
 * filter and a default extension. ChooseFileDialog converts the name and folder to UTF-16, runs
 * the dialog through the platform UI table, and on confirmation writes back the full path and,
 * through FolderOfPath, its folder. ChooseDirectoryDialog turns the shell's item list into a path
 * ending in a backslash and frees the list.
 */
#include "graphics/platform/file_dialogs.h"

#include <shlobj.h>

#include <cwchar>

#include "framework/utf8.h"
#include "graphics/platform/platform_ui_table.h"
#include "graphics/platform/utf16_text.h"

namespace ikit::igfx {

namespace {

bool IsSeparator(wchar_t c)
{
    return c == L'\\' || c == L'/';
}

// Appends "*.<extension>" (with ";" before all but the first) when it fits.
bool AppendPattern(wchar_t* pattern, int& length, const wchar_t* extension, int extensionLength)
{
    const int separator = length > 0 ? 1 : 0;
    // The pattern grows by the separator, "*." and the extension. For example, "wav" into an empty
    // pattern needs 0+0+2+3 = 5 and gives "*.wav"; "aif" then needs 5+1+2+3 = 11 and gives
    // "*.wav;*.aif".
    if (length + separator + 2 + extensionLength > kFilterPatternChars)
        return false;
    if (separator)
        pattern[length++] = L';';
    pattern[length++] = L'*';
    pattern[length++] = L'.';
    std::wmemcpy(pattern + length, extension, extensionLength);
    length += extensionLength;
    return true;
}

}  // namespace

FileFilter MakeFileFilter(const char* extensions)
{
    FileFilter result;
    const TypedBuffer<wchar_t> wide = Utf8ToWide(extensions);
    const wchar_t* list = wide.Get();
    wchar_t pattern[kFilterPatternChars + 1] = {};
    int length = 0;
    bool first = true;
    for (int i = 0; list && list[i];) {
        if (list[i] == L' ') {
            ++i;
            continue;
        }
        int end = i;
        while (list[end] && list[end] != L' ')
            ++end;
        const int extensionLength = end - i;
        // Only the first token can become the default; a first token over 15 characters leaves
        // none, because first is cleared either way.
        if (first && extensionLength <= kDefaultExtensionChars)
            std::wmemcpy(result.defaultExtension, list + i, extensionLength);
        first = false;
        // The first extension that does not fit ends the list, so later shorter ones are dropped
        // too.
        if (!AppendPattern(pattern, length, list + i, extensionLength))
            break;
        i = end;
    }
    if (length > 0) {
        std::wmemcpy(result.filter, pattern, length);
        // The second copy starts one past the first's zero. With at most 126 characters it ends by
        // index 252, so the zero-filled buffer of 255 keeps the two closing zeros.
        std::wmemcpy(result.filter + length + 1, pattern, length);
    }
    return result;
}

void FolderOfPath(const wchar_t* path, HeapString& folder)
{
    int end = 0;
    // end is kept one past the last separator so the folder keeps it: "C:\a\b.wav" gives end 5 and
    // "C:\a\".
    for (int i = 0; path && path[i]; ++i) {
        if (IsSeparator(path[i]))
            end = i + 1;
    }
    // A path such as "D:x.wav" has no separator, so the folder is just "D:".
    if (end == 0 && path && path[0] && path[1] == L':')
        end = 2;  // a drive without a folder
    wchar_t part[kDialogPathUnits] = {};
    // The clamp keeps part terminated; a longer folder is cut to 259 units.
    if (end >= kDialogPathUnits)
        end = kDialogPathUnits - 1;
    if (end > 0)
        std::wmemcpy(part, path, end);
    WideToUtf8(part, folder);
}

bool ChooseFileDialog(HWND owner, HeapString& fileName, HeapString& path, int action, const char* extensions)
{
    if (!owner) {
        fileName.Set("");
        return false;
    }
    wchar_t file[kDialogPathUnits] = {};
    Utf8ToUtf16(file, fileName.Get(), kDialogPathUnits);  // a name that does not fit starts empty
    const TypedBuffer<wchar_t> folder = Utf8ToWide(path.Get());
    const FileFilter filter = MakeFileFilter(extensions);

    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    // An empty filter is passed as null, so the dialog shows no file-type list.
    dialog.lpstrFilter = filter.filter[0] ? filter.filter : nullptr;
    dialog.lpstrFile = file;
    dialog.nMaxFile = kDialogPathUnits;
    dialog.lpstrInitialDir = folder.Get();
    dialog.lpstrDefExt = filter.defaultExtension[0] ? filter.defaultExtension : nullptr;
    const bool save = action == kFileSave;
    // Saving asks before overwriting and needs only the folder to exist; opening needs the file
    // itself to exist.
    dialog.Flags = save ? OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST : OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    const BOOL confirmed = save ? PlatformUi().getSaveFileName(&dialog) : PlatformUi().getOpenFileName(&dialog);
    if (!confirmed) {
        fileName.Set("");
        return false;
    }
    // The last unit is forced to zero, so the text converted below is always terminated inside the
    // buffer.
    file[kDialogPathUnits - 1] = 0;
    WideToUtf8(file, fileName);
    FolderOfPath(file, path);
    return true;
}

bool ChooseDirectoryDialog(HWND owner, HeapString& path)
{
    wchar_t name[MAX_PATH] = {};
    BROWSEINFOW dialog = {};
    dialog.hwndOwner = owner;
    dialog.pszDisplayName = name;
    dialog.lpszTitle = L"Choose a Directory";
    dialog.ulFlags = BIF_USENEWUI;
    PIDLIST_ABSOLUTE chosen = PlatformUi().browseForFolder(&dialog);
    if (!chosen) {
        path.Set("");
        return false;
    }
    wchar_t folder[MAX_PATH] = {};
    // When the shell cannot give a file-system path, path is left as it was and the call still
    // reports true.
    if (SHGetPathFromIDListW(chosen, folder)) {
        WideToUtf8(folder, path);
        // Drive roots already end in the separator.
        const int length = path.Length();
        // A drive root such as "C:\" already ends in the backslash, so none is added; any other
        // folder gets one.
        if (length == 0 || path.Get()[length - 1] != '\\')
            path.Append("\\");
    }
    CoTaskMemFree(chosen);
    return true;
}

}  // namespace ikit::igfx

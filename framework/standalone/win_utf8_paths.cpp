// Directory, stat, library and special-folder wrappers.
#include <windows.h>

#include <shlobj.h>

#include <cstring>

#include "framework/file_utf8.h"
#include "framework/standalone/win_utf8.h"
#include "framework/standalone/wide_text.h"
#include "framework/utf8.h"

namespace ikit {

namespace {

constexpr int kLongPathBytes = 256;
constexpr int kWideGranularity = 4096;
constexpr int kSpecialFolderUnits = 4096;

// The wide form of a path that needs the wide road, with the long-path prefix;
// null when the narrow road applies or the conversion fails.
const wchar_t* WidePath(const char* path, TypedBuffer<wchar_t>& out)
{
    if (!path || (CheckUtf8(path) != 1 && std::strlen(path) < kLongPathBytes))
        return nullptr;
    if (!StrictUtf8ToWide(path, out))
        return nullptr;
    AddLongPathPrefix(out);
    return out.Get();
}

}  // namespace

BOOL CreateDirectoryUtf8(const char* path, LPSECURITY_ATTRIBUTES security)
{
    TypedBuffer<wchar_t> wide(kWideGranularity);
    if (const wchar_t* widePath = WidePath(path, wide))
        return CreateDirectoryW(widePath, security);
    return CreateDirectoryA(path, security);
}

int StatUtf8(const char* path, struct _stat64* out)
{
    if (!path || !out)
        return -1;  // the C runtime would stop the program on these
    TypedBuffer<wchar_t> wide(kWideGranularity);
    if (const wchar_t* widePath = WidePath(path, wide))
        if (_wstat64(widePath, out) == 0)
            return 0;
    return _stat64(path, out);
}

HMODULE LoadLibraryUtf8(const char* fileName)
{
    TypedBuffer<wchar_t> wide(kWideGranularity);
    if (const wchar_t* widePath = WidePath(fileName, wide))
        if (HMODULE module = LoadLibraryW(widePath))
            return module;
    return LoadLibraryA(fileName);
}

BOOL GetSpecialFolderPathUtf8(HWND owner, char* result, int size, int folder, BOOL create)
{
    wchar_t wide[kSpecialFolderUnits] = {};
    if (result && size > 0 && SHGetSpecialFolderPathW(owner, wide, folder, create))
        return WideCharToMultiByte(CP_UTF8, 0, wide, -1, result, size, nullptr, nullptr) > 0;
    return SHGetSpecialFolderPathA(owner, result, folder, create);
}

}  // namespace ikit

// A path of the build machine as the programs under wine see it.
#pragma once

#include <algorithm>
#include <string>

// Drive Z: holds the build machine's root; give a wide literal (L"" PATH_MACRO).
inline std::wstring WinePath(const wchar_t* buildMachinePath)
{
    std::wstring path = std::wstring(L"Z:") + buildMachinePath;
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

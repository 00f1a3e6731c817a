/*
 * Opens files by UTF-8 path on Windows. Paths for which CheckUtf8 returns 1, and paths of 256
 * bytes or more, are converted to UTF-16, given the long-path prefix and opened with _wfopen.
 * Every other path goes to fopen unchanged.
 */
#include "framework/file_utf8.h"

#include <windows.h>

#include <cstring>
#include <cwchar>

#include "framework/utf8.h"

namespace ikit {

namespace {
// Below this many units the classic path functions take a path as it is.
constexpr int kLongPath = 256;
// A longer mode makes MultiByteToWideChar return 0, and the wide route is skipped.
constexpr int kMaxModeUnits = 32;

bool StartsWith(const wchar_t* text, const wchar_t* prefix)
{
  return std::wcsncmp(text, prefix, std::wcslen(prefix)) == 0;
}
}  // namespace

void AddLongPathPrefix(TypedBuffer<wchar_t>& path)
{
  if (path.Count() == 0) return;
  // A buffer with no NUL (length == Count) is not a terminated string and is left alone.
  const int length = static_cast<int>(wcsnlen(path.Get(), static_cast<size_t>(path.Count())));
  if (length < kLongPath || length == path.Count()) return;

  wchar_t* units = path.Get();
  const wchar_t* prefix;
  int replaced;
  // C:\dir keeps every unit behind \\?\. \\server\share drops its two backslashes to become
  // \\?\UNC\server\share. Relative and already-prefixed paths are not changed.
  if (units[1] == L':') {
    prefix = L"\\\\?\\";
    replaced = 0;
  } else if (StartsWith(units, L"\\\\") && !StartsWith(units, L"\\\\?\\") && !StartsWith(units, L"\\\\.\\")) {
    prefix = L"\\\\?\\UNC\\";
    replaced = 2;
  } else {
    return;
  }
  const int prefixLength = static_cast<int>(std::wcslen(prefix));
  const int newLength = length - replaced + prefixLength;
  if (!path.Resize(newLength + 1, false)) return;
  units = path.Get();
  // memmove because the ranges overlap; the prefix is longer than what it replaces.
  std::memmove(units + prefixLength, units + replaced, (length - replaced) * sizeof(wchar_t));
  std::memcpy(units, prefix, prefixLength * sizeof(wchar_t));
  units[newLength] = 0;
  for (int i = prefixLength; i < newLength; ++i)
    if (units[i] == L'/') units[i] = L'\\';
}

FILE* OpenFileUtf8(const char* path, const char* mode)
{
  if (!path || !mode) return nullptr;
  if (CheckUtf8(path) == 1 || std::strlen(path) >= kLongPath) {
    TypedBuffer<wchar_t> widePath(4096);
    // Asks for the needed units, terminator included. Invalid UTF-8 gives 0 and falls through to
    // fopen.
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, nullptr, 0);
    wchar_t wideMode[kMaxModeUnits + 1] = {};
    if (units > 0 && widePath.Resize(units) &&
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, widePath.Get(), units) > 0 &&
        MultiByteToWideChar(CP_UTF8, 0, mode, -1, wideMode, kMaxModeUnits) > 0 && wideMode[0]) {
      AddLongPathPrefix(widePath);
      if (FILE* file = _wfopen(widePath.Get(), wideMode)) return file;
      // A narrow retry could create or change a file under a mangled name.
      if (std::strpbrk(mode, "+aw")) return nullptr;
    }
  }
  return std::fopen(path, mode);
}

}  // namespace ikit

/*
 * Formats a struct tm with a UTF-8 format string: it converts the format to UTF-16, runs wcsftime,
 * converts the result back, and copies it into out without splitting a character. If the format is
 * not valid UTF-8 or a buffer cannot be sized, it runs plain strftime on the bytes instead.
 */
#include "framework/time_format.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "framework/heap_string.h"
#include "framework/utf8.h"

namespace ikit {

namespace {
constexpr int kDefaultWideUnits = 1024;
// Caps the scratch block (and keeps its size inside int) for any capacity.
constexpr int kMaxWideBytes = 1 << 20;

}  // namespace

int FormatTimeUtf8(char* out, int capacity, const char* format, const struct tm* time)
{
  if (!out || capacity <= 0) return 0;
  // Clears out first, so every later return of 0 leaves an empty string.
  out[0] = 0;
  if (!format || !time) return 0;

  const int formatUnits = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, format, -1, nullptr, 0);
  TypedBuffer<wchar_t> wideFormat(4096);
  TypedBuffer<wchar_t> wideOut(4096);
  // Capacity 2000 gives 4010 units, and 1000 or less gives 1024. Very large capacities are capped
  // through kMaxWideBytes.
  const int outUnits = capacity > 1000 ? std::min(capacity, kMaxWideBytes) * 2 + 10 : kDefaultWideUnits;
  if (formatUnits <= 0 || !wideFormat.Resize(formatUnits) || !wideOut.Resize(outUnits) ||
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, format, -1, wideFormat.Get(), formatUnits) <= 0)
    return static_cast<int>(std::strftime(out, static_cast<size_t>(capacity), format, time));

  // wcsftime returns 0 when the result does not fit or is empty.
  if (std::wcsftime(wideOut.Get(), static_cast<size_t>(outUnits), wideFormat.Get(), time) == 0) return 0;
  HeapString text;
  WideToUtf8(wideOut.Get(), text);
  return CopyTextCut(out, capacity, text.Get());
}

}  // namespace ikit

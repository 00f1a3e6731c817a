/*
 * Converts between UTF-8 and UTF-16 through the Windows code-page calls, each sizing its output
 * with a first call that passes no buffer and filling it with a second; any failure yields empty
 * text. Also checks UTF-8 byte by byte, and copies text into a fixed buffer without splitting a
 * multi-byte sequence.
 */
#include "framework/utf8.h"

#include <windows.h>

#include <cstring>

namespace ikit {

namespace {
// Wide texts are short-lived scratch: grow them by pages.
constexpr int kWideGranularity = 4096;

void SetEmpty(TypedBuffer<wchar_t>& wide)
{
  // The terminator is written only if one unit could be reserved.
  if (wide.Resize(1)) wide.Get()[0] = 0;
}
}  // namespace

TypedBuffer<wchar_t> Utf8ToWide(const char* text)
{
  TypedBuffer<wchar_t> wide(kWideGranularity);
  if (!text) {
    SetEmpty(wide);
    return wide;
  }
  // Length -1 makes the count include the terminating NUL, so the second call writes terminated
  // text.
  int units = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  // A failed size query (0) is raised to 1, so that failure ends in SetEmpty rather than in a
  // zero-sized buffer.
  if (units < 1) units = 1;
  if (!wide.Resize(units) || MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.Get(), units) == 0)
    SetEmpty(wide);
  return wide;
}

TypedBuffer<wchar_t> Utf8ToUpperWide(const char* text)
{
  TypedBuffer<wchar_t> wide = Utf8ToWide(text);
  wchar_t* units = wide.Get();
  // The loop also covers the terminator, which the letter test leaves alone.
  for (int i = 0; i < wide.Count(); ++i)
    if (units[i] >= L'a' && units[i] <= L'z') units[i] = static_cast<wchar_t>(units[i] - L'a' + L'A');
  return wide;
}

void WideToUtf8(const wchar_t* wide, HeapString& out)
{
  const int bytes = wide ? WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr) : 0;
  if (bytes <= 0) {
    out.Set("");
    return;
  }
  HeapBuffer text(HeapString::kGranularity);
  text.Resize(bytes + 1, false);
  // Success of the resize is judged by Size, not by a returned value.
  if (text.Size() != bytes + 1 ||
      WideCharToMultiByte(CP_UTF8, 0, wide, -1, static_cast<char*>(text.Data()), bytes, nullptr, nullptr) == 0) {
    out.Set("");
    return;
  }
  static_cast<char*>(text.Data())[bytes] = 0;
  out.Set(static_cast<const char*>(text.Data()));
}

int CheckUtf8(const char* text)
{
  if (!text) return 0;
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  int result = 0;
  while (*s) {
    const unsigned char lead = *s;
    if (lead < 0x80) {
      ++s;
      continue;
    }
    int trail;
    // Bounds of the first continuation byte: they exclude overlong forms,
    // UTF-16 surrogates (ED A0..BF) and code points past U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    // C0, C1, F5 to FF and stray continuation bytes all fall to -1. For example, E0 A0 80 passes,
    // but E0 9F BF fails because low was raised to A0.
    if (lead >= 0xC2 && lead <= 0xDF) {
      trail = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      trail = 2;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      trail = 3;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return -1;
    }
    // A NUL inside a sequence fails this range test, so reads never pass the terminator.
    if (s[1] < low || s[1] > high) return -1;
    for (int i = 2; i <= trail; ++i)
      if (s[i] < 0x80 || s[i] > 0xBF) return -1;
    s += trail + 1;
    // Once any multi-byte sequence has been seen, the result stays 1 unless a later byte fails.
    result = 1;
  }
  return result;
}

int CopyTextCut(char* out, int capacity, const char* text)
{
  if (!out || capacity <= 0) return 0;
  int length = text ? static_cast<int>(strnlen(text, static_cast<size_t>(capacity))) : 0;
  // Example: capacity 4 with "ab" followed by a three-byte sequence cuts to length 3, lands on a
  // continuation byte, backs up to 2 and copies "ab".
  if (length > capacity - 1) {
    length = capacity - 1;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  }
  if (length > 0) std::memcpy(out, text, static_cast<size_t>(length));
  out[length] = 0;
  return length;
}

}  // namespace ikit

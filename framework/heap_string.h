#pragma once
// Growable NUL-terminated UTF-8 text on a HeapBuffer of granularity 128.
// Not locked: one thread at a time. Growth failure leaves the text as it was;
// text longer than a maxLen is cut, never refused. A source may lie inside the
// string's own block.

#include <cstdarg>
#include <cstdio>

#include "framework/heap_buffer.h"

namespace ikit {

class HeapString {
public:
  HeapString() : mBuffer(kGranularity) {}
  explicit HeapString(const char* text, int maxLen = 0) : mBuffer(kGranularity) { Set(text, maxLen); }
  HeapString(const HeapString& other) : mBuffer(kGranularity) { Set(other.Get()); }
  HeapString& operator=(const HeapString& other)
  {
    Set(other.Get());
    return *this;
  }
  HeapString(HeapString&& other) noexcept = default;
  HeapString& operator=(HeapString&& other) noexcept = default;

  // Never null: a string without bytes reads as "".
  const char* Get() const;
  int Length() const;

  // maxLen > 0 takes at most maxLen bytes (stopping at a NUL); a null text gives "".
  void Set(const char* text, int maxLen = 0);
  void Append(const char* text, int maxLen = 0);
  // Writes len bytes at pos and keeps the keep bytes that stood at pos behind them.
  void WriteAt(int pos, const char* text, int len, int keep);

  void SetFormatted(int maxLen, const char* format, ...) __attribute__((format(__MINGW_PRINTF_FORMAT, 3, 4)));
  void AppendFormatted(int maxLen, const char* format, ...) __attribute__((format(__MINGW_PRINTF_FORMAT, 3, 4)));
  void SetAppendFormattedArgs(bool append, int maxLen, const char* format, va_list args)
    __attribute__((format(__MINGW_PRINTF_FORMAT, 4, 0)));

  static constexpr int kGranularity = 128;

private:
  char* Chars() const { return static_cast<char*>(mBuffer.Data()); }
  bool InsideBlock(const char* text) const;

  HeapBuffer mBuffer;
};

}  // namespace ikit

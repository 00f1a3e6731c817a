#include "framework/heap_string.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace ikit {

namespace {
// Longest text a string accepts; keeps every size computation inside int32.
constexpr int kMaxText = INT32_MAX / 2;
}  // namespace

const char* HeapString::Get() const
{
  return mBuffer.Size() > 0 ? Chars() : "";
}

int HeapString::Length() const
{
  return static_cast<int>(std::strlen(Get()));
}

bool HeapString::InsideBlock(const char* text) const
{
  const auto at = reinterpret_cast<uintptr_t>(text);
  const auto begin = reinterpret_cast<uintptr_t>(Chars());
  return Chars() && at >= begin && at < begin + static_cast<uintptr_t>(mBuffer.Allocated());
}

void HeapString::Set(const char* text, int maxLen)
{
  const size_t limit = maxLen > 0 ? static_cast<size_t>(maxLen) : kMaxText;
  const int length = text ? static_cast<int>(strnlen(text, limit)) : 0;
  const int oldSize = mBuffer.Size();
  if (length == 0) {
    if (mBuffer.Resize(1, false) && mBuffer.Size() == 1) Chars()[0] = 0;
    return;
  }
  if (length + 1 > oldSize) {
    // Growth may move the block: find an inner source again at its offset.
    const std::ptrdiff_t offset = InsideBlock(text) ? text - Chars() : -1;
    mBuffer.Resize(length + 1, false);
    if (mBuffer.Size() != length + 1) return;
    if (offset >= 0) text = Chars() + offset;
  }
  std::memmove(Chars(), text, static_cast<size_t>(length));
  Chars()[length] = 0;
  if (length + 1 < oldSize) mBuffer.Resize(length + 1, false);
}

void HeapString::Append(const char* text, int maxLen)
{
  if (!text) return;
  const size_t limit = maxLen > 0 ? static_cast<size_t>(maxLen) : kMaxText;
  WriteAt(Length(), text, static_cast<int>(strnlen(text, limit)), 0);
}

void HeapString::WriteAt(int pos, const char* text, int len, int keep)
{
  if (len == 0) {
    if (keep == 0 && pos == 0) Set("");
    return;
  }
  if (len < 0 || pos < 0 || keep < 0 || !text) return;

  // Only bytes of the current text can be kept, and nothing is written past its end
  // (that would leave unwritten bytes inside the text).
  const int length = Length();
  if (pos > length) pos = length;
  if (keep > length - pos) keep = length - pos;
  if (len > kMaxText - pos - keep) return;

  // A source inside the own block may be moved by growth or overwritten by the
  // kept bytes: work from a copy.
  HeapBuffer copy(kGranularity);
  if (InsideBlock(text)) {
    copy.Resize(len, false);
    if (copy.Size() != len) return;
    std::memcpy(copy.Data(), text, static_cast<size_t>(len));
    text = static_cast<const char*>(copy.Data());
  }

  const int oldSize = mBuffer.Size();
  const int newSize = pos + len + keep + 1;
  if (newSize > oldSize) {
    mBuffer.Resize(newSize, false);
    if (mBuffer.Size() != newSize) return;
  }
  char* chars = Chars();
  std::memmove(chars + pos + len, chars + pos, static_cast<size_t>(keep));
  std::memcpy(chars + pos, text, static_cast<size_t>(len));
  chars[newSize - 1] = 0;
  if (newSize < oldSize) mBuffer.Resize(newSize, false);
}

void HeapString::SetFormatted(int maxLen, const char* format, ...)
{
  va_list args;
  va_start(args, format);
  SetAppendFormattedArgs(false, maxLen, format, args);
  va_end(args);
}

void HeapString::AppendFormatted(int maxLen, const char* format, ...)
{
  va_list args;
  va_start(args, format);
  SetAppendFormattedArgs(true, maxLen, format, args);
  va_end(args);
}

void HeapString::SetAppendFormattedArgs(bool append, int maxLen, const char* format, va_list args)
{
  if (!format) return;
  if (maxLen < 0) maxLen = 0;
  if (maxLen > kMaxText) maxLen = kMaxText;
  const int start = append && mBuffer.Size() > 0 ? Length() : 0;

  // Arguments may point into this string's own block: format into a scratch block.
  HeapBuffer scratch(kGranularity);
  scratch.Resize(maxLen + 1, false);
  if (scratch.Size() != maxLen + 1) return;
  char* text = static_cast<char*>(scratch.Data());
  va_list copy;
  va_copy(copy, args);
  int written = std::vsnprintf(text, static_cast<size_t>(maxLen) + 1, format, copy);
  va_end(copy);
  if (written < 0) written = 0;
  if (written > maxLen) written = maxLen;

  if (written == 0) {
    if (start == 0) Set("");
    return;
  }
  WriteAt(start, text, written, 0);
}

}  // namespace ikit

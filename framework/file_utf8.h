#pragma once
// Opening files by UTF-8 path, with long-path support. Plain functions, any thread.

#include <cstdio>

#include "framework/heap_buffer.h"

namespace ikit {

// Null when the file cannot be opened.
FILE* OpenFileUtf8(const char* path, const char* mode);
// Paths of 256 units or more get the long-path prefix ("\\?\" or "\\?\UNC\").
void AddLongPathPrefix(TypedBuffer<wchar_t>& path);

}  // namespace ikit

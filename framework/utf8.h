#pragma once
// UTF-8 <-> UTF-16 for the Windows wide-character functions. Plain functions,
// any thread. Failed conversions give empty text.

#include "framework/heap_buffer.h"
#include "framework/heap_string.h"

namespace ikit {

// NUL-terminated UTF-16; a null text or a failed conversion gives "" (one unit).
// Invalid bytes do not fail: each becomes U+FFFD.
TypedBuffer<wchar_t> Utf8ToWide(const char* text);
// As Utf8ToWide, with a..z turned into A..Z (nothing else changes).
TypedBuffer<wchar_t> Utf8ToUpperWide(const char* text);
void WideToUtf8(const wchar_t* wide, HeapString& out);
// 0: null or pure ASCII; 1: valid UTF-8 with a multi-byte sequence; -1: anything else.
int CheckUtf8(const char* text);
// Copies at most capacity - 1 bytes of text into out (capacity > 0), never splitting a
// multi-byte sequence; null text gives "". Returns the length copied.
int CopyTextCut(char* out, int capacity, const char* text);

}  // namespace ikit

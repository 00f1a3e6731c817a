// Strict UTF-8 -> UTF-16 conversion into a scratch buffer, shared by the wrappers.
// Plain functions, any thread.
#pragma once

#include "framework/heap_buffer.h"

namespace ikit {

// Null for a null text. Otherwise the terminated UTF-16 text, or null when the
// text is not valid UTF-8 or the buffer cannot grow.
const wchar_t* StrictUtf8ToWide(const char* text, TypedBuffer<wchar_t>& out);

}  // namespace ikit

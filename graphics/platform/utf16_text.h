#pragma once
// UTF-8 text into a caller's UTF-16 buffer, for Windows calls that take fixed
// buffers. Plain function, any thread.

namespace ikit::igfx {

// Writes the text with its terminator and returns the units written. When the
// buffer is too small (or the text cannot be converted) it returns the units
// needed (at least 1) and leaves an empty text, or nothing at capacity 0.
int Utf8ToUtf16(wchar_t* buffer, const char* text, int capacity);

}  // namespace ikit::igfx

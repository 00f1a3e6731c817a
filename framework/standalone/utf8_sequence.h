// One step of a lenient UTF-8 walk: what the next bytes of a text are. Used by the
// conversions that must cope with texts in the ANSI code page. Any thread.
#pragma once

#include <cstdint>

namespace ikit {

struct Utf8Step {
    enum Kind { kAscii, kMultiByte, kInvalidByte, kLongForm };
    Kind kind;
    int length;         // bytes taken
    uint32_t codePoint; // for kAscii and kMultiByte; the byte itself for kInvalidByte
};

// The text must not be at its terminator. A 5- or 6-byte form (leads 0xF8..0xFD with
// all their continuation bytes) is one kLongForm step; any other byte that starts
// no valid sequence is one kInvalidByte step.
Utf8Step NextUtf8Step(const unsigned char* text);

}  // namespace ikit

// Text conversion between the system's UTF-8 and the VST3 layer's UTF-16
// (String128 and other bounded fields). Every writer is bounded by the room
// it is given and always terminates; nothing allocates. Any thread.
#pragma once

#include "../abi/types.h"

namespace vst3 {

// Number of UTF-16 units before the terminator, looking at most at maxUnits.
int32 length16(const TChar* text, int32 maxUnits);

// UTF-8 into at most roomUnits - 1 units plus a terminator; a character that
// does not fit whole is left out, malformed bytes become U+FFFD. Returns the
// units written, without the terminator.
int32 utf8ToUtf16(const char* utf8, TChar* out, int32 roomUnits);

// UTF-16 (read up to its terminator or maxUnits) into at most roomBytes - 1
// bytes plus a terminator; no character is cut, an unpaired surrogate becomes
// U+FFFD. Returns the bytes written, without the terminator.
int32 utf16ToUtf8(const TChar* text, int32 maxUnits, char* out, int32 roomBytes);

inline int32 toString128(const char* utf8, String128 out) { return utf8ToUtf16(utf8, out, 128); }
inline int32 fromString128(const String128 text, char* out, int32 roomBytes) {
  return utf16ToUtf8(text, 128, out, roomBytes);
}

// Bounded UTF-16 copy that always terminates.
void copy16(TChar* out, int32 roomUnits, const TChar* text, int32 maxUnits);

// Copies 8-bit text into a fixed-width field, cut to width - 1 bytes and
// padded with zero bytes (the factory records are laid out that way).
void copyField(char* field, int32 width, const char* text);

// The 32 upper-case hex digits of an id, as Windows hosts print it.
void uidToString(const char* uid, char out[33]);

}  // namespace vst3

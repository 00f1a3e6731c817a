// Text conversions of the in-editor text entry, which edits UTF-16 units.
// Invalid input is taken over byte by byte or unit by unit, never refused, so
// whatever the user or the clipboard gives stays editable. Any thread.
#pragma once

#include <cstdint>
#include <string>

namespace ikit::igfx {

// Decodes one sequence at the start of text into codePoint and returns the
// bytes it took (0 at the terminator). A sequence that is malformed, overlong
// or would pass the end gives its first byte's value and takes that byte;
// five- and six-byte forms give '_'.
int DecodeUtf8Sequence(const char* text, int available, uint32_t& codePoint);

// Code points from 0x10000 to 0x10FFFF become surrogate pairs; every other one
// is kept as its low 16 bits.
std::u16string TextEntryUtf8ToWide(const char* text);
// A high surrogate followed by a low one is one code point; any other unit,
// a lone surrogate included, is a code point of its own.
std::string TextEntryWideToUtf8(const std::u16string& text);

// Writes the code point and a terminator within capacity bytes and returns
// the bytes written before the terminator. A negative code point counts as 0;
// one that is too large, or that does not fit, is written as "_".
int EncodeUtf8CodePoint(char* buffer, int32_t codePoint, int capacity);

}  // namespace ikit::igfx

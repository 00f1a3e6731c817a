#pragma once
// The description of an sfnt font (TrueType or OpenType), read from its bytes:
// which tables it has, its family and style names, its style bits and vertical
// metrics. Every read is checked against the size given, so truncated or hostile
// bytes give an invalid description, never a read past the end. Any thread.

#include <cstdint>

#include "framework/heap_string.h"

namespace ikit::igfx {

class SfntFontInfo {
public:
  SfntFontInfo() = default;
  // Parses face faceIndex of a single font (face 0 only) or of a collection.
  SfntFontInfo(const void* bytes, int size, int faceIndex);

  // Byte offset of the table from the start of the bytes, or 0 when absent.
  uint32_t FindSfntTable(const char* tag) const;
  // The first name record of that id on the Windows (3, 1, 1033) or Macintosh
  // (1, 0, 0) platform, in UTF-8; empty when there is none or it does not fit.
  HeapString ReadSfntNameString(int nameId, bool windows) const;

  // A description is valid when its face exists and has head, name and hhea.
  bool IsValid() const { return data && head && name && hhea; }

  const uint8_t* data = nullptr;  // the selected face's offset table; null when unusable
  uint32_t head = 0;
  uint32_t name = 0;
  uint32_t hhea = 0;
  uint32_t fdsc = 0;
  HeapString family;
  HeapString style;
  uint16_t macStyle = 0;  // bit 0 bold, bit 1 italic, bit 2 underline
  uint16_t unitsPerEm = 0;
  int16_t ascender = 0;
  int16_t descender = 0;
  int16_t lineGap = 0;

private:
  // Big-endian reads at an offset from the start of the bytes; false when the
  // value does not lie wholly inside them.
  bool Read16(uint32_t offset, uint16_t& value) const;
  bool Read32(uint32_t offset, uint32_t& value) const;
  bool InRange(uint32_t offset, uint32_t length) const;
  uint32_t Offset() const { return static_cast<uint32_t>(data - bytes_); }

  const uint8_t* bytes_ = nullptr;  // not owned
  uint32_t size_ = 0;
};

// Appends the code point as 1 to 4 UTF-8 bytes.
void AppendUtf8(HeapString& out, uint32_t codePoint);

}  // namespace ikit::igfx

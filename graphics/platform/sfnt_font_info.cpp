/*
 * Reads a font's description from raw sfnt bytes without reading past the size given. The
 * constructor first picks the face's offset table, directly for a lone font or through a
 * collection's offset list. It then finds the head, name, hhea and fdsc tables with FindSfntTable
 * and reads the metrics and names. Every read goes through Read16, Read32 and InRange, and a
 * failed step leaves data null or a table offset zero, which IsValid reports.
 */
#include "graphics/platform/sfnt_font_info.h"

#include <cstring>

namespace ikit::igfx {

namespace {
constexpr uint32_t kTableRecordSize = 16;
constexpr uint32_t kNameRecordSize = 12;

// True when the first four bytes equal one of the listed tags, which mark a lone font rather than
// a collection.
bool IsSingleFontTag(const uint8_t* b)
{
  static const uint8_t kTags[4][4] = {{0, 1, 0, 0}, {'1', 0, 0, 0}, {'O', 'T', 'T', 'O'}, {'t', 'y', 'p', '1'}};
  for (const auto& tag : kTags) {
    if (std::memcmp(b, tag, 4) == 0) return true;
  }
  return false;
}
}  // namespace

// Picks the byte count from the code point's range and spreads its bits over the bytes: e.g. 0xE9
// gives 0xC3 (0xC0 | 0xE9 >> 6) and then 0xA9 (0x80 | 0x29).
void AppendUtf8(HeapString& out, uint32_t cp)
{
  char b[5] = {};
  if (cp < 0x80) {
    b[0] = static_cast<char>(cp);
  } else if (cp < 0x800) {
    b[0] = static_cast<char>(0xC0 | (cp >> 6));
    b[1] = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    b[0] = static_cast<char>(0xE0 | (cp >> 12));
    b[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    b[2] = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    b[0] = static_cast<char>(0xF0 | (cp >> 18));
    b[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    b[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    b[3] = static_cast<char>(0x80 | (cp & 0x3F));
  }
  // A NUL code point would end the string: it is left out.
  if (b[0]) out.Append(b);
}

SfntFontInfo::SfntFontInfo(const void* bytes, int size, int faceIndex)
  : bytes_(static_cast<const uint8_t*>(bytes)), size_(size > 0 ? static_cast<uint32_t>(size) : 0)
{
  // A negative size became 0 above, so this stops on it too; fewer than 4 bytes cannot hold a tag.
  if (!bytes_ || size_ < 4 || faceIndex < 0) return;
  const auto face = static_cast<uint32_t>(faceIndex);
  if (IsSingleFontTag(bytes_)) {
    if (face == 0) data = bytes_;
  } else if (std::memcmp(bytes_, "ttcf", 4) == 0) {
    uint32_t version = 0, count = 0, offset = 0;
    // A collection needs a known version, a face below its count, the face's entry at 12 + 4 *
    // face, and 12 bytes of offset table where that entry points.
    if (Read32(4, version) && (version == 0x00010000 || version == 0x00020000) && Read32(8, count) &&
        face < count && Read32(12 + 4 * face, offset) && InRange(offset, 12)) {
      data = bytes_ + offset;
    }
  }
  if (!data) return;

  head = FindSfntTable("head");
  name = FindSfntTable("name");
  hhea = FindSfntTable("hhea");
  fdsc = FindSfntTable("fdsc");
  if (!head || !name || !hhea) return;

  uint16_t ascent = 0, descent = 0, gap = 0, nameHeader = 0;
  // Reading name + 4 only checks that the name header is whole; ReadSfntNameString reads that
  // field again when it needs it.
  if (!Read16(name + 4, nameHeader) || !Read16(head + 44, macStyle) || !Read16(head + 18, unitsPerEm) || !Read16(hhea + 4, ascent) ||
      !Read16(hhea + 6, descent) || !Read16(hhea + 8, gap)) {
    data = nullptr;  // tables that end early make no description
    return;
  }
  // The hhea values are signed: e.g. a stored 0xFF38 gives a descender of -200.
  ascender = static_cast<int16_t>(ascent);
  descender = static_cast<int16_t>(descent);
  lineGap = static_cast<int16_t>(gap);
  family = ReadSfntNameString(1, true);
  if (family.Length() == 0) family = ReadSfntNameString(1, false);
  style = ReadSfntNameString(2, true);
  if (style.Length() == 0) style = ReadSfntNameString(2, false);
}

// Compares against the room left instead of adding offset and length, so nothing can wrap: size
// 100, offset 98, length 4 gives 4 <= 2, which is false.
bool SfntFontInfo::InRange(uint32_t offset, uint32_t length) const
{
  return offset <= size_ && length <= size_ - offset;
}

bool SfntFontInfo::Read16(uint32_t offset, uint16_t& value) const
{
  if (!InRange(offset, 2)) return false;
  value = static_cast<uint16_t>(bytes_[offset] << 8 | bytes_[offset + 1]);
  return true;
}

bool SfntFontInfo::Read32(uint32_t offset, uint32_t& value) const
{
  uint16_t high = 0, low = 0;
  if (!Read16(offset, high) || !Read16(offset + 2, low)) return false;
  value = static_cast<uint32_t>(high) << 16 | low;
  return true;
}

// The face's table count sits at its offset table + 4, and its 16-byte records start at + 12 with
// the tag first and the offset at + 8. A record running past the end stops the search with 0.
uint32_t SfntFontInfo::FindSfntTable(const char* tag) const
{
  if (!data || !tag || std::strlen(tag) != 4) return 0;
  const uint32_t base = Offset();
  uint16_t count = 0;
  if (!Read16(base + 4, count)) return 0;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t record = base + 12 + i * kTableRecordSize;
    uint32_t offset = 0;
    if (!InRange(record, kTableRecordSize)) return 0;
    if (std::memcmp(bytes_ + record, tag, 4) == 0) return Read32(record + 8, offset) ? offset : 0;
  }
  return 0;
}

HeapString SfntFontInfo::ReadSfntNameString(int nameId, bool windows) const
{
  HeapString out;
  if (!data || !name) return out;
  // A name record holds platform, encoding, language and name id, then length and offset; the
  // first four are matched against these, compared as host-order values on both sides.
  const uint16_t wanted[4] = {static_cast<uint16_t>(windows ? 3 : 1), static_cast<uint16_t>(windows ? 1 : 0),
                              static_cast<uint16_t>(windows ? 1033 : 0), static_cast<uint16_t>(nameId)};
  uint16_t count = 0, storage = 0;
  if (!Read16(name + 2, count) || !Read16(name + 4, storage)) return out;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t record = name + 6 + i * kNameRecordSize;
    uint16_t fields[6] = {};
    for (uint32_t f = 0; f < 6; ++f) {
      if (!Read16(record + 2 * f, fields[f])) return out;
    }
    if (std::memcmp(fields, wanted, sizeof(wanted)) != 0) continue;
    // The string's offset counts from the storage area, which is itself an offset from the start
    // of the name table.
    const uint32_t start = name + storage + fields[5];
    const uint32_t length = fields[4];
    if (!InRange(start, length)) return out;
    if (!windows) {
      // Bytes as they are, up to a NUL that would end the string.
      if (length > 0) out.Set(reinterpret_cast<const char*>(bytes_ + start), static_cast<int>(length));
      return out;
    }
    for (uint32_t u = 0; u + 1 < length; u += 2) {
      uint16_t unit = 0, next = 0;
      Read16(start + u, unit);
      uint32_t cp = unit;
      if (unit >= 0xD800 && unit <= 0xDBFF && u + 3 < length && Read16(start + u + 2, next) && next >= 0xDC00 &&
          next <= 0xDFFF) {
        // E.g. 0xD83D followed by 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        cp = 0x10000 + ((unit - 0xD800u) << 10) + (next - 0xDC00u);
        u += 2;
      } else if (unit >= 0xD800 && unit <= 0xDFFF) {
        cp = 0xFFFD;  // a lone surrogate has no UTF-8 form
      }
      AppendUtf8(out, cp);
    }
    return out;
  }
  return out;
}

}  // namespace ikit::igfx

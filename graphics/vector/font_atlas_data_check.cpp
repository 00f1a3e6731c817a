/*
 * Bounds-checks font bytes before stb_truetype reads them. FontFaceOffset first checks a
 * collection header, then asks stb_truetype for the face's offset. It then checks that the face's
 * table directory and every table record lie within the data. All arithmetic is done in 64 bits,
 * so 32-bit offsets and lengths cannot wrap.
 */
#include "graphics/vector/font_atlas_data_check.h"

#include <cstdint>
#include <cstring>

#include <stb/stb_truetype.h>

namespace ikit::igfx {

namespace {

constexpr int64_t kDirectoryHeader = 12;  // sfnt version, table count, search fields
constexpr int64_t kTableRecord = 16;      // tag, checksum, offset, length

// Font data is big-endian.
uint32_t ReadU32(const unsigned char* p)
{
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

uint32_t ReadU16(const unsigned char* p)
{
  return (static_cast<uint32_t>(p[0]) << 8) | p[1];
}

// stb_truetype reads the collection header's count and the chosen offset entry.
bool CollectionFits(const unsigned char* data, int64_t size, int faceIndex)
{
  // Data without the collection tag is a single face, so there is no collection header to check.
  if (std::memcmp(data, "ttcf", 4) != 0) return true;
  if (size < kDirectoryHeader) return false;
  const int64_t faces = ReadU32(data + 8);
  // The offset of face i is read at 12 + 4i, so face 2 needs at least 24 bytes; an index not below
  // the stored face count is refused.
  return faceIndex < faces && kDirectoryHeader + 4 * (static_cast<int64_t>(faceIndex) + 1) <= size;
}

bool DirectoryFits(const unsigned char* data, int64_t size, int64_t offset)
{
  if (offset + kDirectoryHeader > size) return false;
  // The table count is read at offset + 4, after the 4-byte sfnt version.
  const int64_t tables = ReadU16(data + offset + 4);
  const int64_t records = offset + kDirectoryHeader;
  if (records + tables * kTableRecord > size) return false;
  for (int64_t i = 0; i < tables; i++) {
    const unsigned char* record = data + records + i * kTableRecord;
    // Each record's offset (byte 8) plus length (byte 12) must lie within the data; the sum is
    // taken in 64 bits, so two large 32-bit values cannot wrap.
    if (static_cast<int64_t>(ReadU32(record + 8)) + ReadU32(record + 12) > size) return false;
  }
  return true;
}

}  // namespace

// For a plain font with face 0, stb_truetype reports offset 0, and the directory is checked from
// there.
int FontFaceOffset(const unsigned char* data, int size, int faceIndex)
{
  // The smallest thing stb_truetype looks at is the 4-byte tag.
  if (!data || size < 4 || faceIndex < 0) return -1;
  if (!CollectionFits(data, size, faceIndex)) return -1;
  const int offset = stbtt_GetFontOffsetForIndex(data, faceIndex);
  if (offset < 0 || !DirectoryFits(data, size, offset)) return -1;
  return offset;
}

}  // namespace ikit::igfx

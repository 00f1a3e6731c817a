/*
 * Builds small big-endian sfnt fonts in memory for tests. Each font has a 12-byte header, three
 * 16-byte table records, then head, hhea and name tables at fixed offsets. The name records'
 * strings are packed right after the name header. BuildCollection lays fonts end to end after a
 * ttcf header and passes each font's start to BuildSfnt as base, so every table offset counts from
 * the collection's first byte. Fields that are not written, such as checksums, stay zero.
 */
#include "graphics/platform/tests/sfnt_fixture.h"

namespace ikit::igfx::testing {

namespace {
// Writes high byte first; at + 1 must lie inside b, since vector indexing checks no bounds.
void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v)
{
  b[at] = static_cast<uint8_t>(v >> 8);
  b[at + 1] = static_cast<uint8_t>(v);
}

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
  Put16(b, at, static_cast<uint16_t>(v >> 16));
  Put16(b, at + 2, static_cast<uint16_t>(v));
}

// The tables follow the 12-byte header and three 16-byte records, so head starts at 60. Head's 54
// bytes are padded to 56 to keep hhea 4-byte aligned, which puts hhea at 116 and name at 152.
constexpr uint32_t kHeadAt = 12 + 3 * 16;
constexpr uint32_t kHeadSize = 54;
constexpr uint32_t kHheaAt = kHeadAt + 56;
constexpr uint32_t kHheaSize = 36;
constexpr uint32_t kNameAt = kHheaAt + kHheaSize;
}  // namespace

// Splits each UTF-16 unit into two bytes, high byte first: "Ab" gives 00 41 00 62. A surrogate
// pair passes through as its two units.
NameRecord WindowsName(uint16_t id, const std::u16string& text)
{
  NameRecord r{3, 1, 1033, id, {}};
  for (char16_t u : text) {
    r.bytes.push_back(static_cast<uint8_t>(u >> 8));
    r.bytes.push_back(static_cast<uint8_t>(u));
  }
  return r;
}

// Copies the string's bytes unchanged, with no conversion.
NameRecord MacName(uint16_t id, const std::string& text) { return {1, 0, 0, id, {text.begin(), text.end()}}; }

std::vector<uint8_t> BuildSfnt(const SfntRecipe& recipe, uint32_t base)
{
  // The name header is 6 bytes plus 12 per record; two records make 30, which is also the string
  // offset written into the header.
  const uint32_t storage = 6 + 12 * static_cast<uint32_t>(recipe.names.size());
  uint32_t stringBytes = 0;
  for (const NameRecord& r : recipe.names) stringBytes += static_cast<uint32_t>(r.bytes.size());
  // The vector zero-fills, so every field not set below, including the checksums and the name
  // table's format, reads 0.
  std::vector<uint8_t> b(kNameAt + storage + stringBytes);

  // Writes sfnt version 1.0, then a table count of 3.
  Put32(b, 0, 0x00010000);
  Put16(b, 4, 3);
  const struct {
    const char* tag;
    uint32_t at;
    uint32_t size;
  } tables[] = {{"head", kHeadAt, kHeadSize}, {"hhea", kHheaAt, kHheaSize}, {"name", kNameAt, storage + stringBytes}};
  for (int i = 0; i < 3; ++i) {
    const size_t record = 12 + 16 * i;
    for (int c = 0; c < 4; ++c) b[record + c] = static_cast<uint8_t>(tables[i].tag[c]);
    // Adding base makes the offsets count from the collection's first byte when the font sits
    // inside one.
    Put32(b, record + 8, base + tables[i].at);
    Put32(b, record + 12, tables[i].size);
  }
  Put16(b, kHeadAt + 18, recipe.unitsPerEm);
  Put16(b, kHeadAt + 44, recipe.macStyle);
  // Negative metrics keep their two's-complement bits: -200 is stored as FF 38.
  Put16(b, kHheaAt + 4, static_cast<uint16_t>(recipe.ascender));
  Put16(b, kHheaAt + 6, static_cast<uint16_t>(recipe.descender));
  Put16(b, kHheaAt + 8, static_cast<uint16_t>(recipe.lineGap));

  Put16(b, kNameAt + 2, static_cast<uint16_t>(recipe.names.size()));
  Put16(b, kNameAt + 4, static_cast<uint16_t>(storage));
  uint32_t offset = 0;
  for (size_t i = 0; i < recipe.names.size(); ++i) {
    const NameRecord& r = recipe.names[i];
    // Records start after the 6-byte header. A record's offset counts from the start of the string
    // storage: the first string is at 0 and each next one follows without padding.
    const size_t at = kNameAt + 6 + 12 * i;
    const uint16_t fields[6] = {r.platform, r.encoding, r.language, r.id, static_cast<uint16_t>(r.bytes.size()),
                                static_cast<uint16_t>(offset)};
    for (int f = 0; f < 6; ++f) Put16(b, at + 2 * f, fields[f]);
    std::copy(r.bytes.begin(), r.bytes.end(), b.begin() + kNameAt + storage + offset);
    offset += static_cast<uint32_t>(r.bytes.size());
  }
  return b;
}

std::vector<uint8_t> BuildCollection(const std::vector<SfntRecipe>& fonts, uint32_t version)
{
  // The header holds the ttcf tag, the version, the font count and one 32-bit offset per font;
  // with three fonts, the first font starts at byte 24.
  const uint32_t header = 12 + 4 * static_cast<uint32_t>(fonts.size());
  std::vector<uint8_t> b(header);
  b[0] = 't', b[1] = 't', b[2] = 'c', b[3] = 'f';
  Put32(b, 4, version);
  Put32(b, 8, static_cast<uint32_t>(fonts.size()));
  for (size_t i = 0; i < fonts.size(); ++i) {
    const auto at = static_cast<uint32_t>(b.size());
    Put32(b, 12 + 4 * i, at);
    // Each font is built with its own start as base, so its table records point at absolute
    // positions in b.
    const std::vector<uint8_t> font = BuildSfnt(fonts[i], at);
    b.insert(b.end(), font.begin(), font.end());
  }
  return b;
}

}  // namespace ikit::igfx::testing

#pragma once
// Small sfnt fonts built in memory: head, hhea and name tables with the name
// records asked for, single or as a collection. Test thread.

#include <cstdint>
#include <string>
#include <vector>

namespace ikit::igfx::testing {

struct NameRecord {
  uint16_t platform;
  uint16_t encoding;
  uint16_t language;
  uint16_t id;
  std::vector<uint8_t> bytes;  // as stored (UTF-16BE for Windows records)
};

// A Windows (3, 1, 1033) record of UTF-16 units, and a Macintosh (1, 0, 0) one of bytes.
NameRecord WindowsName(uint16_t id, const std::u16string& text);
NameRecord MacName(uint16_t id, const std::string& text);

struct SfntRecipe {
  std::vector<NameRecord> names;
  uint16_t macStyle = 0;
  uint16_t unitsPerEm = 1000;
  int16_t ascender = 800;
  int16_t descender = -200;
  int16_t lineGap = 50;
};

// A single font whose table offsets count from base (its place in a collection).
std::vector<uint8_t> BuildSfnt(const SfntRecipe& recipe, uint32_t base = 0);
// A "ttcf" collection of the fonts, in order.
std::vector<uint8_t> BuildCollection(const std::vector<SfntRecipe>& fonts, uint32_t version);

}  // namespace ikit::igfx::testing

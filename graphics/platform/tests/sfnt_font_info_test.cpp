// The sfnt description: Roboto's real values, faces of single fonts and
// collections, name fallbacks and conversions, and truncated bytes.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/platform/sfnt_font_info.h"
#include "graphics/platform/tests/sfnt_fixture.h"

namespace ikit::igfx::testing {
namespace {

// Reads the whole file in 64 KiB chunks. A file that cannot be opened gives an empty vector, which
// the caller's assertion turns into a failure.
std::vector<uint8_t> ReadFile(const char* path)
{
  std::vector<uint8_t> bytes;
  if (FILE* f = std::fopen(path, "rb")) {
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof(chunk), f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
  }
  return bytes;
}

// Windows name records 1 and 2 hold the family and the style; the metrics keep the recipe
// defaults.
SfntRecipe Named(const std::u16string& family, const std::u16string& style = u"Regular")
{
  SfntRecipe recipe;
  recipe.names = {WindowsName(1, family), WindowsName(2, style)};
  return recipe;
}

TEST(SfntFontInfo, RobotoDescriptionMatchesItsTables)
{
  const std::vector<uint8_t> roboto = ReadFile(QUILLORN_TEST_FONT);
  ASSERT_FALSE(roboto.empty());
  const SfntFontInfo info(roboto.data(), static_cast<int>(roboto.size()), 0);
  ASSERT_TRUE(info.IsValid());
  EXPECT_STREQ(info.family.Get(), "Roboto");
  EXPECT_STREQ(info.style.Get(), "Regular");
  EXPECT_EQ(info.unitsPerEm, 2048);
  EXPECT_EQ(info.ascender, 1900);
  EXPECT_EQ(info.descender, -500);
  EXPECT_EQ(info.lineGap, 0);
  EXPECT_EQ(info.macStyle, 0);
  EXPECT_EQ(info.fdsc, 0u);
  // The description points at the caller's bytes rather than at a copy.
  EXPECT_EQ(info.data, roboto.data());
}

TEST(SfntFontInfo, FacesOfSingleFontsAndCollections)
{
  const std::vector<SfntRecipe> three = {Named(u"First"), Named(u"Second"), Named(u"Third")};
  // The built font's first four bytes are its version. With OTTO written over them the font must
  // still parse, while wOFF must be refused.
  std::vector<uint8_t> otto = BuildSfnt(Named(u"Otto"));
  std::memcpy(otto.data(), "OTTO", 4);
  std::vector<uint8_t> unknown = BuildSfnt(Named(u"Unknown"));
  std::memcpy(unknown.data(), "wOFF", 4);
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    int face;
    const char* family;  // null: invalid
  } cases[] = {
      {"single face 0", BuildSfnt(Named(u"Single")), 0, "Single"},
      {"single face 1", BuildSfnt(Named(u"Single")), 1, nullptr},
      {"OTTO face 0", otto, 0, "Otto"},
      {"unknown tag", unknown, 0, nullptr},
      {"collection 2.0 face 2", BuildCollection(three, 0x00020000), 2, "Third"},
      {"collection 1.0 face 0", BuildCollection(three, 0x00010000), 0, "First"},
      {"collection face 3 of 3", BuildCollection(three, 0x00020000), 3, nullptr},
      {"collection version 3.0", BuildCollection(three, 0x00030000), 0, nullptr},
      {"negative face", BuildSfnt(Named(u"Single")), -1, nullptr},
  };
  for (const auto& c : cases) {
    const SfntFontInfo info(c.bytes.data(), static_cast<int>(c.bytes.size()), c.face);
    // A case is valid exactly when it names a family. A face past the end, a negative face and
    // collection version 3.0 must all fail.
    EXPECT_EQ(info.IsValid(), c.family != nullptr) << c.what;
    if (c.family) {
      EXPECT_STREQ(info.family.Get(), c.family) << c.what;
    }
  }
}

TEST(SfntFontInfo, NamesFallBackAndConvert)
{
  // A missing name reads as an empty string. An unpaired surrogate becomes U+FFFD, and a record in
  // another language is not read.
  const struct {
    const char* what;
    std::vector<NameRecord> names;
    const char* family;
    const char* style;
  } cases[] = {
      {"empty Windows name takes the Macintosh one", {WindowsName(1, u""), MacName(1, "MacFamily"), MacName(2, "Bold")},
       "MacFamily", "Bold"},
      {"Windows first", {MacName(1, "Mac"), WindowsName(1, u"Win")}, "Win", ""},
      {"accents", {WindowsName(1, u"Caf\u00e9 \u20ac")}, "Caf\xc3\xa9 \xe2\x82\xac", ""},
      {"surrogate pair is one character", {WindowsName(1, u"A\U0001F600B")}, "A\xf0\x9f\x98\x80" "B", ""},
      {"lone surrogate", {WindowsName(1, std::u16string(1, char16_t(0xD800)) + u"x")}, "\xef\xbf\xbdx", ""},
      {"other language ignored", {{3, 1, 1031, 1, {0, 'D'}}}, "", ""},
  };
  for (const auto& c : cases) {
    SfntRecipe recipe;
    // Only the names differ and every font keeps the default metrics, so each font must parse and
    // only its strings are checked.
    recipe.names = c.names;
    const std::vector<uint8_t> bytes = BuildSfnt(recipe);
    const SfntFontInfo info(bytes.data(), static_cast<int>(bytes.size()), 0);
    ASSERT_TRUE(info.IsValid()) << c.what;
    EXPECT_STREQ(info.family.Get(), c.family) << c.what;
    EXPECT_STREQ(info.style.Get(), c.style) << c.what;
  }
}

// Bytes placed so that their end touches a page that may not be read.
class GuardedBytes {
public:
  // Reserves the pages the bytes need plus one more, then a guard page made inaccessible. The
  // bytes are copied so their last one sits just before the guard. With 4096-byte pages and length
  // 100, pages is 2: three pages are allocated for the data, the guard starts at 8192 and data at
  // 8092. Any read past length faults at once.
  explicit GuardedBytes(const std::vector<uint8_t>& bytes, size_t length)
  {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const size_t page = system.dwPageSize;
    const size_t pages = (length + page - 1) / page + 1;
    base_ = static_cast<uint8_t*>(VirtualAlloc(nullptr, (pages + 1) * page, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    DWORD old;
    VirtualProtect(base_ + pages * page, page, PAGE_NOACCESS, &old);
    data_ = base_ + pages * page - length;
    std::memcpy(data_, bytes.data(), length);
  }
  // MEM_RELEASE needs a size of 0 and frees the whole reservation, guard page included.
  ~GuardedBytes() { VirtualFree(base_, 0, MEM_RELEASE); }
  const uint8_t* Data() const { return data_; }

private:
  uint8_t* base_;
  uint8_t* data_;
};

TEST(SfntFontInfo, TruncatedFontsReadNothingPastTheirEnd)
{
  SfntRecipe recipe;
  // With the style first, the family's bytes end the string storage, so every shorter length cuts
  // into them.
  recipe.names = {WindowsName(2, u"Regular"), WindowsName(1, u"Truncated")};  // the family's bytes last
  const std::vector<uint8_t> whole = BuildSfnt(recipe);
  const std::vector<uint8_t> collection = BuildCollection({recipe}, 0x00020000);
  // 12 + 48 + 56 + 36 + 6 = 158, the end of the name header; any shorter length must make the font
  // invalid.
  const size_t nameHeaderEnd = 12 + 3 * 16 + 56 + 36 + 6;  // the last table header read
  // Every length from 0 up to one byte short of the whole font is tried, each in its own guarded
  // allocation.
  for (size_t length = 0; length < whole.size(); ++length) {
    const GuardedBytes bytes(whole, length);
    const SfntFontInfo info(bytes.Data(), static_cast<int>(length), 0);
    if (length < nameHeaderEnd) {
      EXPECT_FALSE(info.IsValid()) << length;
    }
    // A cut into the strings leaves the names empty, never half read.
    EXPECT_STREQ(info.family.Get(), "") << length;
  }
  // The collection header moves the font 16 bytes in, so the same cuts land at other points of the
  // tables.
  for (size_t length = 0; length < collection.size(); ++length) {
    const GuardedBytes bytes(collection, length);
    const SfntFontInfo info(bytes.Data(), static_cast<int>(length), 0);
    EXPECT_STREQ(info.family.Get(), "") << length;
  }
}

}  // namespace
}  // namespace ikit::igfx::testing

/*
 * Loads the test font's bytes once and builds the fixture atlas that adds them as font 0.
 */
#include "graphics/vector/tests/font_atlas_test_font.h"

#include <cstdio>
#include <string>

namespace ikit::igfx::test {

namespace {

// Reads the whole file in 64 KiB chunks until fread returns 0. A file that cannot be opened gives
// an empty vector.
std::vector<unsigned char> ReadFile(const std::string& path)
{
  std::vector<unsigned char> bytes;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return bytes;
  unsigned char chunk[65536];
  size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof(chunk), f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
  std::fclose(f);
  return bytes;
}

}  // namespace

const std::vector<unsigned char>& TestFontBytes()
{
  // Read on the first call only. The static keeps the bytes alive while the fixture uses them,
  // since the font is added without ownership.
  static const std::vector<unsigned char> bytes = [] {
    std::vector<unsigned char> b = ReadFile(QUILLORN_TEST_FONT);
#ifdef _WIN32
    // Under wine the Unix file system is drive Z:.
    if (b.empty()) b = ReadFile(std::string("Z:") + QUILLORN_TEST_FONT);
#endif
    return b;
  }();
  return bytes;
}

// mAtlas is declared before mFont, so the atlas exists before the font is added to it.
AtlasWithFont::AtlasWithFont()
    : mAtlas(FontAtlasCreate(512, 512, kFontAtlasZeroTopLeft)),
      mFont(FontAtlasAddFont(mAtlas, "Roboto-Regular", TestFontBytes().data(),
                             static_cast<int>(TestFontBytes().size()), 0, 0))
{
}

}  // namespace ikit::igfx::test

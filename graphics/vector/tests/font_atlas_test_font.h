#pragma once
// The test font's bytes and atlases holding it, for the atlas tests. Test thread.

#include <vector>

#include "graphics/vector/font_atlas.h"

namespace ikit::igfx::test {

// Roboto-Regular as installed on the build machine; empty when it cannot be read.
const std::vector<unsigned char>& TestFontBytes();

// More glyphs than a 512 x 512 atlas holds at 120 px.
inline constexpr char kManyGlyphs[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// A 512 x 512 atlas with the test font as font 0 (not owned); deletes it at the end.
class AtlasWithFont {
public:
  AtlasWithFont();
  ~AtlasWithFont() { FontAtlasDelete(mAtlas); }
  AtlasWithFont(const AtlasWithFont&) = delete;
  AtlasWithFont& operator=(const AtlasWithFont&) = delete;

  FontAtlas* get() const { return mAtlas; }
  FontAtlas* operator->() const { return mAtlas; }
  int fontIndex() const { return mFont; }
  FontAtlasTextState& state() const { return mAtlas->states[0]; }

private:
  FontAtlas* mAtlas;
  int mFont;
};

}  // namespace ikit::igfx::test

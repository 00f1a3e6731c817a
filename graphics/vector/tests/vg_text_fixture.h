#pragma once
// A context over the recording back end with the test font as the current
// font, for the text tests. Test thread only.

#include "graphics/vector/tests/font_atlas_test_font.h"
#include "graphics/vector/tests/vg_test_context.h"
#include "graphics/vector/vg_text.h"

namespace ikit::igfx {

class VgTextFixture : public VgContextTest {
protected:
  void SetUp() override
  {
    VgContextTest::SetUp();
    const std::vector<unsigned char>& bytes = test::TestFontBytes();
    ASSERT_FALSE(bytes.empty());
    font = VgCreateFontMem(ctx, "Roboto", bytes.data(), static_cast<int>(bytes.size()), 0, 0);
    ASSERT_GE(font, 0);
    VgFontFaceId(ctx, font);
  }

  int font = -1;
};

}  // namespace ikit::igfx

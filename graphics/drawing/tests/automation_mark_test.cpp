// The control base's automation mark: a dot at the target rect's top-right
// corner while the control is highlighted, nothing otherwise.
#include <gtest/gtest.h>

#include "graphics/drawing/tests/pixels.h"
#include "graphics/drawing/tests/vector_test_gfx.h"

namespace ikit::igfx::testing {
namespace {

// The flag has no setter: nothing in the product highlights a control.
class MarkedControl : public IWidget {
public:
  explicit MarkedControl(bool highlighted) : IWidget(IRect(0.0f, 0.0f, 50.0f, 50.0f))
  {
    highlighted_ = highlighted;
    SetTargetRect(IRect(10.0f, 10.0f, 40.0f, 30.0f));
  }
  void Draw(IGfx&) override {}
};

TEST(AutomationMark, AHighlightedControlDrawsADotAtItsTargetsCornerAndOtherwiseNothing)
{
  for (const bool highlighted : {true, false}) {
    SCOPED_TRACE(highlighted);
    VectorTestGfx g(50, 50, 1.0f);
    ASSERT_TRUE(g.Ready());
    MarkedControl control(highlighted);
    g.DrawFrame([&](IGfx& d) { control.DrawAutomationMark(d); });
    const Pixels pixels = ReadWindow(g);
    const Pixels::Box box = pixels.InkBox();
    if (!highlighted) {
      EXPECT_EQ(pixels.InkBox(1).left, -1);
      continue;
    }
    // Radius 2 about (35, 15): the four pixels around the centre and their neighbours.
    EXPECT_EQ(box.left, 33);
    EXPECT_EQ(box.top, 13);
    EXPECT_EQ(box.right, 36);
    EXPECT_EQ(box.bottom, 16);
    const uint8_t* centre = pixels.At(34, 14);
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[1], 0);
    EXPECT_EQ(centre[2], 0);
    EXPECT_EQ(centre[3], 255);
  }
}

}  // namespace
}  // namespace ikit::igfx::testing

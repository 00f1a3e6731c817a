#include "graphics/vector/skyline_packer.h"

#include <gtest/gtest.h>

namespace ikit::igfx {
namespace {

struct Placement {
  int w, h;
  int fits;
  int x, y;
};

class SkylinePackerTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(SkylineInit(&packer, 16, 16)); }
  void TearDown() override { SkylineFree(&packer); }
  SkylinePacker packer;
};

TEST_F(SkylinePackerTest, PlacesEachRectWhereItsBottomStaysLowest)
{
  const Placement steps[] = {
      {4, 4, 1, 0, 0},
      {4, 2, 1, 4, 0},   // beside the first, lower than on top of it
      {8, 3, 1, 8, 0},
      {6, 1, 1, 4, 3},   // bottoms tie at 4: the narrower span wins
      {16, 12, 1, 0, 4}, // ends exactly on the bottom edge
      {1, 1, 0, 0, 0},   // full
  };
  for (const Placement& s : steps) {
    int x = -1, y = -1;
    ASSERT_EQ(SkylineAddRect(&packer, s.w, s.h, &x, &y), s.fits) << s.w << " x " << s.h;
    if (!s.fits) continue;
    EXPECT_EQ(x, s.x) << s.w << " x " << s.h;
    EXPECT_EQ(y, s.y) << s.w << " x " << s.h;
  }
  // The last rectangle covered everything: one span along the bottom.
  ASSERT_EQ(packer.nnodes, 1);
  EXPECT_EQ(packer.nodes[0].y, 16);
  EXPECT_EQ(packer.nodes[0].width, 16);
}

TEST_F(SkylinePackerTest, RefusesRectsLargerThanTheArea)
{
  int x = -1, y = -1;
  EXPECT_EQ(SkylineAddRect(&packer, 17, 1, &x, &y), 0);
  EXPECT_EQ(SkylineAddRect(&packer, 1, 17, &x, &y), 0);
  EXPECT_EQ(SkylineAddRect(&packer, 16, 16, &x, &y), 1);
}

TEST_F(SkylinePackerTest, ManySpansGrowTheNodeArrayAndResetEmptiesIt)
{
  // Steps of rising height leave one span per rectangle, past the initial room.
  SkylineReset(&packer, 2000, 400);
  for (int i = 0; i < 300; i++) {
    int x = -1, y = -1;
    ASSERT_EQ(SkylineAddRect(&packer, 1, 300 - i, &x, &y), 1) << i;
  }
  EXPECT_EQ(packer.nnodes, 301);
  SkylineReset(&packer, 64, 32);
  int x = -1, y = -1;
  ASSERT_EQ(SkylineAddRect(&packer, 64, 32, &x, &y), 1);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

}  // namespace
}  // namespace ikit::igfx

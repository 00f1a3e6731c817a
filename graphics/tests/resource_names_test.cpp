/*
 * Tests the resource naming helpers: the order in which bitmap scales are tried for a target,
 * where a scale mark such as @2x goes in a file name, and how the extension is read from a name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/resource_names.h"

namespace ikit::igfx {
namespace {

std::vector<int> ScalesTried(int target)
{
  std::vector<int> tried;
  // Stops at a non-positive scale or after ten tries, so a sequence that never reaches zero still
  // ends. Target 1 tries 1, then 3, then 2.
  for (int scale = target; scale > 0 && tried.size() < 10; scale = NextResourceScale(target, scale))
    tried.push_back(scale);
  return tried;
}

TEST(ResourceNames, ScalesAreTriedTargetFirstThenThreeThenDownwards)
{
  struct Case {
    int target;
    std::vector<int> tried;
  };
  const Case cases[] = {
    {1, {1, 3, 2}}, {2, {2, 3, 1}}, {3, {3, 2, 1}}, {4, {4, 3, 2, 1}}, {0, {}}, {-2, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ScalesTried(c.target), c.tried) << "target " << c.target;
}

TEST(ResourceNames, ScaleMarkGoesBeforeTheExtensionOfTheFileName)
{
  struct Case {
    const char* name;
    int scale;
    const char* expected;
  };
  const Case cases[] = {
    {"knob.png", 1, "knob.png"},
    {"knob.png", 2, "knob@2x.png"},
    {"knob.png", 3, "knob@3x.png"},
    {"a.b.png", 2, "a.b@2x.png"},
    {"knob", 2, "knob@2x"},                     // no extension: the mark ends the name
    {"img.d/knob", 2, "img.d/knob@2x"},         // a dot only in a folder name
    {"img.d\\knob", 2, "img.d\\knob@2x"},
    {"img.d/knob.png", 2, "img.d/knob@2x.png"},
    {"knob.png", 10, "knob@10x.pn"},            // cut to the name's length plus 3
    {"knob.png", 100, "knob@100x.p"},
  };
  for (const Case& c : cases) {
    HeapString out;
    ScaledResourceName(c.name, c.scale, out);
    EXPECT_STREQ(out.Get(), c.expected) << c.name << " at " << c.scale;
  }
}

TEST(ResourceNames, BitmapExtensionIsTheTextAfterTheLastDot)
{
  EXPECT_STREQ(BitmapExtension("knob@2x.png"), "png");
  EXPECT_STREQ(BitmapExtension("a.b.PNG"), "PNG");
  // With no dot, the whole name comes back.
  EXPECT_STREQ(BitmapExtension("knob"), "knob");
}

}  // namespace
}  // namespace ikit::igfx

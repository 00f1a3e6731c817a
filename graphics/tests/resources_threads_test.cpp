#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "graphics/resource_caches.h"
#include "graphics/tests/recording_delegate.h"
#include "graphics/tests/resource_test_gfx.h"

namespace ikit::igfx::testing {
namespace {

// What one editor's thread saw while loading the same names over and over.
struct Seen {
  std::set<const void*> logos;
  std::set<const void*> knobs;
};

void LoadRepeatedly(ResourceTestGfx& gfx, Seen& seen)
{
  for (int i = 0; i < 300; ++i) {
    seen.logos.insert(gfx.LoadSvg("logo.svg", "px", 72.0f).image);
    // Found only at scale 2 and rescaled through a layer: the longest road under the lock.
    seen.knobs.insert(gfx.LoadBitmap("knob.png", 1, false, 1).bitmap);
    gfx.Clear();
  }
}

TEST(Resources, TwoEditorsOnTwoThreadsShareOneCopyOfEachName)
{
  RecordingDelegate delegate;
  auto first = std::make_unique<ResourceTestGfx>(&delegate);
  auto second = std::make_unique<ResourceTestGfx>(&delegate);
  Seen a, b;
  std::thread one(LoadRepeatedly, std::ref(*first), std::ref(a));
  std::thread two(LoadRepeatedly, std::ref(*second), std::ref(b));
  one.join();
  two.join();

  ASSERT_EQ(a.logos.size(), 1u);
  ASSERT_EQ(a.knobs.size(), 1u);
  EXPECT_NE(*a.logos.begin(), nullptr);
  EXPECT_NE(*a.knobs.begin(), nullptr);
  EXPECT_EQ(b.logos, a.logos);
  EXPECT_EQ(b.knobs, a.knobs);

  first.reset();
  second.reset();
  ScopedLock bitmaps(BitmapCache().lock);
  ScopedLock svgs(SvgCache().lock);
  EXPECT_EQ(BitmapCache().items.Count(), 0);
  EXPECT_EQ(SvgCache().items.Count(), 0);
}

}  // namespace
}  // namespace ikit::igfx::testing

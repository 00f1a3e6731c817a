/*
 * Tests RectList and OptimizeRectList. A table of small inputs checks the exact rects the
 * optimizer leaves, and their order. A seeded random test checks, on a unit grid, that the result
 * covers each cell the input covered exactly once and no other cell. Rects are compared as text,
 * so order and all four edges must match.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "graphics/rect_list.h"

namespace ikit::igfx {
namespace {

// Adds the input in order, optimizes in place and copies the result out, so the output order is
// what the optimizer left.
std::vector<IRect> Optimized(const std::vector<IRect>& input)
{
  RectList rects;
  for (const IRect& r : input) rects.Add(r);
  OptimizeRectList(rects);
  std::vector<IRect> out;
  for (int i = 0; i < rects.Size(); ++i) out.push_back(rects.Get(i));
  return out;
}

std::string Text(const std::vector<IRect>& rects)
{
  std::string text;
  for (const IRect& r : rects) {
    char one[64];
    // %g prints whole numbers without decimals, as in (0,0,10,10), so failure messages stay short.
    std::snprintf(one, sizeof one, "(%g,%g,%g,%g)", r.left, r.top, r.right, r.bottom);
    text += one;
  }
  return text;
}

struct OptimizeCase {
  const char* what;
  std::vector<IRect> input;
  std::vector<IRect> expected;
};

TEST(OptimizeRectList, ReducesToTheExpectedRects)
{
  const OptimizeCase cases[] = {
    {"inner rect dropped", {{0, 0, 10, 10}, {2, 2, 5, 5}}, {{0, 0, 10, 10}}},
    {"outer rect replaces an earlier inner one", {{2, 2, 5, 5}, {0, 0, 10, 10}}, {{0, 0, 10, 10}}},
    {"touching rects with the same rows merge", {{0, 0, 10, 10}, {10, 0, 20, 10}}, {{0, 0, 20, 10}}},
    {"overlap sharing top and bottom shrinks, then merges", {{0, 0, 10, 10}, {5, 0, 15, 10}}, {{0, 0, 15, 10}}},
    {"diagonal overlap splits the second",
     {{0, 0, 10, 10}, {5, 5, 15, 15}},
     {{0, 0, 10, 10}, {5, 10, 15, 15}, {10, 5, 15, 10}}},
    {"a cross keeps the arm on both sides",
     {{0, 0, 10, 10}, {3, -5, 7, 15}},
     {{0, 0, 3, 10}, {3, -5, 7, 15}, {7, 0, 10, 10}}},
    {"a bar across the middle keeps the parts above and below",
     {{0, 0, 10, 10}, {-5, 3, 15, 7}},
     {{0, 0, 10, 3}, {-5, 3, 15, 7}, {0, 7, 10, 10}}},
    {"an empty rect disappears", {{0, 0, 0, 0}, {4, 4, 8, 8}}, {{4, 4, 8, 8}}},
    {"a lone empty rect stays", {{0, 0, 0, 0}}, {{0, 0, 0, 0}}},
    {"nothing stays nothing", {}, {}},
  };
  // Cases are compared as text, so the optimizer's output order must match expected. The case name
  // is printed on failure.
  for (const OptimizeCase& c : cases) EXPECT_EQ(Text(Optimized(c.input)), Text(c.expected)) << c.what;
}

TEST(RectList, DeleteMovesLaterRectsDownAndIgnoresBadIndexes)
{
  RectList rects;
  for (float x : {0.f, 1.f, 2.f}) rects.Add({x, 0, x + 1, 1});
  // Indexes 3 and -1 are out of range for three rects and must change nothing; only Delete(0)
  // removes one.
  rects.Delete(3);
  rects.Delete(-1);
  rects.Delete(0);
  ASSERT_EQ(rects.Size(), 2);
  EXPECT_EQ(rects.Get(0), IRect(1, 0, 2, 1));
  EXPECT_EQ(rects.Get(1), IRect(2, 0, 3, 1));
  // Reading past the end gives a default IRect rather than failing.
  EXPECT_EQ(rects.Get(2), IRect());
}

// Cells of a small grid; a rect covers the unit cells wholly inside it.
constexpr int kGridMin = -4;
constexpr int kGridMax = 8;
constexpr int kGridSize = kGridMax - kGridMin;

std::vector<int> CellCounts(const std::vector<IRect>& rects)
{
  std::vector<int> counts(kGridSize * kGridSize, 0);
  // A cell counts for a rect only when the whole unit square x..x+1, y..y+1 lies inside it, so
  // empty and zero-width rects count for nothing. For example, {0,0,2,1} counts cells (0,0) and
  // (1,0).
  for (const IRect& r : rects)
    for (int y = kGridMin; y < kGridMax; ++y)
      for (int x = kGridMin; x < kGridMax; ++x)
        if (x >= r.left && x + 1 <= r.right && y >= r.top && y + 1 <= r.bottom)
          ++counts[(y - kGridMin) * kGridSize + (x - kGridMin)];
  return counts;
}

IRect RandomRect(std::mt19937& random)
{
  // The range includes kGridMax, so a rect can reach the grid's far edge.
  std::uniform_int_distribution<int> coordinate(kGridMin, kGridMax);
  std::uniform_int_distribution<int> kind(0, 9);
  // One draw in ten gives a default rect and one in ten a zero-width one. The rest are ordered so
  // that left <= right and top <= bottom.
  const int k = kind(random);
  if (k == 0) return {};
  int l = coordinate(random), r = coordinate(random), t = coordinate(random), b = coordinate(random);
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  if (k == 1) r = l;  // zero width, not empty
  return {float(l), float(t), float(r), float(b)};
}

TEST(OptimizeRectList, CoversExactlyTheInputCellsOnceEach)
{
  // A fixed seed repeats the 4000 rounds exactly, so a failure can be reproduced.
  std::mt19937 random(20261212);
  std::uniform_int_distribution<int> length(2, 12);
  for (int round = 0; round < 4000; ++round) {
    std::vector<IRect> input(length(random));
    for (IRect& r : input) r = RandomRect(random);
    const std::vector<int> before = CellCounts(input);
    const std::vector<int> after = CellCounts(Optimized(input));
    for (size_t cell = 0; cell < before.size(); ++cell) {
      // Each cell must be covered once if any input rect covered it and never otherwise, which
      // catches both gaps and overlaps.
      ASSERT_EQ(after[cell], before[cell] > 0 ? 1 : 0)
        << "cell " << cell << " of " << Text(input) << " -> " << Text(Optimized(input));
    }
  }
}

}  // namespace
}  // namespace ikit::igfx

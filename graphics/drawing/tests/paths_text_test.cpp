// Paths, dashes and text: arc angles and direction, a stroke that keeps its
// path for a fill, dash counts and ends, dash lengths that cannot end a walk,
// text boxes placed by their vertical alignment, and fonts the renderer lacks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

#include "graphics/drawing/tests/pixels.h"
#include "graphics/drawing/tests/vector_test_gfx.h"

namespace ikit::igfx::testing {
namespace {

constexpr IColour kRed{255, 255, 0, 0};
constexpr IColour kBlue{255, 0, 0, 255};

TEST(Paths, AnArcFromZeroToNinetyClockwiseInksOnlyTheTopRightQuarter)
{
  VectorTestGfx g(60, 60, 1.0f);
  ASSERT_TRUE(g.Ready());
  g.DrawFrame([](IGfx& d) {
    d.MoveTo(30.0f, 30.0f);
    d.PathArc(30.0f, 30.0f, 20.0f, 0.0f, 90.0f, 0);
    d.PathClose();
    d.PathFill(FillPattern(kRed), FillOptions(), nullptr);
  });
  const Pixels::Box box = ReadWindow(g).InkBox();
  EXPECT_EQ(box.left, 30);
  EXPECT_EQ(box.top, 10);
  EXPECT_EQ(box.right, 49);
  EXPECT_EQ(box.bottom, 29);
}

TEST(Paths, AStrokeThatPreservesItsPathLeavesItForAFill)
{
  VectorTestGfx g(60, 60, 1.0f);
  ASSERT_TRUE(g.Ready());
  g.DrawFrame([](IGfx& d) {
    d.PathRect(IRect(10.0f, 10.0f, 50.0f, 50.0f));
    StrokeOptions keep;
    keep.preserve = true;
    d.PathStroke(FillPattern(kRed), 6.0f, keep, nullptr);
    d.PathFill(FillPattern(kBlue), FillOptions(), nullptr);
  });
  const Pixels pixels = ReadWindow(g);
  EXPECT_EQ(pixels.At(30, 30)[2], 255);  // filled inside
  EXPECT_EQ(pixels.At(11, 30)[2], 255);  // the fill covers the stroke's inner half
  EXPECT_EQ(pixels.At(8, 30)[0], 255);   // the stroke's outer half stays
  EXPECT_EQ(pixels.Alpha(6, 30), 0);
}

// The ink along one row: each run as [start, end) in pixels.
std::vector<std::pair<int, int>> InkRuns(const Pixels& pixels, int y)
{
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x < pixels.width; ++x) {
    if (pixels.Alpha(x, y) < 128) continue;
    if (runs.empty() || runs.back().second != x)
      runs.emplace_back(x, x + 1);
    else
      runs.back().second = x + 1;
  }
  return runs;
}

TEST(Dashes, ALineIsCutIntoEqualPiecesThatEndInAGap)
{
  const struct {
    float dash;
    std::vector<std::pair<int, int>> runs;
  } cases[] = {
      {10.0f, {{0, 10}, {20, 30}, {40, 50}, {60, 70}, {80, 90}}},
      {20.0f, {{0, 20}, {40, 60}}},
      {60.0f, {{0, 50}}},  // 100 / 60 rounds to two pieces: one dash, one gap
  };
  for (const auto& c : cases) {
    VectorTestGfx g(110, 20, 1.0f);
    ASSERT_TRUE(g.Ready());
    g.DrawFrame([&](IGfx& d) { d.DrawDottedLine(kRed, 0.0f, 10.0f, 100.0f, 10.0f, nullptr, 2.0f, c.dash); });
    EXPECT_EQ(InkRuns(ReadWindow(g), 9), c.runs) << "dash " << c.dash;
  }
}

TEST(Dashes, LengthsThatCannotEndAWalkDrawNothing)
{
  const float lengths[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity(), 1e-30f};
  for (const float dash : lengths) {
    VectorTestGfx g(40, 40, 1.0f);
    ASSERT_TRUE(g.Ready());
    g.DrawFrame([&](IGfx& d) {
      d.DrawDottedLine(kRed, 0.0f, 10.0f, 40.0f, 10.0f, nullptr, 2.0f, dash);
      d.DrawDottedRect(kRed, IRect(5.0f, 5.0f, 35.0f, 35.0f), nullptr, 2.0f, dash);
    });
    EXPECT_EQ(ReadWindow(g).InkBox(1).left, -1) << dash;
  }
}

constexpr IRect kBox{10.0f, 10.0f, 55.0f, 90.0f};

// The ink of a 14 px text box of kBox's width with the vertical alignment, on a fresh editor.
Pixels::Box DrawTextBoxInk(const char* text, int verticalAlign)
{
  VectorTestGfx g(120, 100, 1.0f);
  if (!g.Ready() || !g.AddTestFont("Roboto-Regular")) return {};
  ITextStyle style;
  style.verticalAlign = verticalAlign;
  g.DrawFrame([&](IGfx& d) { d.DrawTextBox(style, text, kBox); });
  return ReadWindow(g).InkBox(64);
}

TEST(TextBoxes, RowsSitCentredForMiddleAndOnTheBottomForBottom)
{
  // "Jolly" and "Kelp" each take a row of their own at this width; with
  // ascenders and descenders their ink nearly spans the line.
  const char* oneRow = "Jolly";
  const char* twoRows = "Jolly Kelp";
  for (const char* text : {oneRow, twoRows}) {
    SCOPED_TRACE(text);
    const Pixels::Box middle = DrawTextBoxInk(text, kVAlignMiddle);
    ASSERT_GE(middle.top, 0);
    EXPECT_NEAR((middle.top + middle.bottom + 1) / 2.0, (kBox.top + kBox.bottom) / 2.0, 2.5);
    const Pixels::Box bottom = DrawTextBoxInk(text, kVAlignBottom);
    ASSERT_GE(bottom.top, 0);
    EXPECT_NEAR(bottom.bottom + 1, kBox.bottom, 2.5);
    EXPECT_EQ(bottom.bottom - bottom.top, middle.bottom - middle.top);
  }
  // Two rows stand taller than one.
  EXPECT_GT(DrawTextBoxInk(twoRows, kVAlignTop).bottom, DrawTextBoxInk(oneRow, kVAlignTop).bottom + 10);
}

TEST(TextBoxes, AFontTheRendererLacksDrawsNothingAndMeasuresNoWidth)
{
  VectorTestGfx g(120, 100, 1.0f);
  ASSERT_TRUE(g.Ready());
  ASSERT_TRUE(g.AddTestFont("Roboto-Regular"));
  ITextStyle style;
  std::snprintf(style.fontName, sizeof(style.fontName), "No Such Font");
  style.horizontalAlign = kAlignLeft;
  style.verticalAlign = kVAlignTop;
  g.DrawFrame([&](IGfx& d) {
    d.DrawText(style, "unseen", kBox);
    d.DrawTextBox(style, "unseen text", kBox);
  });
  EXPECT_EQ(ReadWindow(g).InkBox(1).left, -1);
  IRect bounds = kBox;
  EXPECT_EQ(g.MeasureText(style, "unseen", bounds), 0.0f);
  EXPECT_EQ(bounds.left, kBox.left);
  EXPECT_EQ(bounds.top, kBox.top);
  EXPECT_EQ(bounds.right, kBox.left);
  EXPECT_EQ(bounds.bottom, kBox.top);
}

}  // namespace
}  // namespace ikit::igfx::testing

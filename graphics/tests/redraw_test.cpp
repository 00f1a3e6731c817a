/*
 * Tests the redraw path of the graphics object through a RecordingGfx. DrawingControl logs its
 * Draw into the same call log, so each test sees the frame, transform, path-clear and clip calls
 * around every control, in order. Clips pairs each drawn control with the clip set just before it.
 * Further tests check dirty-rect collection with animations and parents. The last test checks that
 * deleting all controls mid-drag ends the parameter edits, shows the cursor and destroys controls
 * in a fixed order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/tests/test_controls.h"

namespace ikit::igfx::testing {
namespace {

using Lines = std::vector<std::string>;

// Logs its drawing into the graphics object's call log, between the clip and
// transform calls the redraw makes for it.
class DrawingControl : public IWidget {
public:
  DrawingControl(std::string name, const IRect& bounds) : IWidget(bounds), name_(std::move(name)) {}
  // Assumes the graphics object is a RecordingGfx, as every fixture here makes it.
  void Draw(IGfx& g) override { static_cast<RecordingGfx&>(g).Record("Draw", name_.c_str(), {}); }

private:
  std::string name_;
};

struct RedrawFixture : GfxFixture {
  DrawingControl* Add(const char* name, const IRect& bounds)
  {
    // AddControl takes the control, and deleting all controls destroys it. The returned pointer is
    // for adjusting the control afterwards.
    auto* control = new DrawingControl(name, bounds);
    gfx->AddControl(control);
    return control;
  }
  // Draws a frame over the rects and returns what it did.
  Lines Draw(std::initializer_list<IRect> dirty)
  {
    RectList rects;
    for (const IRect& r : dirty) rects.Add(r);
    // Clearing first leaves only this frame's calls in the result.
    gfx->Clear();
    gfx->DrawDirtyRects(rects);
    return gfx->calls;
  }
  // The clip each control was drawn with, as "name clip".
  Lines Clips(std::initializer_list<IRect> dirty)
  {
    Lines drawn;
    std::string clip;
    for (const std::string& call : Draw(dirty)) {
      // substr(13) drops "SetClipRegion" and keeps "(l,t,r,b)". A Draw line loses "Draw(" and its
      // final ")", so Draw("a") under clip (9,9,21,21) becomes "a" (9,9,21,21), with the name
      // still quoted.
      if (call.rfind("SetClipRegion", 0) == 0) clip = call.substr(13);
      if (call.rfind("Draw(", 0) == 0) drawn.push_back(call.substr(5, call.size() - 6) + " " + clip);
    }
    return drawn;
  }
};

TEST(Redraw, AnEmptyListBeginsNoFrame)
{
  RedrawFixture f;
  f.Add("background", {0, 0, 100, 100});
  // No rects means not even BeginEditorFrame is logged.
  EXPECT_EQ(f.Draw({}), Lines{});
}

TEST(Redraw, OneControlIsDrawnAfterResetAndClipInsideAFrame)
{
  RedrawFixture f;
  f.Add("a", {10, 10, 20, 20});
  // Bounds 10..20 are padded by 0.75 to 9.25..20.75 and snapped outward to whole pixels, giving
  // 9..21. The clip is set after the transform is reset to identity and the path is cleared.
  EXPECT_EQ(f.Draw({{0, 0, 100, 100}}), (Lines{"BeginEditorFrame()", "SetTransformMatrix(1,0,0,1,0,0)", "PathClear()",
                                                "SetClipRegion(9,9,21,21)", "Draw(\"a\")", "EndEditorFrame()"}));
}

TEST(Redraw, ClipIsThePaddedRectSnappedToDevicePixels)
{
  RedrawFixture f;
  f.gfx->ApplyScreenScale(1.5f);
  f.Add("a", {10, 10, 20, 20});
  f.Draw({{0, 0, 100, 100}});
  // floor(9.25 x 1.5) / 1.5 and ceil(20.75 x 1.5) / 1.5 in single precision.
  EXPECT_FLOAT_EQ(f.gfx->lastClip.left, 8.666667f);
  EXPECT_FLOAT_EQ(f.gfx->lastClip.top, 8.666667f);
  EXPECT_FLOAT_EQ(f.gfx->lastClip.right, 21.333334f);
  EXPECT_FLOAT_EQ(f.gfx->lastClip.bottom, 21.333334f);
}

TEST(Redraw, OnlyTheBackgroundIsDrawnWhileHidden)
{
  RedrawFixture f;
  f.Add("background", {0, 0, 100, 100})->SetHidden(true);
  f.Add("hidden", {10, 10, 20, 20})->SetHidden(true);
  f.Add("shown", {30, 10, 40, 20});
  // The hidden first control is still drawn, and its padded clip -1..101 is cut to the dirty rect
  // 0..100. The hidden second control is skipped.
  EXPECT_EQ(f.Clips({{0, 0, 100, 100}}), (Lines{"\"background\" (0,0,100,100)", "\"shown\" (29,9,41,21)"}));
}

TEST(Redraw, AControlOutsideTheRectTouchesNeitherTransformNorClip)
{
  RedrawFixture f;
  f.Add("inside", {0, 0, 10, 10});
  f.Add("outside", {50, 50, 60, 60});
  const Lines calls = f.Draw({{0, 0, 20, 20}});
  // Six calls make one frame with one control, so the outside control adds neither transform nor
  // clip. The inside control's clip -1..11 is cut at 0.
  EXPECT_EQ(calls.size(), 6u);
  EXPECT_EQ(f.Clips({{0, 0, 20, 20}}), (Lines{"\"inside\" (0,0,11,11)"}));
}

TEST(Redraw, AChildPartlyOutsideItsParentIsMovedInsideNotCut)
{
  RedrawFixture f;
  DrawingControl* parent = f.Add("parent", {0, 0, 50, 50});
  f.Add("child", {40, 10, 60, 20})->SetParent(parent);
  f.Add("orphan", {70, 10, 80, 20})->SetParent(parent);  // parent's rect out of reach
  // The child's clip stays 22 wide, its own 20 plus padding, but ends at the parent's right edge
  // 50 rather than being cut there. The orphan lies wholly beyond the parent and is not drawn.
  EXPECT_EQ(f.Clips({{0, 0, 100, 100}}), (Lines{"\"parent\" (0,0,51,51)", "\"child\" (28,9,50,21)"}));
}

TEST(Redraw, AControlUnderTwoRectsIsDrawnOncePerRect)
{
  RedrawFixture f;
  f.Add("wide", {0, 0, 100, 20});
  // Each rect clips the control on its own: x is cut to each rect, while y keeps the padded 0..21,
  // cut at top 0.
  EXPECT_EQ(f.Clips({{0, 0, 30, 30}, {60, 0, 90, 30}}),
            (Lines{"\"wide\" (0,0,30,21)", "\"wide\" (60,0,90,21)"}));
}

TEST(Redraw, OverlappingRectsDrawNoControlAreaTwice)
{
  RedrawFixture f;
  f.Add("wide", {0, 0, 100, 20});
  // The duplicate and the overlapping rect are merged into one rect 0..40, so the control is drawn
  // once.
  EXPECT_EQ(f.Clips({{0, 0, 30, 30}, {0, 0, 30, 30}, {10.2f, 0, 40, 30}}), (Lines{"\"wide\" (0,0,40,21)"}));
}

TEST(Redraw, StrictModeDrawsEveryControlOnceInTheUnion)
{
  RedrawFixture f;
  f.Add("wide", {0, 0, 100, 20});
  // In strict mode the two rects act as their union 0..90, so the gap 30..60 is drawn too.
  f.gfx->SetStrictDrawing(true);
  EXPECT_EQ(f.Clips({{0, 0, 30, 30}, {60, 0, 90, 30}}), (Lines{"\"wide\" (0,0,90,21)"}));
}

TEST(Redraw, CollectionRunsEveryAnimationBeforeAskingAnyControl)
{
  RedrawFixture f;
  DrawingControl* first = f.Add("first", {0, 0, 10, 10});
  DrawingControl* animated = f.Add("animated", {20, 0, 30, 10});
  f.gfx->MarkAllControlsClean();
  int animationRuns = 0;
  // A later control's animation dirties an earlier one: both belong to this tick.
  animated->SetAnimation([&](IWidget*) {
    ++animationRuns;
    first->MarkDirty(false);
  });
  RectList rects;
  // Collection answers true when anything was dirty. The rects are padded by 0.75, so 0..10
  // becomes -0.75..10.75, and they come in control order even though a later control's animation
  // dirtied the earlier one.
  EXPECT_TRUE(f.gfx->CollectDirtyRects(rects));
  EXPECT_EQ(animationRuns, 1);
  ASSERT_EQ(rects.Size(), 2);
  EXPECT_EQ(rects.Get(0), IRect(-0.75f, -0.75f, 10.75f, 10.75f));
  EXPECT_EQ(rects.Get(1), IRect(19.25f, -0.75f, 30.75f, 10.75f));
}

TEST(Redraw, CollectionFindsNothingWhenAllIsClean)
{
  RedrawFixture f;
  f.Add("a", {0, 0, 10, 10});
  f.Add("b", {20, 0, 30, 10});
  f.gfx->MarkAllControlsClean();
  RectList rects;
  EXPECT_FALSE(f.gfx->CollectDirtyRects(rects));
  EXPECT_EQ(rects.Size(), 0);
}

TEST(Redraw, ADirtyChildIsCollectedInsideItsParent)
{
  RedrawFixture f;
  DrawingControl* parent = f.Add("parent", {0, 0, 50, 50});
  DrawingControl* child = f.Add("child", {40, 10, 60, 20});
  child->SetParent(parent);
  f.gfx->MarkAllControlsClean();
  child->MarkDirty(false);
  RectList rects;
  ASSERT_TRUE(f.gfx->CollectDirtyRects(rects));
  ASSERT_EQ(rects.Size(), 1);
  // This equals 29..49 padded by 0.75: the child 40..60 is moved inside the parent's 0..50, and
  // its width of 20 is kept.
  EXPECT_EQ(rects.Get(0), IRect(28.25f, 9.25f, 49.75f, 20.75f));
}

// Lets a test put logging controls in the special-control places.
class SpecialControlsGfx : public RecordingGfx {
public:
  using RecordingGfx::RecordingGfx;
  void SetSpecialControls(IWidget* menu, IWidget* textEntry, IWidget* resizer)
  {
    // Each reset gives a widget to the base's holder for that special place, which then owns it.
    inEditorMenu_.reset(menu);
    textEntry_.reset(textEntry);
    cornerResizer_.reset(resizer);
  }
};

TEST(Redraw, DeletingAllControlsMidDragEndsTheDragAndShowsTheCursor)
{
  GfxFixture f;
  // The fixture's graphics object is replaced so the special controls can be set. The fixture
  // still owns the new object through reset.
  auto* gfx = new SpecialControlsGfx(&f.delegate);
  f.gfx.reset(gfx);
  f.Add("background", {0, 0, 100, 100});
  // Pressing on this control begins edits of parameters 0 and 2, as the delegate log below
  // confirms.
  gfx->AddControl(new LoggingControl(&f.log, "dragged", {10, 10, 50, 50}, {0, 2}));
  f.Add("last", {60, 60, 70, 70});
  const IRect aside(1000, 700, 1010, 710);
  gfx->SetSpecialControls(new LoggingControl(&f.log, "menu", aside), new LoggingControl(&f.log, "entry", aside),
                          new LoggingControl(&f.log, "resizer", aside));
  MouseModifiers left;
  left.left = true;
  gfx->OnMouseDown({MouseEvent{20, 20, 0, 0, left}});
  // The cursor is hidden here so the test can check that deleting the controls shows it again.
  gfx->HideMouseCursor(true, false);
  ASSERT_EQ(f.delegate.log, (Lines{"begin 0", "begin 2"}));
  f.log.clear();
  gfx->Clear();

  gfx->DeleteAllControls();
  // Both edits end, in the order they began.
  EXPECT_EQ(f.delegate.log, (Lines{"begin 0", "begin 2", "end 0", "end 2"}));
  // The cursor is shown again with moveBack set, which logs as (0,1).
  EXPECT_EQ(gfx->CallsStartingWith("HideMouseCursor"), Lines{"HideMouseCursor(0,1)"});
  // The special controls go first, then the ordinary ones from the last added to the first.
  EXPECT_EQ(f.log, (Lines{"menu destroyed", "entry destroyed", "resizer destroyed", "last destroyed",
                          "dragged destroyed", "background destroyed"}));
  EXPECT_EQ(gfx->NControls(), 0);
}

}  // namespace
}  // namespace ikit::igfx::testing

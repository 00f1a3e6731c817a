/*
 * Tests the corner resize handle of the graphics object on a recording fixture whose editor is
 * 1100 x 760. It covers the handle's rectangle at a draw scale and that repeated AddCornerResizer
 * calls keep the first handle. It also covers the fill per mouse state, the cursor swap on hover
 * and the double-click back to the initial size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/corner_resizer_widget.h"
#include "graphics/tests/drawing_recorder.h"

namespace ikit::igfx::testing {
namespace {

using Lines = std::vector<std::string>;

// Distinct colours let the recorded fill name the state it was drawn in.
const IColour kRest(255, 1, 1, 1), kOver(255, 2, 2, 2), kDrag(255, 3, 3, 3);

void ExpectRect(const IRect& r, float l, float t, float rr, float b)
{
    EXPECT_NEAR(r.left, l, 0.01f);
    EXPECT_NEAR(r.top, t, 0.01f);
    EXPECT_NEAR(r.right, rr, 0.01f);
    EXPECT_NEAR(r.bottom, b, 0.01f);
}

TEST(CornerResizer, KeepsItsSizeOnScreenAtAnyDrawScale)
{
    DrawingFixture f(1.5f);
    f.gfx.AddCornerResizer(0, false, kRest, kOver, kDrag, 20);
    IWidget* handle = f.gfx.GetCornerResizer();
    ASSERT_NE(handle, nullptr);
    // 20 at draw scale 1.5 is 13.33 units, so the handle starts at 1100 - 13.33 = 1086.67.
    ExpectRect(handle->GetRect(), 1086.67f, 746.67f, 1100, 760);
    ExpectRect(handle->GetTargetRect(), 1086.67f, 746.67f, 1100, 760);
    EXPECT_EQ(handle->GetUI(), &f.gfx);
    EXPECT_EQ(f.gfx.NControls(), 0);  // not a listed control
}

TEST(CornerResizer, OnlyTheFirstCallMakesOne)
{
    DrawingFixture f;
    f.gfx.AddCornerResizer(0, false, kRest, kOver, kDrag, 20);
    IWidget* first = f.gfx.GetCornerResizer();
    f.gfx.AddCornerResizer(1, true, kDrag, kDrag, kDrag, 50);
    EXPECT_EQ(f.gfx.GetCornerResizer(), first);
    // Mode and layout flag also stay those of the first call.
    EXPECT_EQ(f.gfx.GetResizeMode(), 0);
    EXPECT_FALSE(f.gfx.GetLayoutOnResize());
    ExpectRect(first->GetRect(), 1080, 740, 1100, 760);
}

struct DrawCase {
    const char* state;
    bool over;
    bool resizing;
    std::string fill;
};

TEST(CornerResizer, DrawsTheLowerRightHalfInTheColourOfItsState)
{
    const DrawCase cases[] = {
        {"rest", false, false, "PathFill(255,1,1,1) rule 0"},
        {"hovered", true, false, "PathFill(255,2,2,2) rule 0"},
        {"dragging", true, true, "PathFill(255,3,3,3) rule 0"},
        {"dragging after leaving", false, true, "PathFill(255,3,3,3) rule 0"},
    };
    for (const DrawCase& c : cases) {
        DrawingFixture f;
        f.gfx.AddCornerResizer(0, false, kRest, kOver, kDrag, 20);
        IWidget* handle = f.gfx.GetCornerResizer();
        // (1090, 750) lies inside the handle at 1080..1100 x 740..760.
        if (c.over)
            handle->OnMouseOver(1090, 750, MouseModifiers());
        if (c.resizing)
            handle->OnMouseDown(1090, 750, MouseModifiers());
        EXPECT_EQ(f.gfx.IsResizing(), c.resizing) << c.state;
        f.gfx.Clear();
        handle->Draw(f.gfx);
        // The triangle runs from the lower-left corner up to the upper-right and down to the
        // editor's corner.
        EXPECT_EQ(f.gfx.calls, (Lines{"PathClear()", "MoveTo(1080,760)", "LineTo(1100,740)", "LineTo(1100,760)",
                                      "PathClose()", c.fill}))
            << c.state;
    }
}

TEST(CornerResizer, HoverShowsTheDiagonalCursorAndLeavingRestoresTheOneBefore)
{
    DrawingFixture f;
    f.gfx.AddCornerResizer(0, false, kRest, kOver, kDrag, 20);
    IWidget* handle = f.gfx.GetCornerResizer();
    f.gfx.SetPlatformCursor(3);
    handle->OnMouseOver(1090, 750, MouseModifiers());
    EXPECT_EQ(f.gfx.GetCursorShape(), 5);
    // Moving on over the handle must not take the resize cursor for the one to restore.
    handle->OnMouseOver(1095, 755, MouseModifiers());
    handle->OnMouseOut();
    EXPECT_EQ(f.gfx.GetCursorShape(), 3);
    EXPECT_FALSE(handle->GetMouseIsOver());
    // Leaving again without hovering changes no cursor.
    f.gfx.Clear();
    handle->OnMouseOut();
    // Clearing first means only the calls of this second leave are checked.
    EXPECT_TRUE(f.gfx.CallsStartingWith("SetPlatformCursor").empty());
}

TEST(CornerResizer, DoubleClickReturnsToTheSizeAtCreationAndScaleOne)
{
    DrawingFixture f;
    f.gfx.AddCornerResizer(0, false, kRest, kOver, kDrag, 20);
    f.gfx.ResizeEditor(1400, 900, 1.3f, true);
    ASSERT_EQ(f.gfx.Width(), 1400);
    IWidget* handle = f.gfx.GetCornerResizer();
    // After resizing to 1400 x 900 at 1.3 the handle is 20 / 1.3 = 15.38 units wide.
    ExpectRect(handle->GetRect(), 1400 - 20 / 1.3f, 900 - 20 / 1.3f, 1400, 900);
    // The double-click also resets the draw scale set by the resize.
    handle->OnMouseDblClick(1395, 895, MouseModifiers());
    EXPECT_EQ(f.gfx.Width(), 1100);
    EXPECT_EQ(f.gfx.Height(), 760);
    EXPECT_EQ(f.gfx.DrawScale(), 1.0f);
    ExpectRect(handle->GetRect(), 1080, 740, 1100, 760);
}

}  // namespace
}  // namespace ikit::igfx::testing

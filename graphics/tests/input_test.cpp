/*
 * Tests how the graphics object routes input to its controls. Covered are hit tests over
 * overlapping and flagged controls, right presses on bound and unbound controls, drags reaching
 * the held control, keys and the fallback key handler, hover moving between controls,
 * corner-resize drags in scale and size modes, and begin/end balance across repeated presses,
 * several touches and deletion. Inputs are built with Event and checked against the controls' log
 * lines and the delegate's host requests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "graphics/tests/test_controls.h"

namespace ikit::igfx::testing {
namespace {

using Lines = std::vector<std::string>;

MouseEvent Event(float x, float y, bool right = false, uint64_t touchId = 0, float dX = 0.0f, float dY = 0.0f)
{
    MouseEvent e{x, y, dX, dY, {}};
    // Touch id 0 is the mouse; touches and right presses never set the left button.
    e.modifiers.left = !right && touchId == 0;
    e.modifiers.right = right;
    e.modifiers.touchId = touchId;
    return e;
}

// A background and overlapping controls with the flags that decide hit tests.
struct HitFixture : GfxFixture {
    HitFixture()
    {
        // Added from back to front, so the order decides which control wins where controls
        // overlap.
        Named("bg", {0, 0, 100, 100});
        Named("a", {10, 10, 50, 50});
        Named("b", {30, 30, 70, 70});
        Named("hidden", {60, 0, 80, 20})->SetHidden(true);
        Named("ignore", {0, 60, 20, 80})->SetIgnoreMouse(true);
        Named("grey", {80, 80, 100, 100})->SetGreyedOut(true);
        LoggingControl* greyPress = Named("greyPress", {80, 0, 100, 20});
        greyPress->SetGreyedOut(true);
        greyPress->SetMouseEventsWhenGreyed(true);
        LoggingControl* greyHover = Named("greyHover", {80, 40, 100, 60});
        greyHover->SetGreyedOut(true);
        greyHover->SetMouseOverWhenGreyed(true);
        // Covers the whole area and is added last, but its target rect is empty.
        Named("zero", {0, 0, 100, 100})->SetTargetRect({});
    }

    LoggingControl* Named(const std::string& name, const IRect& bounds)
    {
        LoggingControl* control = Add(name, bounds);
        names[control] = name;
        return control;
    }

    // names.at throws for a control it does not know, so only controls added through Named can be
    // found here.
    std::string Find(float x, float y, bool mouseOver)
    {
        IWidget* found = gfx->FindControlAt(x, y, false, mouseOver);
        return found ? names.at(found) : "none";
    }

    std::map<IWidget*, std::string> names;
};

TEST(InputDispatch, HitTestOverOverlappingControls)
{
    struct Case {
        float x, y;
        bool hover;
        const char* expected;
    };
    // Rects are half-open: a spans x from 10 up to but not including 50, so 10,10 is inside a
    // while 50,20 falls through to bg.
    const Case cases[] = {
        {40, 40, false, "b"},         // the last added wins where two overlap
        {20, 20, false, "a"},
        {10, 10, false, "a"},         // left and top edges are inside
        {50, 20, false, "bg"},        // the right edge is outside
        {20, 50, false, "bg"},        // and so is the bottom edge
        {5, 5, false, "bg"},          // the all-zero target rect above it is never hit
        {5, 5, true, "none"},         // the background never gets hover
        {40, 40, true, "b"},
        {70, 10, false, "bg"},        // hidden
        {10, 70, false, "bg"},        // ignores the mouse
        {90, 90, false, "bg"},        // greyed out
        {90, 90, true, "none"},
        {90, 10, false, "greyPress"}, // greyed, but takes presses
        {90, 10, true, "none"},
        {90, 50, false, "bg"},        // greyed, hover only
        {90, 50, true, "greyHover"},
    };
    HitFixture f;
    // Needed before any hover lookup can return a control.
    f.gfx->EnableMouseOver(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + (c.hover ? " hover" : " press"));
        EXPECT_EQ(f.Find(c.x, c.y, c.hover), c.expected);
    }
    // With mouse-over events off nothing listed is hovered.
    f.gfx->EnableMouseOver(false);
    EXPECT_EQ(f.Find(40, 40, true), "none");
    // Returns false because no control takes the hover.
    EXPECT_FALSE(f.gfx->OnMouseOver(40, 40, {}));
    EXPECT_EQ(f.gfx->GetMouseOverIndex(), -1);
}

TEST(InputDispatch, RightPressOnABoundControlOpensNoGestureAndStopsTheList)
{
    GfxFixture f;
    f.Add("bound", {0, 0, 10, 10}, 0);
    f.Add("other", {20, 0, 30, 10}, 1);
    f.log.clear();
    // The right press on the bound control stops the list, so the touch on "other" in the same
    // call is never delivered and no gesture begins.
    f.gfx->OnMouseDown({Event(5, 5, true), Event(25, 5, false, 1)});
    EXPECT_TRUE(f.log.empty());
    EXPECT_TRUE(f.delegate.log.empty());
    f.gfx->OnMouseUp({Event(5, 5, true), Event(25, 5, false, 1)});
    EXPECT_TRUE(f.log.empty());
}

TEST(InputDispatch, RightPressOnAnUnboundControlReachesIt)
{
    GfxFixture f;
    f.Add("free", {0, 0, 10, 10});
    f.log.clear();
    f.gfx->OnMouseDown({Event(5, 5, true)});
    // R in the log line marks the right button.
    EXPECT_EQ(f.log, (Lines{"free OnMouseDown 5,5 R"}));
    EXPECT_TRUE(f.delegate.log.empty());
}

TEST(InputDispatch, DragsReachTheHeldControlOnlyWhenThePointerMoved)
{
    GfxFixture f;
    f.Add("held", {0, 0, 10, 10});
    f.Add("elsewhere", {50, 50, 60, 60});
    // The press at 5,5 makes "held" the held control; later drags go to it wherever the pointer
    // is.
    f.gfx->OnMouseDown({Event(5, 5)});
    f.log.clear();
    f.gfx->OnMouseDrag({Event(55, 55)});                            // no movement
    f.gfx->OnMouseDrag({Event(55, 55, false, 0, 3, 0)});            // far away, still the held one
    f.gfx->OnMouseDrag({Event(55, 55, false, 0, NAN, 0)});          // NaN counts as movement
    f.gfx->OnMouseDrag({Event(55, 55, false, 7, 1, 1)});            // another touch holds nothing
    // Only the two drags with movement were logged, both on "held", even though the pointer was
    // over "elsewhere".
    EXPECT_EQ(f.log, (Lines{"held OnMouseDrag 55,55 3,0", "held OnMouseDrag 55,55 nan,0"}));
    f.gfx->OnMouseUp({Event(55, 55)});
    f.log.clear();
    // After the release nothing is held, so a moving drag reaches no control.
    f.gfx->OnMouseDrag({Event(55, 55, false, 0, 3, 0)});
    EXPECT_TRUE(f.log.empty());
}

TEST(InputDispatch, KeysGoToTheControlUnderThePointerButNeverToTheBackground)
{
    GfxFixture f;
    f.Add("bg", {0, 0, 100, 100});
    LoggingControl* taker = f.Add("taker", {10, 10, 20, 20});
    Lines handled;
    f.gfx->SetKeyHandler([&](const KeyPress& key, bool release) {
        handled.push_back(std::string(key.text) + (release ? " up" : " down"));
        return true;
    });
    KeyPress k;
    k.text[0] = 'q';
    f.log.clear();
    // Over the background no control is asked and the key handler takes the key.
    EXPECT_TRUE(f.gfx->OnKeyDown(50, 50, k));
    EXPECT_TRUE(f.log.empty());
    EXPECT_EQ(handled, (Lines{"q down"}));

    EXPECT_TRUE(f.gfx->OnKeyDown(15, 15, k));
    EXPECT_EQ(f.log, (Lines{"taker OnKeyDown q"}));
    // The taker used the key, so the handler was not called a second time.
    EXPECT_EQ(handled.size(), 1u);

    // A control that declines passes the key on; without a handler nobody takes it.
    taker->takesKeys = false;
    EXPECT_TRUE(f.gfx->OnKeyDown(15, 15, k));
    EXPECT_EQ(handled.size(), 2u);
    f.gfx->SetKeyHandler(nullptr);
    // Without a handler and with the taker declining, nobody takes the key.
    EXPECT_FALSE(f.gfx->OnKeyDown(15, 15, k));
    EXPECT_FALSE(f.gfx->OnKeyUp(50, 50, k));
}

TEST(InputDispatch, MouseOutClearsHoverAndKeepsTheCursorShapeThatWasInUse)
{
    GfxFixture f;
    f.Add("bg", {0, 0, 100, 100});
    LoggingControl* c = f.Add("c", {10, 10, 20, 20});
    f.gfx->EnableMouseOver(true);
    // Cursor shape 5 is set before the hover, so it is the shape in use when the pointer leaves.
    f.gfx->SetPlatformCursor(5);
    EXPECT_TRUE(f.gfx->OnMouseOver(15, 15, {}));
    EXPECT_EQ(f.gfx->GetMouseOver(), c);
    // Index 1 is c, the second control added after bg.
    EXPECT_EQ(f.gfx->GetMouseOverIndex(), 1);
    EXPECT_TRUE(c->GetMouseIsOver());

    f.gfx->Clear();
    f.gfx->OnMouseOut();
    // The platform cursor is reset to 0 while the stored shape stays 5 for later.
    EXPECT_EQ(f.gfx->CallsStartingWith("SetPlatformCursor"), (Lines{"SetPlatformCursor(0)"}));
    EXPECT_EQ(f.gfx->GetCursorShape(), 5);
    EXPECT_EQ(f.gfx->GetMouseOver(), nullptr);
    EXPECT_EQ(f.gfx->GetMouseOverIndex(), -1);
    EXPECT_FALSE(c->GetMouseIsOver());
}

TEST(InputDispatch, MovingBetweenControlsHandsHoverOver)
{
    GfxFixture f;
    f.Add("bg", {0, 0, 100, 100});
    f.Add("a", {10, 10, 20, 20});
    f.Add("b", {30, 10, 40, 20});
    f.gfx->EnableMouseOver(true);
    f.log.clear();
    f.gfx->OnMouseOver(15, 15, {});
    f.gfx->OnMouseOver(35, 15, {});
    f.gfx->OnMouseOver(50, 50, {});
    // Each control gets OnMouseOut before the next one gets OnMouseOver; at 50,50 only bg is
    // there, and bg never gets hover, so b just goes out.
    EXPECT_EQ(f.log, (Lines{"a OnMouseOver 15,15", "a OnMouseOut", "b OnMouseOver 35,15", "b OnMouseOut"}));
}

// Stands in for the corner resizer: a press starts a resize drag.
class ResizeHandle : public IWidget {
public:
    using IWidget::IWidget;
    void Draw(IGfx&) override {}
    // Only starts the resize; the drags that follow are handled by the graphics object, not by
    // this control.
    void OnMouseDown(float, float, const MouseModifiers&) override { GetUI()->SetResizing(true); }
};

TEST(InputDispatch, ScaleModeResizeDragFollowsTheSmallerRatio)
{
    struct Case {
        float x, y;
        float scale;
    };
    // The scale is the pointer position divided by the press point 1000,700, and the smaller of
    // the two ratios is used. For example 1100,700 gives 1.1 and 1.0, so 1.0. 900,700 gives 0.9.
    // 2000,1400 gives 2.0, which clamps to 1.5, and 500,350 gives 0.5, which clamps to 0.85.
    const Case cases[] = {
        {1100, 700, 1.0f},   // only one direction grew
        {1100, 770, 1.1f},
        {900, 700, 0.9f},
        {2000, 1400, 1.5f},  // clamped to the bounds
        {500, 350, 0.85f},
        {1000, 700, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        GfxFixture f;
        f.gfx->SetScaleConstraints(0.85f, 1.5f);
        f.gfx->AddControl(new ResizeHandle({990, 690, 1010, 710}));
        f.gfx->OnMouseDown({Event(1000, 700)});
        ASSERT_TRUE(f.gfx->IsResizing());
        // The drag carries nonzero deltas, because a drag without movement would not be passed on.
        f.gfx->OnMouseDrag({Event(c.x, c.y, false, 0, 1, 1)});
        EXPECT_FLOAT_EQ(f.gfx->DrawScale(), c.scale);
        // Scaling leaves the logical size at 1100x760.
        EXPECT_EQ(f.gfx->Width(), 1100);
        EXPECT_EQ(f.gfx->Height(), 760);
    }
}

TEST(InputDispatch, SizeModeResizeDragTakesThePointerAsTheSize)
{
    GfxFixture f;
    // Resize mode 1 sets the size from the pointer instead of the scale.
    f.gfx->SetResizeMode(1);
    f.gfx->AddControl(new ResizeHandle({1080, 740, 1100, 760}));
    f.gfx->OnMouseDown({Event(1090, 750)});
    f.gfx->OnMouseDrag({Event(1234.9f, 800.2f, false, 0, 1, 1)});
    // The pointer position is truncated: 1234.9 gives 1234 and 800.2 gives 800, and the scale
    // stays 1.0.
    EXPECT_EQ(f.gfx->Width(), 1234);
    EXPECT_EQ(f.gfx->Height(), 800);
    EXPECT_EQ(f.gfx->DrawScale(), 1.0f);
}

TEST(InputDispatch, ReleaseOfAScaleDragRescalesAndMarksEveryControl)
{
    GfxFixture f;
    LoggingControl* c = f.Add("c", {0, 0, 10, 10});
    f.gfx->AddControl(new ResizeHandle({990, 690, 1010, 710}));
    f.gfx->OnMouseDown({Event(1000, 700)});
    f.gfx->OnMouseDrag({Event(1100, 770, false, 0, 1, 1)});
    c->ClearDirty();
    f.log.clear();
    // The scale drag ends on release, and OnRescale runs and marks the control dirty only then.
    f.gfx->OnMouseUp({Event(1100, 770)});
    EXPECT_FALSE(f.gfx->IsResizing());
    EXPECT_EQ(f.log, (Lines{"c OnRescale"}));
    EXPECT_TRUE(c->IsDirty());
}

TEST(InputDispatch, GesturesAroundPressesNeverDoubleOrDangle)
{
    GfxFixture f;
    auto* knob = new TestKnob({0, 0, 100, 100}, 0);
    f.gfx->AddControl(knob);
    LoggingControl* other = f.Add("other", {200, 0, 300, 100}, 1);
    MouseModifiers left;
    left.left = true;

    // A second press on a touch id that is still down begins nothing new.
    f.gfx->OnMouseDown({Event(50, 50)});
    // The second press is on mouse id 0, which is still down, so it begins no second gesture; the
    // upward drag of 10 sets the knob to 0.1 here.
    f.gfx->OnMouseDown({Event(50, 50)});
    f.gfx->OnMouseDrag({MouseEvent{50, 40, 0, -10, left}});
    f.gfx->OnMouseUp({Event(50, 40)});
    EXPECT_EQ(f.delegate.log, (Lines{"begin 0", "set 0 0.1", "end 0"}));

    // Two touches on two controls end separately.
    f.delegate.log.clear();
    // Touch 1 presses the knob on parameter 0 and touch 2 presses "other" on parameter 1, so two
    // gestures begin.
    f.gfx->OnMouseDown({Event(50, 50, false, 1), Event(250, 50, false, 2)});
    f.gfx->OnMouseUp({Event(250, 50, false, 2)});
    // Releasing the capture ends the knob's gesture, which is still held by touch 1.
    f.gfx->ReleaseMouseCapture();
    EXPECT_EQ(f.delegate.log, (Lines{"begin 0", "begin 1", "end 1", "end 0"}));
    EXPECT_FALSE(f.gfx->IsCaptured(other));

    // Controls deleted mid-press end their gestures.
    f.delegate.log.clear();
    f.gfx->OnMouseDown({Event(250, 50)});
    // Deleting the controls while the press is held ends the open gesture on parameter 1.
    f.gfx->DeleteAllControls();
    EXPECT_EQ(f.delegate.log, (Lines{"begin 1", "end 1"}));
}

}  // namespace
}  // namespace ikit::igfx::testing

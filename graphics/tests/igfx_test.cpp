/*
 * Tests the graphics object's bookkeeping through a fixture whose RecordingGfx logs platform
 * calls, whose RecordingDelegate logs host requests and whose LoggingControls log their hooks. The
 * areas are adding and tagging controls, resizes clamped by scale bounds and size limits, screen
 * scales being checked, shared cache user counts, the tooltip and mouse-over flags, and how
 * controls are torn down. Each test compares the logs with exact line lists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "graphics/resource_caches.h"
#include "graphics/tests/test_controls.h"

namespace ikit::igfx::testing {
namespace {

using Lines = std::vector<std::string>;

TEST(GraphicsObject, AddControlRunsItsHooksInOrderAndRefusesATakenTag)
{
    GfxFixture f;
    auto* first = new LoggingControl(&f.log, "first", {0, 0, 10, 10});
    // AddControl returns the control it took, after running OnInit, OnResize, OnRescale and
    // OnAttached in that order.
    ASSERT_EQ(f.gfx->AddControl(first, 7, "knobs"), first);
    EXPECT_EQ(f.log, (Lines{"first OnInit", "first OnResize", "first OnRescale", "first OnAttached"}));
    EXPECT_EQ(first->GetUI(), f.gfx.get());
    EXPECT_EQ(first->GetDelegate(), &f.delegate);
    EXPECT_STREQ(first->GetGroup(), "knobs");

    // The second control with the same tag is neither taken nor touched.
    f.log.clear();
    LoggingControl second(&f.log, "second", {0, 0, 10, 10});
    // The refused control lives on the stack, so the graphics object neither owns it nor deletes
    // it.
    EXPECT_EQ(f.gfx->AddControl(&second, 7), nullptr);
    EXPECT_TRUE(f.log.empty());
    EXPECT_EQ(second.GetUI(), nullptr);
    EXPECT_EQ(f.gfx->ControlWithTag(7), first);
    EXPECT_EQ(f.gfx->NControls(), 1);

    // Untagged controls never collide.
    f.Add("a", {0, 0, 1, 1});
    f.Add("b", {0, 0, 1, 1});
    EXPECT_EQ(f.gfx->NControls(), 3);
    // Controls added without a tag are not registered under -1.
    EXPECT_EQ(f.gfx->ControlWithTag(-1), nullptr);
}

TEST(GraphicsObject, UnchangedResizeMakesNoRequestAndCallsNoHook)
{
    GfxFixture f;
    f.Add("c", {0, 0, 10, 10});
    f.log.clear();
    // Clears the recorded platform calls, so only what the resizes below do would show up.
    f.gfx->Clear();
    f.gfx->ResizeEditor(1100, 760, 1.0f, true);
    // A scale outside the bounds that clamps to the current one changes nothing either.
    f.gfx->SetScaleConstraints(1.0f, 1.5f);
    // A scale of 0.5 clamps up to the minimum of 1.0, which is already in use.
    f.gfx->ResizeEditor(1100, 760, 0.5f, true);
    EXPECT_TRUE(f.delegate.log.empty());
    EXPECT_TRUE(f.gfx->calls.empty());
    EXPECT_TRUE(f.log.empty());
}

TEST(GraphicsObject, ResizeIsClampedToScaleBoundsAndSizeLimits)
{
    GfxFixture f;
    LoggingControl* c = f.Add("c", {0, 0, 10, 10});
    c->ClearDirty();
    f.log.clear();
    // The bounds are given in the wrong order and are sorted into minimum and maximum.
    f.gfx->SetScaleConstraints(1.5f, 0.85f);
    EXPECT_EQ(f.gfx->GetMinScale(), 0.85f);
    EXPECT_EQ(f.gfx->GetMaxScale(), 1.5f);

    // A scale of 10 clamps to 1.5, and the host is asked for 1100 × 1.5 = 1650 by 760 × 1.5 =
    // 1140.
    f.gfx->ResizeEditor(1100, 760, 10.0f, true);
    EXPECT_EQ(f.gfx->DrawScale(), 1.5f);
    EXPECT_EQ(f.delegate.log, (Lines{"resize 1650x1140 host"}));
    EXPECT_EQ(f.gfx->CallsStartingWith("PlatformResize"), (Lines{"PlatformResize(1)"}));
    EXPECT_EQ(f.log, (Lines{"c OnResize"}));
    EXPECT_TRUE(c->IsDirty());

    // The size limits cut the width of 5000 to 3300 (three times 1100) and raise the height of 100
    // to 253 (760 / 3 truncated), while the scale of 1.0 lies inside the bounds and is taken.
    f.gfx->ResizeEditor(5000, 100, 1.0f, false);
    EXPECT_EQ(f.gfx->Width(), 3300);
    EXPECT_EQ(f.gfx->Height(), 253);
    EXPECT_EQ(f.gfx->DrawScale(), 1.0f);

    // A scale that is no number keeps the one in use.
    f.gfx->ResizeEditor(1200, 800, std::numeric_limits<float>::quiet_NaN(), true);
    EXPECT_EQ(f.gfx->Width(), 1200);
    EXPECT_EQ(f.gfx->DrawScale(), 1.0f);
}

TEST(GraphicsObject, WindowSizeRequestsUseSinglePrecision)
{
    // Double arithmetic would give 1429 or 988 in the first row and 1169 in the second.
    struct Case {
        int width, height;
        float drawScale, windowScale;
        const char* request;
    };
    const Case cases[] = {
        {1100, 760, 1.3f, 1.0f, "resize 1430x987 host"},
        {900, 700, 1.0f, 1.3f, "resize 1170x909 host"},
        {1040, 760, 1.0f, 1.9f, "resize 1976x1444 host"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        GfxFixture f;
        // The host request multiplies the size by both scales in float, e.g. 900 × 1.3 = 1170.
        f.gfx->windowScale = c.windowScale;
        f.gfx->ResizeEditor(c.width, c.height, c.drawScale, true);
        EXPECT_EQ(f.delegate.log, (Lines{c.request}));
    }
}

TEST(GraphicsObject, UnusableScreenScalesAreIgnored)
{
    GfxFixture f;
    LoggingControl* c = f.Add("c", {0, 0, 10, 10});
    f.log.clear();
    // Zero, negative, too small, too large, NaN and infinite scales change nothing, request
    // nothing and call no hook.
    for (float bad : {0.0f, -1.5f, 0.1f, 1e7f, std::numeric_limits<float>::quiet_NaN(),
                      std::numeric_limits<float>::infinity()})
        f.gfx->ApplyScreenScale(bad);
    EXPECT_EQ(f.gfx->GetScreenScale(), 1.0f);
    EXPECT_TRUE(f.delegate.log.empty());
    EXPECT_TRUE(f.log.empty());

    c->ClearDirty();
    f.gfx->ApplyScreenScale(1.5f);
    EXPECT_EQ(f.gfx->TotalScale(), 1.5f);
    // A new screen scale asks the host for the same logical size of 1100x760, while the total
    // scale becomes the draw scale of 1.0 times the screen scale of 1.5.
    EXPECT_EQ(f.delegate.log, (Lines{"resize 1100x760 host"}));
    EXPECT_EQ(f.log, (Lines{"c OnRescale"}));
    EXPECT_TRUE(c->IsDirty());
}

TEST(GraphicsObject, EveryGraphicsObjectCountsAsACacheUser)
{
    const auto users = [] {
        // Both caches are locked while they are read, and each one has to count the same users.
        ScopedLock bitmaps(BitmapCache().lock);
        ScopedLock svgs(SvgCache().lock);
        EXPECT_EQ(BitmapCache().instanceCount, SvgCache().instanceCount);
        return BitmapCache().instanceCount;
    };
    // Expects that no graphics object from another test is still alive.
    ASSERT_EQ(users(), 0);
    RecordingDelegate delegate;
    auto first = std::make_unique<RecordingGfx>(&delegate);
    auto second = std::make_unique<RecordingGfx>(&delegate);
    EXPECT_EQ(users(), 2);
    first.reset();
    EXPECT_EQ(users(), 1);
    second.reset();
    EXPECT_EQ(users(), 0);
}

TEST(GraphicsObject, TooltipsTurnMouseOverOnAndLeaveIt)
{
    GfxFixture f;
    f.gfx->EnableTooltips(true);
    // Turning tooltips off again leaves mouse-over on.
    f.gfx->EnableTooltips(false);
    EXPECT_TRUE(f.gfx->MouseOverEnabled());
    EXPECT_FALSE(f.gfx->TooltipsEnabled());
}

TEST(GraphicsObject, ResourceLocationIsAnEmptyText)
{
    GfxFixture f;
    ASSERT_NE(f.gfx->GetResourceLocation(), nullptr);
    EXPECT_STREQ(f.gfx->GetResourceLocation(), "");
}

TEST(GraphicsObject, DeleteAllControlsDestroysLastFirstAndForgetsTags)
{
    GfxFixture f;
    f.Add("background", {0, 0, 100, 100});
    f.gfx->AddControl(new LoggingControl(&f.log, "tagged", {0, 0, 10, 10}), 3);
    f.log.clear();
    f.gfx->DeleteAllControls();
    // Controls are destroyed from the last one added back to the first.
    EXPECT_EQ(f.log, (Lines{"tagged destroyed", "background destroyed"}));
    EXPECT_EQ(f.gfx->NControls(), 0);
    EXPECT_EQ(f.gfx->ControlWithTag(3), nullptr);
}

#ifndef IKIT_STANDALONE
TEST(GraphicsObject, AControlAHostStillHoldsOutlivesTheEditorUnlinked)
{
    GfxFixture f;
    // Bound to parameter 0 like a control that a host menu can target.
    LoggingControl* c = f.Add("held", {0, 0, 10, 10}, 0);
    c->addRef();  // as a host menu holding it as its target
    f.gfx.reset();
    // Dropping the editor gave up only its own reference, so the host's reference keeps the
    // control alive.
    EXPECT_EQ(c->referenceCount(), 1u);
    EXPECT_EQ(c->GetUI(), nullptr);
    EXPECT_EQ(c->GetDelegate(), nullptr);
    // executeMenuItem goes through OnContextMenuSelection even with no editor behind the control.
    c->executeMenuItem(2);  // a late choice reaches only the control
    EXPECT_EQ(f.log.back(), "held OnContextMenuSelection 2");
    c->release();
    EXPECT_EQ(f.log.back(), "held destroyed");
}
#endif

}  // namespace
}  // namespace ikit::igfx::testing

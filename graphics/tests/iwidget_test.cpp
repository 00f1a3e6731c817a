/*
 * Checks IWidget behaviour through a GfxFixture. It covers how user edits reach peers bound to the
 * same parameter and reach the delegate as begin, set and end lines, clamping and value slots, and
 * the rejection of non-finite input. It also covers knob drag and wheel arithmetic, animation
 * finishing, greying out and, outside standalone builds, the VST3 interfaces. Most tests add
 * controls to the fixture's graphics object and drive them through its mouse entry points or the
 * control's own methods. They then compare control values with the fixture delegate's log of text
 * lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "graphics/tests/test_controls.h"

namespace ikit::igfx::testing {
namespace {

using Lines = std::vector<std::string>;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Builds a press at (x, y) with no motion; exactly one of left and right is set, left unless right
// is asked for.
MouseEvent Press(float x, float y, bool right = false)
{
    MouseEvent e{x, y, 0.0f, 0.0f, {}};
    e.modifiers.left = !right;
    e.modifiers.right = right;
    return e;
}

TEST(ControlBase, PeersOfTheParameterFollowBeforeTheActionRuns)
{
    GfxFixture f;
    LoggingControl* peer = nullptr;
    double peerValueInAction = -1.0;
    // The action runs inside ApplyUserValue, so reading the peer there shows whether parameter 0's
    // other controls were updated first; peer is assigned below, before any edit.
    auto* source = new LoggingControl(&f.log, "source", {0, 0, 10, 10}, 0,
                                      [&](IWidget*) { peerValueInAction = peer->GetValue(); });
    f.gfx->AddControl(source);
    peer = f.Add("peer", {20, 0, 30, 10}, 0);
    // Bound to parameter 1, so it must stay at 0 while parameter 0 changes.
    LoggingControl* other = f.Add("other", {40, 0, 50, 10}, 1);

    source->ApplyUserValue(0.7, 0);
    EXPECT_DOUBLE_EQ(peerValueInAction, 0.7);
    EXPECT_DOUBLE_EQ(other->GetValue(), 0.0);
    // No press is open, so the edit carries its own gesture.
    EXPECT_EQ(f.delegate.log, (Lines{"begin 0", "set 0 0.7", "end 0"}));

    // The same value again sends nothing and runs no action.
    f.delegate.log.clear();
    peerValueInAction = -1.0;
    source->ApplyUserValue(0.7, 0);
    EXPECT_TRUE(f.delegate.log.empty());
    EXPECT_EQ(peerValueInAction, -1.0);
}

TEST(ControlBase, EchoToAHeldControlIsIgnored)
{
    GfxFixture f;
    LoggingControl* held = f.Add("held", {0, 0, 10, 10}, 0);
    // The press at (5, 5) lands on held and keeps it held until the release below.
    f.gfx->OnMouseDown({Press(5, 5)});
    held->ClearDirty();
    // While held, a value coming back from the delegate for its parameter neither changes the
    // control nor marks it for redraw.
    f.gfx->DeliverParamValueToControls(0, 0.9);
    EXPECT_DOUBLE_EQ(held->GetValue(), 0.0);
    EXPECT_FALSE(held->IsDirty());

    f.gfx->OnMouseUp({Press(5, 5)});
    f.gfx->DeliverParamValueToControls(0, 0.9);
    EXPECT_DOUBLE_EQ(held->GetValue(), 0.9);
    EXPECT_TRUE(held->IsDirty());
}

TEST(ControlBase, OneSlotTakesAnyIndexAsItsOwnAndTwoSlotsResetTogether)
{
    GfxFixture f;
    LoggingControl* one = f.Add("one", {0, 0, 10, 10}, 0);
    one->StoreValue(1.5, 0);
    // Index 5 is past the one slot but is taken as slot 0, so the clamped 1.0 goes out as a full
    // begin, set, end gesture.
    one->MarkDirty(true, 5);
    EXPECT_DOUBLE_EQ(one->GetValue(), 1.0);  // clamped in its only slot
    EXPECT_EQ(f.delegate.log, (Lines{"begin 0", "set 0 1", "end 0"}));

    // Two slots, bound to parameters 0 and 3.
    auto* two = new LoggingControl(&f.log, "two", {20, 0, 30, 10}, {0, 3});
    f.gfx->AddControl(two);
    two->StoreValue(0.9, 0);
    two->StoreValue(0.9, 1);
    // The point (25, 5) picks no single slot, and resetting with -1 puts every slot back to its
    // parameter's default, 0.5 for parameter 0 and 0.4 for parameter 3 in this fixture.
    EXPECT_EQ(two->ValueIndexAt(25, 5), -1);
    two->ResetToDefault(two->ValueIndexAt(25, 5));
    EXPECT_DOUBLE_EQ(two->GetValue(0), 0.5);
    EXPECT_DOUBLE_EQ(two->GetValue(1), 0.4);
    EXPECT_THROW(two->BindParam(1, 2), std::out_of_range);
}

TEST(ControlBase, NonFiniteInputLeavesTheValueAndTheDelegateAlone)
{
    struct Case {
        const char* name;
        std::function<void(GfxFixture&, TestKnob&)> input;
    };
    // Each case gets a fresh fixture and a knob at 0.4, and the input must leave the value at 0.4,
    // the drag accumulator at 0 and the delegate log empty. Zero-height bounds are paired with
    // direction 0 (vertical, as the drag test shows) and zero-width bounds with direction 1, so
    // the axis the value is read along has no length.
    const Case cases[] = {
        {"stored NaN", [](GfxFixture&, TestKnob& k) { k.StoreValue(kNaN, 0); }},
        {"user infinity", [](GfxFixture&, TestKnob& k) { k.ApplyUserValue(kInf, 0); }},
        {"user NaN", [](GfxFixture&, TestKnob& k) { k.ApplyUserValue(kNaN, 0); }},
        {"delegate NaN", [](GfxFixture& f, TestKnob&) { f.gfx->DeliverParamValueToControls(0, kNaN); }},
        {"delegate -infinity", [](GfxFixture& f, TestKnob&) { f.gfx->DeliverParamValueToControls(0, -kInf); }},
        {"pointer in zero-height bounds",
         [](GfxFixture&, TestKnob& k) { k.ValueFromPointer(5, 5, 0, {0, 10, 10, 10}, 0); }},
        {"pointer in zero-width bounds",
         [](GfxFixture&, TestKnob& k) { k.ValueFromPointer(5, 5, 1, {10, 0, 10, 10}, 0); }},
        {"pointer at NaN", [](GfxFixture&, TestKnob& k) { k.ValueFromPointer(NAN, NAN, 0, {0, 0, 10, 10}, 0); }},
        {"knob drag with zero-size rect",
         [](GfxFixture&, TestKnob& k) {
             k.SetRect({50, 50, 50, 50});
             k.OnMouseDrag(5, 5, 0, -10, {});
         }},
        {"knob drag with gearing 0",
         [](GfxFixture&, TestKnob& k) {
             k.SetGearing(0.0);
             k.OnMouseDrag(5, 5, 0, -10, {});
         }},
        {"knob drag with negative gearing",
         [](GfxFixture&, TestKnob& k) {
             k.SetGearing(-1.0);
             k.OnMouseDrag(5, 5, 0, -10, {});
         }},
        {"knob drag by NaN", [](GfxFixture&, TestKnob& k) { k.OnMouseDrag(5, 5, 0, NAN, {}); }},
        {"wheel by infinity", [](GfxFixture&, TestKnob& k) { k.OnMouseWheel(5, 5, {}, INFINITY); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GfxFixture f;
        auto* knob = new TestKnob({0, 0, 100, 100}, 0);
        f.gfx->AddControl(knob);
        knob->StoreValue(0.4, 0);
        c.input(f, *knob);
        EXPECT_DOUBLE_EQ(knob->GetValue(), 0.4);
        EXPECT_DOUBLE_EQ(knob->DragValue(), 0.0);
        EXPECT_TRUE(f.delegate.log.empty());
    }
}

TEST(ControlBase, KnobDragsAndWheelStepsThroughTheGraphicsObject)
{
    struct Case {
        const char* name;
        int param;
        int direction;
        bool shift;
        std::vector<float> drags;  // along the knob's direction; empty: wheel
        float wheel;
        double expected;
    };
    // The knob is 100 units across, so a drag of d moves a continuous value by d/100, with up and
    // right raising it: 0.4 + 10/100 = 0.5 and 0.4 - 25/100 = 0.15. Shift makes it ten times finer
    // (0.41), and a wheel of 0.5 adds 0.005, or 0.0005 with shift. Parameter 3 moves in steps of
    // 0.2 and drags accumulate, so -5 stays put but -5 then -6 makes 11 units and crosses one
    // step. Any wheel amount moves it exactly one step.
    const Case cases[] = {
        {"up 10 units of 100", 0, 0, false, {-10.0f}, 0, 0.5},
        {"up 10 with shift", 0, 0, true, {-10.0f}, 0, 0.41},
        {"down 25", 0, 0, false, {25.0f}, 0, 0.15},
        {"right 25 horizontally", 0, 1, false, {25.0f}, 0, 0.65},
        {"past the top stops at 1", 0, 0, false, {-50.0f, -50.0f}, 0, 1.0},
        {"stepped: half a step stays", 3, 0, false, {-5.0f}, 0, 0.4},
        {"stepped: two small drags cross a step", 3, 0, false, {-5.0f, -6.0f}, 0, 0.6},
        {"wheel 0.5 on a continuous parameter", 0, 0, false, {}, 0.5f, 0.405},
        {"wheel 0.5 with shift", 0, 0, true, {}, 0.5f, 0.4005},
        {"wheel 0.5 on a stepped parameter moves one step", 3, 0, false, {}, 0.5f, 0.6},
        {"wheel -3 on a stepped parameter moves one step", 3, 0, false, {}, -3.0f, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GfxFixture f;
        auto* knob = new TestKnob({0, 0, 100, 100}, c.param);
        knob->SetDirection(c.direction);
        f.gfx->AddControl(knob);
        knob->StoreValue(0.4, 0);
        MouseModifiers mod;
        mod.shift = c.shift;
        if (c.drags.empty()) {
            EXPECT_TRUE(f.gfx->OnMouseWheel(50, 50, mod, c.wheel));
        } else {
            f.gfx->OnMouseDown({Press(50, 50)});
            mod.left = true;
            for (float d : c.drags)
                f.gfx->OnMouseDrag({MouseEvent{50, 50, c.direction ? d : 0.0f, c.direction ? 0.0f : d, mod}});
            f.gfx->OnMouseUp({Press(50, 50)});
        }
        EXPECT_NEAR(knob->GetValue(), c.expected, 1e-9);
        // Whether dragged or wheeled, the edit reaches the delegate bracketed by begin and end for
        // the knob's parameter.
        EXPECT_EQ(f.delegate.log.front(), "begin " + std::to_string(c.param));
        EXPECT_EQ(f.delegate.log.back(), "end " + std::to_string(c.param));
    }
}

TEST(ControlBase, AnAnimationThatWasNeverBegunIsFinished)
{
    GfxFixture f;
    LoggingControl* c = f.Add("c", {0, 0, 10, 10});
    // Before SetAnimation there is nothing to measure, and progress reads 0.
    EXPECT_EQ(c->AnimationProgress(), 0.0);  // no animation at all
    int ended = 0;
    c->SetAnimationEndFunction([&](IWidget*) { ++ended; });
    // This animation finishes itself once progress reaches 1. One never begun already counts as
    // there, so the first Animate call finishes it and the end function fires once.
    c->SetAnimation([](IWidget* w) {
        if (w->AnimationProgress() >= 1.0)
            w->FinishAnimation();
    });
    // Setting an animation alone asks for a redraw.
    EXPECT_TRUE(c->NeedsRedraw());
    c->Animate();
    EXPECT_EQ(ended, 1);
    c->ClearDirty();
    // After finishing and clearing the dirty flag nothing asks for a redraw, so the finished
    // animation no longer counts.
    EXPECT_FALSE(c->NeedsRedraw());
}

TEST(ControlBase, GreyedOutDrawsFaintAndTakesNoPress)
{
    GfxFixture f;
    LoggingControl* c = f.Add("c", {0, 0, 10, 10});
    c->SetGreyedOut(true);
    // Greyed out, the control draws at a quarter weight and the hit test at (5, 5) passes over it.
    EXPECT_EQ(c->GetBlend().weight, 0.25f);
    EXPECT_EQ(f.gfx->FindControlAt(5, 5, false, false), nullptr);
    c->SetGreyedOut(false);
    EXPECT_EQ(c->GetBlend().weight, 1.0f);
}

#ifndef IKIT_STANDALONE
TEST(ControlBase, IsItsOwnContextMenuTarget)
{
    std::vector<std::string> log;
    auto* control = new LoggingControl(&log, "c", {0, 0, 10, 10});
    void* target = nullptr;
    // The query hands back the control itself as the menu target and takes a reference, raising
    // the count from 1 to 2.
    ASSERT_EQ(control->queryInterface(vst3::IContextMenuTarget::iid, &target), vst3::kResultOk);
    EXPECT_EQ(target, static_cast<vst3::IContextMenuTarget*>(control));
    EXPECT_EQ(control->referenceCount(), 2u);
    // Executing item 4 reaches OnContextMenuSelection with tag 4, which the control logs.
    EXPECT_EQ(static_cast<vst3::IContextMenuTarget*>(target)->executeMenuItem(4), vst3::kResultOk);
    EXPECT_EQ(log.back(), "c OnContextMenuSelection 4");

    void* unknown = nullptr;
    EXPECT_EQ(control->queryInterface(vst3::FUnknown::iid, &unknown), vst3::kResultOk);
    // isTypeOf matches only the class's own name unless base classes are included, and then
    // FObject matches too.
    EXPECT_TRUE(control->isTypeOf("IWidget", false));
    EXPECT_FALSE(control->isTypeOf("FObject", false));
    EXPECT_TRUE(control->isTypeOf("FObject", true));
    EXPECT_STREQ(control->className(), "IWidget");
    // Three references are held, one from new and one from each successful query, so the third
    // release destroys the control and logs it.
    control->release();
    control->release();
    control->release();
    EXPECT_EQ(log.back(), "c destroyed");
}
#endif

}  // namespace
}  // namespace ikit::igfx::testing

/*
 * Checks the plain value types of the graphics layer: rect geometry, alignment to device pixels,
 * moving one rect inside another, matrix rotation, linear gradient patterns and the default text
 * style. The checks form a table of named lambdas that a single test runs in order. Each lambda
 * builds its own values, so the cases share no state. Each runs under SCOPED_TRACE with its name,
 * so a failure shows which case it came from.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "graphics/fill_pattern.h"
#include "graphics/irect.h"
#include "graphics/itext_style.h"
#include "graphics/transform_matrix.h"

namespace ikit::igfx {
namespace {

// Compares each edge within 1e-5 to absorb float rounding from the scaling in PixelAligned.
void ExpectRectNear(const IRect& r, float l, float t, float rr, float b)
{
    EXPECT_NEAR(r.left, l, 1e-5f);
    EXPECT_NEAR(r.top, t, 1e-5f);
    EXPECT_NEAR(r.right, rr, 1e-5f);
    EXPECT_NEAR(r.bottom, b, 1e-5f);
}

// Pattern-space y of a drawing point: where a linear gradient puts it.
double PatternY(const FillPattern& p, double x, double y)
{
    // TransformPoint rewrites x and y in place. The gradient's transform sends its start point to
    // y 0 and its end point to y 1.
    p.transform.TransformPoint(x, y);
    return y;
}

struct ValueCase {
    const char* name;
    std::function<void()> check;
};

const ValueCase kValueCases[] = {
    {"touching rects intersect one way only",
     [] {
         const IRect a(0, 0, 10, 10), right(10, 0, 20, 10), below(0, 10, 10, 20);
         // a's right edge at 10 meets right's left edge. The result differs with the receiver: a
         // counts as intersecting right, but right does not count as intersecting a. The same
         // holds for the bottom edge.
         EXPECT_TRUE(a.Intersects(right));
         EXPECT_FALSE(right.Intersects(a));
         EXPECT_TRUE(a.Intersects(below));
         EXPECT_FALSE(below.Intersects(a));
     }},
    {"only the all-zero rect is empty",
     [] {
         // Only a default-built, all-zero rect is empty. A zero-size rect at (5, 5) is not empty.
         const IRect empty, point(5, 5, 5, 5), some(0, 0, 10, 10);
         EXPECT_TRUE(empty.IsEmpty());
         EXPECT_FALSE(point.IsEmpty());
         EXPECT_FALSE(empty.ContainsPoint(0, 0));
         EXPECT_FALSE(empty.Intersects(some));
         EXPECT_FALSE(some.Intersects(empty));
         EXPECT_TRUE(some.Intersection(empty).IsEmpty());
         EXPECT_EQ(some.Union(empty), some);
         EXPECT_EQ(empty.Union(point), point);
         // A zero-size rect away from the origin still takes part in a union.
         EXPECT_EQ(some.Union(point), some);
         // The point at (5, 5) pulls the union's left and top out from 20 to 5, giving (5, 5, 30,
         // 30).
         EXPECT_EQ(IRect(20, 20, 30, 30).Union(point), IRect(5, 5, 30, 30));
     }},
    {"left and top edges inside, right and bottom outside",
     [] {
         const IRect r(0, 0, 10, 10);
         EXPECT_TRUE(r.ContainsPoint(0, 0));
         EXPECT_TRUE(r.ContainsPoint(9.99f, 9.99f));
         EXPECT_FALSE(r.ContainsPoint(10, 5));
         EXPECT_FALSE(r.ContainsPoint(5, 10));
     }},
    {"pixel alignment at 2.0 snaps outwards to half units",
     [] { ExpectRectNear(IRect(0.3f, 0.3f, 10.2f, 10.2f).PixelAligned(2.0f), 0, 0, 10.5f, 10.5f); }},
    {"pixel alignment at 1.25 snaps to 0.8-unit device pixels",
     [] {
         // Device pixels are 0.8 units at scale 1.25. Left 1 becomes 1.25 device pixels, rounded
         // down to 1, so 0.8. Right 3 becomes 3.75, rounded up to 4, so 3.2. In the second rect,
         // 10.2 becomes 12.75, rounded up to 13, so 10.4.
         ExpectRectNear(IRect(1, 2, 3, 4).PixelAligned(1.25f), 0.8f, 1.6f, 3.2f, 4.0f);
         ExpectRectNear(IRect(0.3f, 0.3f, 10.2f, 10.2f).PixelAligned(1.25f), 0, 0, 10.4f, 10.4f);
     }},
    {"pixel alignment at 1.0 keeps whole-number rects",
     [] { EXPECT_EQ(IRect(3, 4, 50, 60).PixelAligned(1.0f), IRect(3, 4, 50, 60)); }},
    {"shift inside moves a rect that sticks out left",
     [] {
         IRect r(-5, 0, 5, 10);
         r.ShiftInside({0, 0, 100, 100});
         EXPECT_EQ(r, IRect(0, 0, 10, 10));
     }},
    {"shift inside moves a rect that sticks out right, one unit in",
     [] {
         IRect r(95, 0, 105, 10);
         r.ShiftInside({0, 0, 100, 100});
         // The rect keeps its width of 10 and moves until its right edge is 99, one unit inside
         // the outer right edge of 100.
         EXPECT_EQ(r, IRect(89, 0, 99, 10));
     }},
    {"shift inside moves up and left without cutting",
     [] {
         IRect r(-20, 95, -10, 120);
         r.ShiftInside({0, 0, 100, 100});
         // The rect keeps its height of 25 and ends at 99, so its top is 74; x is moved to start
         // at 0.
         EXPECT_EQ(r, IRect(0, 74, 10, 99));
     }},
    {"shift inside cuts only a rect wider than the outer one",
     [] {
         IRect r(-10, 10, 150, 20);
         r.ShiftInside({0, 0, 100, 100});
         // The rect is 160 wide, more than the outer 100, so its left edge is clamped to 0 and its
         // right edge cut to 99.
         EXPECT_EQ(r, IRect(0, 10, 99, 20));
     }},
    {"rotate 90 turns x towards y (clockwise on screen)",
     [] {
         TransformMatrix m;
         // The angle is in degrees, and (1, 0) rotates to (0, 1).
         m.Rotate(90.0f);
         double x = 1.0, y = 0.0;
         m.TransformPoint(x, y);
         EXPECT_NEAR(x, 0.0, 1e-6);
         EXPECT_NEAR(y, 1.0, 1e-6);
     }},
    {"vertical gradient: start at 0, middle at 0.5, end at 1",
     [] {
         const FillPattern p = FillPattern::MakeLinearGradient(0, 0, 0, 10, {});
         EXPECT_NEAR(PatternY(p, 0, 0), 0.0, 1e-6);
         EXPECT_NEAR(PatternY(p, 0, 5), 0.5, 1e-6);
         EXPECT_NEAR(PatternY(p, 0, 10), 1.0, 1e-6);
         // Moving across the gradient direction (x 0 to 7) does not change the pattern y.
         EXPECT_NEAR(PatternY(p, 7, 5), 0.5, 1e-6);  // across the gradient nothing changes
     }},
    {"reversed gradient runs upwards",
     [] {
         // Swapping the end points makes the pattern y grow upwards, from 0 at y 40 to 1 at y 20.
         const FillPattern p = FillPattern::MakeLinearGradient(3, 40, 3, 20, {});
         EXPECT_NEAR(PatternY(p, 3, 40), 0.0, 1e-6);
         EXPECT_NEAR(PatternY(p, 3, 20), 1.0, 1e-6);
     }},
    {"diagonal gradient reaches 1 at its end point",
     [] {
         const FillPattern p = FillPattern::MakeLinearGradient(10, 20, 40, 60, {});
         EXPECT_NEAR(PatternY(p, 10, 20), 0.0, 1e-6);
         EXPECT_NEAR(PatternY(p, 40, 60), 1.0, 1e-6);
         // The midpoint (25, 40) of a 30 by 40 run maps to 0.5.
         EXPECT_NEAR(PatternY(p, 25, 40), 0.5, 1e-6);
     }},
    {"gradient with equal points is finite and paints its last stop",
     [] {
         const IColour red(255, 255, 0, 0), blue(255, 0, 0, 255);
         // With a zero-length run, every stop takes the last stop's colour, and the matrix stays
         // finite and invertible.
         const FillPattern p = FillPattern::MakeLinearGradient(5, 5, 5, 5, {{red, 0.0f}, {blue, 1.0f}});
         const TransformMatrix& m = p.transform;
         for (double v : {m.xx, m.yx, m.xy, m.yy, m.tx, m.ty})
             EXPECT_TRUE(std::isfinite(v));
         // Invertible, so a backend can derive its end points.
         EXPECT_NE(m.xx * m.yy - m.xy * m.yx, 0.0);
         ASSERT_EQ(p.stopCount, 2);
         EXPECT_EQ(p.stops[0].colour, blue);
         EXPECT_EQ(p.stops[1].colour, blue);
     }},
    {"a 17th stop is dropped; offsets are kept as given",
     [] {
         FillPattern p(kPatternLinear);
         for (int i = 0; i < 17; ++i)
             p.AddStop({255, i, 0, 0}, 1.5f - i * 0.1f);
         EXPECT_EQ(p.stopCount, 16);
         // Only 16 stops are kept. The 16th stop added (R 15) is the last one kept, and the 17th
         // is dropped.
         EXPECT_EQ(p.stops[15].colour.R, 15);
         EXPECT_FLOAT_EQ(p.stops[0].offset, 1.5f);
     }},
    {"default text style",
     [] {
         const ITextStyle s;
         EXPECT_EQ(std::string(s.fontName), "Roboto-Regular");
         EXPECT_EQ(s.size, 14.0f);
         EXPECT_EQ(s.entryBackgroundColour, IColour(255, 255, 255, 255));
         EXPECT_EQ(s.horizontalAlign, kAlignCentre);
         EXPECT_EQ(s.verticalAlign, kVAlignMiddle);
     }},
};

TEST(ValueTypes, Cases)
{
    // Runs the cases in table order.
    for (const ValueCase& c : kValueCases) {
        SCOPED_TRACE(c.name);
        c.check();
    }
}

}  // namespace
}  // namespace ikit::igfx

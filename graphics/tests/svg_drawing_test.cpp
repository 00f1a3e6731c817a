/*
 * Tests that the SVG drawing code turns nanosvg shapes into calls on a recording graphics object.
 * Images are parsed from fixture text by ParsedSvg and drawn through DrawSvgShapes, DrawSvg or
 * DrawRotatedSvg on a DrawingFixture. The checks compare the recorded call strings, the last
 * stroke options, fill pattern and blend the recorder kept. SvgPaintToPattern is tested on its own
 * with paints built by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <nanosvg.h>

#include "graphics/resource_handles.h"
#include "graphics/svg_paint.h"
#include "graphics/tests/drawing_recorder.h"

namespace ikit::igfx::testing {
namespace {

using Lines = std::vector<std::string>;

// An image parsed from a fixture text the way the resource loader parses it.
class ParsedSvg {
public:
    // image_ is null when parsing fails. The handle then carries a null image.
    explicit ParsedSvg(const char* text)
    {
        std::string copy = text;  // the parser writes into its input
        image_ = nsvgParse(copy.data(), "px", 72.0f);
    }
    ~ParsedSvg() { nsvgDelete(image_); }
    // Copying is deleted so each parsed image is handed to nsvgDelete exactly once.
    ParsedSvg(const ParsedSvg&) = delete;
    ParsedSvg& operator=(const ParsedSvg&) = delete;

    // The handle only points at the image, so it must not be used after this ParsedSvg is
    // destroyed.
    SvgHandle Handle() const { return SvgHandle{image_}; }

private:
    NSVGimage* image_ = nullptr;
};

// Keeps every call not starting with prefix. A call shorter than the prefix compares as different
// and is kept.
Lines Without(const Lines& calls, const std::string& prefix)
{
    Lines kept;
    for (const std::string& call : calls)
        if (call.compare(0, prefix.size(), prefix) != 0)
            kept.push_back(call);
    return kept;
}

// The outer square gets winding 0 and the inner one winding 1, which makes the inner square a
// hole. The path is filled once with rule 2, both outlines are closed, and with no stroke
// attribute nothing is stroked.
TEST(SvgDrawing, InnerOutlineOfOnePathIsAHole)
{
    // Two squares in one path element; the inner one's start is off the diagonal
    // so its ray crosses the outer square's side, not a corner.
    ParsedSvg svg(R"(<svg width="100" height="100">
        <path d="M10 10 H90 V90 H10 Z M30 40 H70 V60 H30 Z" fill="#ff0000"/></svg>)");
    DrawingFixture f;
    f.gfx.DrawSvgShapes(svg.Handle(), nullptr, nullptr, nullptr);
    // Each outline's winding follows it, in whatever order the parser keeps them.
    std::vector<std::pair<std::string, std::string>> windings;
    // Pairs each MoveTo with the last PathSetWinding recorded after it, before the next MoveTo.
    // Sorting the pairs then makes the check independent of outline order.
    for (const std::string& call : f.gfx.calls) {
        if (call.rfind("MoveTo", 0) == 0)
            windings.emplace_back(call, "");
        else if (call.rfind("PathSetWinding", 0) == 0 && !windings.empty())
            windings.back().second = call;
    }
    std::sort(windings.begin(), windings.end());
    EXPECT_EQ(windings, (std::vector<std::pair<std::string, std::string>>{{"MoveTo(10,10)", "PathSetWinding(0)"},
                                                                          {"MoveTo(30,40)", "PathSetWinding(1)"}}));
    EXPECT_EQ(f.gfx.CallsStartingWith("PathFill"), (Lines{"PathFill(255,255,0,0) rule 2"}));
    EXPECT_EQ(f.gfx.CallsStartingWith("PathClose()").size(), 2u);
    EXPECT_TRUE(f.gfx.CallsStartingWith("PathStroke").empty());
}

// The fill keeps the path ("preserve") so the stroke can reuse it. Opacity 0.5 gives alpha 128 on
// both paints, and the stroke carries width 3 and the cap, join, miter, dash and offset values as
// written. The blend passed in reaches the recorder.
TEST(SvgDrawing, FillAndStrokeShareThePathAndTheStrokeKeepsItsStyle)
{
    ParsedSvg svg(R"(<svg width="10" height="10"><rect x="1" y="1" width="8" height="8" fill="#00ff00"
        stroke="#0000ff" stroke-width="3" stroke-linecap="round" stroke-linejoin="bevel" stroke-miterlimit="7"
        stroke-dasharray="2 1" stroke-dashoffset="0.5" opacity="0.5"/></svg>)");
    DrawingFixture f;
    const BlendSpec blend{kBlendAdd, 0.25f};
    f.gfx.DrawSvgShapes(svg.Handle(), &blend, nullptr, nullptr);
    const Lines calls = f.gfx.calls;
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "PathFill(128,0,255,0) rule 2 preserve");
    EXPECT_EQ(calls.back(), "PathStroke(3,128,0,0,255)");
    const StrokeOptions& o = f.gfx.lastStrokeOptions;
    EXPECT_EQ(o.cap, kCapRound);
    EXPECT_EQ(o.join, kJoinBevel);
    EXPECT_FALSE(o.preserve);
    EXPECT_EQ(o.miterLimit, 7.0f);
    ASSERT_EQ(o.dashCount, 2);
    EXPECT_EQ(o.dash[0], 2.0f);
    EXPECT_EQ(o.dash[1], 1.0f);
    EXPECT_EQ(o.dashOffset, 0.5f);
    EXPECT_TRUE(f.gfx.lastHadBlend);
    EXPECT_EQ(f.gfx.lastBlend.mode, kBlendAdd);
}

// Both colours replace the shape's own paints. The stroke uses the default width 1, since the rect
// gives none.
TEST(SvgDrawing, ColourArgumentsReplaceTheShapesPaints)
{
    ParsedSvg svg(R"(<svg width="10" height="10"><rect width="8" height="8" fill="#00ff00" stroke="#0000ff"/></svg>)");
    DrawingFixture f;
    const IColour stroke(255, 1, 2, 3), fill(200, 4, 5, 6);
    f.gfx.DrawSvgShapes(svg.Handle(), nullptr, &stroke, &fill);
    EXPECT_EQ(f.gfx.CallsStartingWith("PathFill"), (Lines{"PathFill(200,4,5,6) rule 2 preserve"}));
    EXPECT_EQ(f.gfx.CallsStartingWith("PathStroke"), (Lines{"PathStroke(1,255,1,2,3)"}));
}

// A shape with display none produces no calls at all, not even a path clear.
TEST(SvgDrawing, InvisibleShapeLogsNothing)
{
    ParsedSvg svg(R"(<svg width="10" height="10"><rect width="8" height="8" fill="#00ff00" display="none"/></svg>)");
    DrawingFixture f;
    f.gfx.DrawSvgShapes(svg.Handle(), nullptr, nullptr, nullptr);
    EXPECT_TRUE(f.gfx.calls.empty());
}

// Seventeen stops are written but only the first sixteen are kept, along with the reflect spread.
// The blue byte of stop i is i. The 0.5 stop opacity is dropped, so every kept stop is opaque at
// offset i/16.
TEST(SvgDrawing, GradientKeepsSixteenStopsAndItsSpread)
{
    std::string text = R"(<svg width="10" height="10"><defs><linearGradient id="g" x1="0" y1="0" x2="10" y2="0"
        gradientUnits="userSpaceOnUse" spreadMethod="reflect">)";
    // The seventeenth stop, blue ff at offset 1, is the one the drawing code drops.
    for (int i = 0; i < 17; ++i)
        text += "<stop offset=\"" + std::to_string(i / 16.0) + "\" stop-color=\"#0000" +
                (i < 16 ? "0" + std::string(1, "0123456789abcdef"[i]) : std::string("ff")) +
                "\" stop-opacity=\"0.5\"/>";
    text += R"svg(</linearGradient></defs><rect width="10" height="10" fill="url(#g)"/></svg>)svg";
    ParsedSvg svg(text.c_str());
    DrawingFixture f;
    f.gfx.DrawSvgShapes(svg.Handle(), nullptr, nullptr, nullptr);
    const FillPattern& p = f.gfx.lastPattern;
    EXPECT_EQ(p.kind, kPatternLinear);
    EXPECT_EQ(p.extend, kExtendReflect);
    ASSERT_EQ(p.stopCount, 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(p.stops[i].colour, IColour(255, 0, 0, i)) << i;  // opaque: the stops' alpha is not used
        EXPECT_FLOAT_EQ(p.stops[i].offset, i / 16.0f) << i;
    }
}

// Opacity becomes the pattern alpha, clamped: 0.5 gives 128 and 7 gives 255. A paint of type none
// becomes solid black with alpha 0.2 times 255, which is 51. A gradient paint with no gradient
// attached becomes opaque black.
TEST(SvgDrawing, PaintsBecomePatterns)
{
    NSVGpaint flat{};
    flat.type = NSVG_PAINT_COLOR;
    flat.color = 0x80FF0000u;  // blue 255, alpha 128: the alpha byte is not used
    EXPECT_EQ(SvgPaintToPattern(flat, 1.0f).stops[0].colour, IColour(255, 0, 0, 255));
    EXPECT_EQ(SvgPaintToPattern(flat, 0.5f).stops[0].colour, IColour(128, 0, 0, 255));
    EXPECT_EQ(SvgPaintToPattern(flat, 7.0f).stops[0].colour, IColour(255, 0, 0, 255));

    NSVGpaint none{};
    none.type = NSVG_PAINT_NONE;
    const FillPattern black = SvgPaintToPattern(none, 0.2f);
    EXPECT_EQ(black.kind, kPatternSolid);
    EXPECT_EQ(black.stops[0].colour, IColour(51, 0, 0, 0));

    NSVGpaint lost{};  // a gradient paint without its gradient
    lost.type = NSVG_PAINT_RADIAL_GRADIENT;
    EXPECT_EQ(SvgPaintToPattern(lost, 1.0f).stops[0].colour, IColour(255, 0, 0, 0));
}

// A 10 by 10 image in 100 by 50 bounds scales by the smaller ratio, min(10, 5) = 5. It is placed
// at the bounds' top-left corner (20, 30), and the identity matrix is restored afterwards.
TEST(SvgDrawing, SquareImageInWideBoundsScalesByTheHeightAtTheTopLeft)
{
    ParsedSvg svg(R"(<svg width="10" height="10"><rect width="10" height="10" fill="#000000"/></svg>)");
    DrawingFixture f;
    f.gfx.DrawSvg(svg.Handle(), IRect(20, 30, 120, 80));
    const Lines transforms = f.gfx.CallsStartingWith("SetTransformMatrix");
    EXPECT_EQ(transforms, (Lines{"SetTransformMatrix(1,0,0,1,20,30)", "SetTransformMatrix(5,0,0,5,20,30)",
                                 "SetTransformMatrix(1,0,0,1,0,0)"}));
    // The shapes are drawn between the scaling and the restore.
    ASSERT_GE(f.gfx.calls.size(), 4u);
    EXPECT_EQ(f.gfx.calls[1], transforms[1]);
    EXPECT_EQ(f.gfx.calls.back(), transforms[2]);
    EXPECT_EQ(Without(f.gfx.calls, "SetTransformMatrix").front(), "PathClear()");
}

// Drawn 20 by 20 around point (50, 60). With a last argument of 0 the second matrix repeats the
// first. Shifting by half the size, -10 in each direction, gives the origin (40, 50), and the
// scale is 20/10 = 2. The matrix then returns to the point, then to identity.
TEST(SvgDrawing, RotatedImageIsCentredOnItsPoint)
{
    ParsedSvg svg(R"(<svg width="10" height="10"><rect width="10" height="10" fill="#000000"/></svg>)");
    DrawingFixture f;
    f.gfx.DrawRotatedSvg(svg.Handle(), 50, 60, 20, 20, 0);
    // Centred by the half size, then fitted at scale 2.
    EXPECT_EQ(f.gfx.CallsStartingWith("SetTransformMatrix"),
              (Lines{"SetTransformMatrix(1,0,0,1,50,60)", "SetTransformMatrix(1,0,0,1,50,60)",
                     "SetTransformMatrix(1,0,0,1,40,50)", "SetTransformMatrix(2,0,0,2,40,50)",
                     "SetTransformMatrix(1,0,0,1,50,60)", "SetTransformMatrix(1,0,0,1,0,0)"}));
}

}  // namespace
}  // namespace ikit::igfx::testing

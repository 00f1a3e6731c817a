// Solid, linear and radial fills with up to 16 colour stops and a transform
// from drawing coordinates into pattern space. Plain value type, any thread.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "graphics/icolour.h"
#include "graphics/transform_matrix.h"

namespace ikit::igfx {

enum EPatternKind : int32_t { kPatternSolid = 0, kPatternLinear = 1, kPatternRadial = 2 };
enum EPatternExtend : int32_t { kExtendPad = 1, kExtendReflect = 2, kExtendRepeat = 3 };

struct ColourStop {
    IColour colour;
    float offset = 0.0f;  // position along the gradient, nominally 0..1
};

struct FillPattern {
    static constexpr int kMaxStops = 16;

    int32_t kind = kPatternSolid;
    int32_t extend = kExtendPad;
    ColourStop stops[kMaxStops];
    int32_t stopCount = 0;
    // A linear pattern runs along pattern-space y, from 0 (offset 0) to 1 (offset 1).
    TransformMatrix transform;

    explicit FillPattern(int32_t patternKind) : kind(patternKind) {}
    // The solid paint every drawing operation makes from a colour argument.
    FillPattern(const IColour& colour) : kind(kPatternSolid) { AddStop(colour, 0.0f); }

    // Offsets are kept as given, neither clamped nor ordered; a 17th stop is dropped.
    void AddStop(const IColour& colour, float offset)
    {
        if (stopCount < kMaxStops)
            stops[stopCount++] = {colour, offset};
    }

    // (x1, y1) lands on pattern y 0 and (x2, y2) on y 1. Two equal points have
    // no direction: the pattern then paints the last stop's colour everywhere.
    static FillPattern MakeLinearGradient(float x1, float y1, float x2, float y2,
                                          std::initializer_list<ColourStop> list)
    {
        FillPattern pattern(kPatternLinear);
        double dx = static_cast<double>(x2) - x1;
        double dy = static_cast<double>(y2) - y1;
        const bool degenerate = !(dx * dx + dy * dy > 0.0);
        if (degenerate)
            dx = 0.0, dy = 1.0;
        const double length = std::sqrt(dx * dx + dy * dy);
        const double theta = std::atan2(dx, dy);
        const double s = std::sin(theta) / length;
        const double c = std::cos(theta) / length;
        const auto single = [](double v) { return static_cast<double>(static_cast<float>(v)); };
        pattern.transform = {single(c), single(s), single(-s), single(c), single(-(x1 * c - y1 * s)),
                             single(-(x1 * s + y1 * c))};
        for (const ColourStop& stop : list)
            pattern.AddStop(degenerate ? (list.end() - 1)->colour : stop.colour, stop.offset);
        return pattern;
    }
};

}  // namespace ikit::igfx

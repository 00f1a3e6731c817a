// Rectangle of four floats in editor units, y growing downwards. Plain value
// type, any thread. Its edge rules decide what is redrawn and where controls
// are hit and clipped, so they are kept exactly: left and top edges are inside,
// right and bottom outside, and only the all-zero rect is empty.
#pragma once

#include <algorithm>
#include <cmath>

namespace ikit::igfx {

struct IRect {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    constexpr IRect() = default;
    constexpr IRect(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}

    bool IsEmpty() const { return left == 0.0f && top == 0.0f && right == 0.0f && bottom == 0.0f; }
    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
    float CentreX() const { return (left + right) * 0.5f; }
    float CentreY() const { return (top + bottom) * 0.5f; }

    bool ContainsPoint(float x, float y) const
    {
        return !IsEmpty() && x >= left && x < right && y >= top && y < bottom;
    }

    // All edges inclusive.
    bool ContainsRect(const IRect& other) const
    {
        return other.left >= left && other.right <= right && other.top >= top && other.bottom <= bottom;
    }

    // Deliberately one-sided at touching edges: our right edge may touch the
    // other's left edge, not the other way round.
    bool Intersects(const IRect& other) const
    {
        if (IsEmpty() || other.IsEmpty())
            return false;
        return right >= other.left && left < other.right && bottom >= other.top && top < other.bottom;
    }

    IRect Intersection(const IRect& other) const
    {
        if (!Intersects(other))
            return {};
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }

    IRect Union(const IRect& other) const
    {
        if (IsEmpty())
            return other;
        if (other.IsEmpty())
            return *this;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }

    IRect Padded(float amount) const { return {left - amount, top - amount, right + amount, bottom + amount}; }

    // Snaps outwards to the device-pixel grid of the given scale.
    IRect PixelAligned(float scale) const
    {
        const float r = static_cast<float>(1.0 / static_cast<double>(scale));
        return {std::floor(left * scale) * r, std::floor(top * scale) * r, std::ceil(right * scale) * r,
                std::ceil(bottom * scale) * r};
    }

    // Moves the rect inside outer without cutting it while it fits; it ends at
    // least one unit inside outer's right and bottom edges.
    void ShiftInside(const IRect& outer)
    {
        if (left < outer.left) {
            right = std::min(outer.right - 1.0f, right + (outer.left - left));
            left = outer.left;
        }
        if (top < outer.top) {
            bottom = std::min(outer.bottom - 1.0f, bottom + (outer.top - top));
            top = outer.top;
        }
        if (right >= outer.right) {
            left = std::max(outer.left, left - (right - outer.right + 1.0f));
            right = outer.right - 1.0f;
        }
        if (bottom >= outer.bottom) {
            top = std::max(outer.top, top - (bottom - outer.bottom + 1.0f));
            bottom = outer.bottom - 1.0f;
        }
    }

    IRect Translated(float dx, float dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }

    bool operator==(const IRect&) const = default;
};

}  // namespace ikit::igfx

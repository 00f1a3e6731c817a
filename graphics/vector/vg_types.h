// The vector renderer's value types: colours, paints, blend factors, scissor and
// the codes its operations take. Plain data, used on the painting thread.
#pragma once

#include <cstdint>

namespace ikit::igfx {

// Red, green, blue, alpha in 0..1, not premultiplied.
struct VgColor {
    float r, g, b, a;
};

// A point (x, y) maps to (a*x + c*y + e, b*x + d*y + f) for [a, b, c, d, e, f].
inline constexpr float kVgIdentity[6] = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

// A solid colour, a gradient (a feathered rounded box in paint space) or an image.
struct VgPaint {
    float xform[6];     // paint space to the space the paint is applied in
    float extent[2];
    float radius;
    float feather;
    VgColor innerColor;
    VgColor outerColor;
    int32_t image;      // 0 for a gradient or solid paint
};

// Blend factor codes, one bit each.
enum VgBlendFactor : int32_t {
    kVgZero = 1,
    kVgOne = 2,
    kVgSrcColor = 4,
    kVgOneMinusSrcColor = 8,
    kVgDstColor = 16,
    kVgOneMinusDstColor = 32,
    kVgSrcAlpha = 64,
    kVgOneMinusSrcAlpha = 128,
    kVgDstAlpha = 256,
    kVgOneMinusDstAlpha = 512,
    kVgSrcAlphaSaturate = 1024,
};

struct VgCompositeOperation {
    int32_t srcRGB;
    int32_t dstRGB;
    int32_t srcAlpha;
    int32_t dstAlpha;
};

// Source-over for premultiplied colour.
inline constexpr VgCompositeOperation kVgSourceOver = {kVgOne, kVgOneMinusSrcAlpha, kVgOne, kVgOneMinusSrcAlpha};

// From scissor space (centred on the rectangle) to frame space; a half extent
// of (-1, -1) means no scissor.
struct VgScissorState {
    float xform[6];
    float extent[2];
};

// Line caps take butt, round or square; joins miter, round or bevel.
enum VgLineStyle : int {
    kVgButt = 0,
    kVgRound = 1,
    kVgSquare = 2,
    kVgBevel = 3,
    kVgMiter = 4,
};

// Path winding: solid paths run counter-clockwise, holes clockwise.
enum VgWinding : int {
    kVgSolid = 1,
    kVgHole = 2,
};

// Arc directions.
enum VgArcDirection : int {
    kVgCounterClockwise = 1,
    kVgClockwise = 2,
};

// Text alignment flags: one horizontal and one vertical.
enum VgAlign : int {
    kVgAlignLeft = 1,
    kVgAlignCenter = 2,
    kVgAlignRight = 4,
    kVgAlignTop = 8,
    kVgAlignMiddle = 16,
    kVgAlignBottom = 32,
    kVgAlignBaseline = 64,
};

// Image flags (bits).
enum VgImageFlags : int {
    kVgImageGenerateMipmaps = 1,
    kVgImageRepeatX = 2,
    kVgImageRepeatY = 4,
    kVgImageFlipY = 8,
    kVgImagePremultiplied = 16,
    kVgImageNearest = 32,
};

// Texture types of the back end's create texture.
enum VgTextureType : int {
    kVgTextureAlpha = 1, // one byte a pixel
    kVgTextureRGBA = 2,  // four bytes a pixel, rows top to bottom
};

} // namespace ikit::igfx

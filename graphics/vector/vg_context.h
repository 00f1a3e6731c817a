// The vector renderer's context: state stack, paints, transforms, scissor, path
// building, fill and stroke, images. Immediate mode: paths are flattened and
// tessellated here and each draw goes to the back end, which renders at frame end.
// Painting thread only (with the back end's graphics context current).
#pragma once

#include <cstdint>

#include "graphics/vector/vg_backend.h"
#include "graphics/vector/vg_geometry.h"
#include "graphics/vector/vg_types.h"

namespace ikit::igfx {

struct FontAtlas;

inline constexpr int kVgMaxStates = 32;
inline constexpr int kVgFontImages = 4;

struct VgState {
    VgCompositeOperation compositeOperation;
    VgPaint fill;
    VgPaint stroke;
    float strokeWidth;
    float miterLimit;
    int lineJoin;
    int lineCap;
    float alpha; // multiplied into both paint alphas of every fill, stroke and text
    float xform[6];
    VgScissorState scissor;
    float fontSize;
    float letterSpacing;
    float fontBlur;
    int textAlign;
    int fontId; // -1: no font
};

struct VgContext {
    VgBackend backend;
    float* commands;
    int ccommands; // capacity in floats
    int ncommands;
    float commandX, commandY; // untransformed end of the last move, line or Bezier
    VgState states[kVgMaxStates];
    int nstates;
    int refusedSaves; // saves refused on a full stack, undone by restores before any pop
    VgPathCache cache;
    float tessTol;
    float distTol;
    float fringeWidth;
    float devicePxRatio;
    FontAtlas* fontAtlas;
    int fontImages[kVgFontImages]; // 0 = empty
    int fontImageIdx;
};

// Life and frames. VgCreate copies the record and returns null on any failure,
// having deleted the back end; VgDelete takes null.
VgContext* VgCreate(const VgBackend& backend);
void VgDelete(VgContext* ctx);
void VgBeginFrame(VgContext* ctx, float width, float height, float devicePixelRatio);
void VgEndFrame(VgContext* ctx);

// State.
VgState* VgCurrentState(VgContext* ctx);
void VgSave(VgContext* ctx);
void VgRestore(VgContext* ctx);
void VgReset(VgContext* ctx);
void VgFillColor(VgContext* ctx, VgColor color);
void VgStrokeColor(VgContext* ctx, VgColor color);
void VgFillPaint(VgContext* ctx, const VgPaint& paint);
void VgStrokePaint(VgContext* ctx, const VgPaint& paint);
void VgStrokeWidth(VgContext* ctx, float width);
void VgMiterLimit(VgContext* ctx, float limit);
void VgLineCap(VgContext* ctx, int cap);
void VgLineJoin(VgContext* ctx, int join);
void VgCompositeBlendFunc(VgContext* ctx, int srcFactor, int dstFactor);
void VgFontSize(VgContext* ctx, float size);
void VgFontBlur(VgContext* ctx, float blur);
void VgFontFaceId(VgContext* ctx, int font);
void VgTextAlign(VgContext* ctx, int align);

// Transforms and scissor.
void VgResetTransform(VgContext* ctx);
void VgTransform(VgContext* ctx, float a, float b, float c, float d, float e, float f);
void VgScissor(VgContext* ctx, float x, float y, float width, float height);
void VgTransformMultiply(float* t, const float* s);
int VgTransformInverse(float* out, const float* t);
// The mean of the lengths the transform gives the two unit axes.
float VgAverageScale(const float* xform);

// Paints.
VgPaint VgSolidPaint(VgColor color);
VgPaint VgLinearGradient(float sx, float sy, float ex, float ey, VgColor inner, VgColor outer);
VgPaint VgRadialGradient(float cx, float cy, float innerRadius, float outerRadius, VgColor inner, VgColor outer);
VgPaint VgBoxGradient(float x, float y, float width, float height, float radius, float feather, VgColor inner,
                      VgColor outer);
VgPaint VgImagePattern(float ox, float oy, float width, float height, float angle, int image, float alpha);

// Path building.
void VgBeginPath(VgContext* ctx);
void VgMoveTo(VgContext* ctx, float x, float y);
void VgLineTo(VgContext* ctx, float x, float y);
void VgBezierTo(VgContext* ctx, float c1x, float c1y, float c2x, float c2y, float x, float y);
void VgQuadTo(VgContext* ctx, float cx, float cy, float x, float y);
void VgClosePath(VgContext* ctx);
void VgPathWinding(VgContext* ctx, int direction);
void VgRect(VgContext* ctx, float x, float y, float width, float height);
void VgArc(VgContext* ctx, float cx, float cy, float r, float a0, float a1, int direction);

// Drawing.
void VgFill(VgContext* ctx);
void VgStroke(VgContext* ctx);

// Images: ids of the back end, 0 = none or failure.
int VgCreateImageRGBA(VgContext* ctx, int width, int height, int imageFlags, const uint8_t* pixels);
int VgCreateImageFile(VgContext* ctx, const char* path, int imageFlags);
int VgCreateImageMem(VgContext* ctx, int imageFlags, const uint8_t* bytes, int count);
void VgImageSize(VgContext* ctx, int image, int* width, int* height);
void VgDeleteImage(VgContext* ctx, int image);

} // namespace ikit::igfx

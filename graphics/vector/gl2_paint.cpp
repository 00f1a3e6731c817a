// Paints into uniform records, composite operations into GL blend factors.
#include <cmath>
#include <cstring>

#include "graphics/vector/gl2_backend.h"

namespace ikit::igfx {
namespace {

void Premultiply(const VgColor& c, float out[4])
{
  // For example, r, g, b, a = 1, 0.5, 0, 0.5 becomes 0.5, 0.25, 0, 0.5.
  out[0] = c.r * c.a;
  out[1] = c.g * c.a;
  out[2] = c.b * c.a;
  out[3] = c.a;
}

// A 2x3 transform as the three columns of a 3x3 matrix, each padded to 4 floats.
void ToMatrix3(const float t[6], float out[12])
{
  // The twelve floats fill scissorMat or paintMat. The translation column is t[4], t[5] with 1 as
  // its third entry.
  const float columns[12] = {t[0], t[1], 0.0f, 0.0f, t[2], t[3], 0.0f, 0.0f, t[4], t[5], 1.0f, 0.0f};
  std::memcpy(out, columns, sizeof(columns));
}

// Inverse of a paint transform, for flipped images with the mirror about the
// image's horizontal centre line applied first.
void PaintInverse(const VgPaint& paint, bool flipY, float out[6])
{
  if (!flipY) {
    VgTransformInverse(out, paint.xform);
    return;
  }
  // The mirror about the centre maps y to height - y. With an extent height of 100, half is 50,
  // and y = 10 goes to -40, then 40, then 90 before the paint transform applies.
  const float half = paint.extent[1] * 0.5f;
  float m[6] = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, -half};
  const float mirror[6] = {1.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f};
  const float back[6] = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, half};
  VgTransformMultiply(m, mirror);
  VgTransformMultiply(m, back);
  VgTransformMultiply(m, paint.xform);
  VgTransformInverse(out, m);
}

GLenum BlendFactor(int code)
{
  switch (code) {
    case kVgZero: return GL_ZERO;
    case kVgOne: return GL_ONE;
    case kVgSrcColor: return GL_SRC_COLOR;
    case kVgOneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case kVgDstColor: return GL_DST_COLOR;
    case kVgOneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
    case kVgSrcAlpha: return GL_SRC_ALPHA;
    case kVgOneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case kVgDstAlpha: return GL_DST_ALPHA;
    case kVgOneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case kVgSrcAlphaSaturate: return GL_SRC_ALPHA_SATURATE;
    // An unknown code comes back as GL_INVALID_ENUM, which GL2BlendFactors treats as the signal to
    // fall back.
    default: return GL_INVALID_ENUM;
  }
}

}  // namespace

void GL2BlendFactors(VgCompositeOperation op, GLenum out[4])
{
  out[0] = BlendFactor(op.srcRGB);
  out[1] = BlendFactor(op.dstRGB);
  out[2] = BlendFactor(op.srcAlpha);
  out[3] = BlendFactor(op.dstAlpha);
  for (int i = 0; i < 4; ++i) {
    // One bad factor replaces all four at once, so a call never mixes requested factors with the
    // fallback's.
    if (out[i] == GL_INVALID_ENUM) {
      out[0] = out[2] = GL_ONE;
      out[1] = out[3] = GL_ONE_MINUS_SRC_ALPHA;
      return;
    }
  }
}

int GL2ConvertPaint(GL2Backend* backend, GL2FragUniforms* frag, const VgPaint* paint,
                    const VgScissorState* scissor, float width, float fringe, float strokeThr)
{
  // Zeroing first leaves fields this paint does not use at 0, such as radius and feather for
  // images, or the scissor matrix when there is no scissor.
  std::memset(frag, 0, sizeof(*frag));
  Premultiply(paint->innerColor, frag->innerCol);
  Premultiply(paint->outerColor, frag->outerCol);

  if (scissor->extent[0] < -0.5f || scissor->extent[1] < -0.5f) {
    // No scissor: the mask comes out as 1 everywhere.
    frag->scissorExt[0] = frag->scissorExt[1] = 1.0f;
    frag->scissorScale[0] = frag->scissorScale[1] = 1.0f;
  } else {
    const float* t = scissor->xform;
    float inverse[6];
    VgTransformInverse(inverse, t);
    ToMatrix3(inverse, frag->scissorMat);
    frag->scissorExt[0] = scissor->extent[0];
    frag->scissorExt[1] = scissor->extent[1];
    // Each scale is the length of a transformed axis divided by fringe. With t[0] = 2, t[2] = 0
    // and a fringe of 0.5, the x scale is 4.
    frag->scissorScale[0] = std::sqrt(t[0] * t[0] + t[2] * t[2]) / fringe;
    frag->scissorScale[1] = std::sqrt(t[1] * t[1] + t[3] * t[3]) / fringe;
  }

  frag->extent[0] = paint->extent[0];
  frag->extent[1] = paint->extent[1];
  // For a width of 3 and a fringe of 1 this gives (1.5 + 0.5) / 1 = 2.
  frag->strokeMult = (width * 0.5f + fringe * 0.5f) / fringe;
  frag->strokeThr = strokeThr;

  float inverse[6];
  if (paint->image != 0) {
    const GL2Texture* texture = GL2FindTexture(backend, paint->image);
    // An unknown image returns 0, and every recorder drops its call on that result.
    if (!texture) return 0;
    PaintInverse(*paint, texture->flags & kVgImageFlipY, inverse);
    frag->type = kGL2Image;
    // An RGBA texture is split by its premultiplied flag. Any other texture type is treated as
    // alpha.
    if (texture->type == kVgTextureRGBA)
      frag->texType = (texture->flags & kVgImagePremultiplied) ? kGL2TexPremultiplied : kGL2TexStraight;
    else
      frag->texType = kGL2TexAlpha;
  } else {
    frag->type = kGL2Gradient;
    frag->radius = paint->radius;
    frag->feather = paint->feather;
    VgTransformInverse(inverse, paint->xform);
  }
  ToMatrix3(inverse, frag->paintMat);
  return 1;
}

}  // namespace ikit::igfx

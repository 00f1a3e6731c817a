// The font images: back-end alpha textures that receive the atlas's pixels.
// When the atlas fills up within a frame, text moves on to a larger image; the
// end of the frame keeps the largest and drops the smaller ones.
#include "graphics/vector/font_atlas.h"
#include "graphics/vector/vg_text.h"

namespace ikit::igfx {
namespace {

constexpr int kMaxFontImageSide = 2048;

bool ImageSize(VgContext* ctx, int image, int* width, int* height)
{
  return image != 0 && ctx->backend.textureSize(ctx->backend.userPtr, image, width, height);
}

void DeleteImage(VgContext* ctx, int image)
{
  if (image != 0) ctx->backend.deleteTexture(ctx->backend.userPtr, image);
}

}  // namespace

void VgFlushTextTexture(VgContext* ctx)
{
  int dirty[4];
  if (!FontAtlasFlush(ctx->fontAtlas, dirty)) return;
  const int image = ctx->fontImages[ctx->fontImageIdx];
  if (image == 0) return;
  ctx->backend.updateTexture(ctx->backend.userPtr, image, dirty[0], dirty[1], dirty[2] - dirty[0],
                             dirty[3] - dirty[1], ctx->fontAtlas->pixels);
}

int VgAllocTextAtlas(VgContext* ctx)
{
  VgFlushTextTexture(ctx);
  if (ctx->fontImageIdx >= kVgFontImages - 1) return 0;
  const int next = ctx->fontImageIdx + 1;
  int width = 0;
  int height = 0;
  int made = 0;
  // An image an earlier frame left at the next index is reused, not replaced.
  if (!ImageSize(ctx, ctx->fontImages[next], &width, &height)) {
    if (!ImageSize(ctx, ctx->fontImages[ctx->fontImageIdx], &width, &height)) return 0;
    if (width > height)
      height *= 2;
    else
      width *= 2;
    if (width > kMaxFontImageSide || height > kMaxFontImageSide)
      width = height = kMaxFontImageSide;
    made = ctx->backend.createTexture(ctx->backend.userPtr, kVgTextureAlpha, width, height, 0, nullptr);
    if (made == 0) return 0;
    DeleteImage(ctx, ctx->fontImages[next]);
    ctx->fontImages[next] = made;
  }
  if (!FontAtlasResetAtlas(ctx->fontAtlas, width, height)) {
    if (made != 0) {
      DeleteImage(ctx, made);
      ctx->fontImages[next] = 0;
    }
    return 0;
  }
  ctx->fontImageIdx = next;
  return 1;
}

void VgEndFrameFontImages(VgContext* ctx)
{
  if (ctx->fontImageIdx == 0) return;
  const int current = ctx->fontImages[ctx->fontImageIdx];
  int width = 0;
  int height = 0;
  if (!ImageSize(ctx, current, &width, &height)) return;

  int kept = 0;
  for (int i = 0; i < ctx->fontImageIdx; ++i) {
    const int image = ctx->fontImages[i];
    int w = 0;
    int h = 0;
    if (image == 0) continue;
    if (!ImageSize(ctx, image, &w, &h) || w < width || h < height)
      DeleteImage(ctx, image);
    else
      ctx->fontImages[kept++] = image;
  }
  // Images past the current one are dropped from the list below: release them.
  for (int i = ctx->fontImageIdx + 1; i < kVgFontImages; ++i) DeleteImage(ctx, ctx->fontImages[i]);

  ctx->fontImages[kept] = ctx->fontImages[0];
  ctx->fontImages[0] = current;
  for (int i = kept + 1; i < kVgFontImages; ++i) ctx->fontImages[i] = 0;
  ctx->fontImageIdx = 0;
}

}  // namespace ikit::igfx

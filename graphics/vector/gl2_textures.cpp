// Textures of the OpenGL 2 back end, keyed by image ids.
#include "graphics/vector/gl2_backend.h"
#include "graphics/vector/vg_grow.h"

namespace ikit::igfx {
namespace {

GL2Backend* Backend(void* userPtr) { return static_cast<GL2Backend*>(userPtr); }

// A free slot first, else a new one at the end; the record gets the next id.
GL2Texture* AllocTexture(GL2Backend* backend)
{
  GL2Texture* texture = nullptr;
  // A slot with id 0 was released by GL2DeleteTexture, which resets the record. Freed slots are
  // therefore reused before the array grows.
  for (int i = 0; i < backend->ntextures && !texture; ++i)
    if (backend->textures[i].id == 0) texture = &backend->textures[i];
  if (!texture) {
    const int wanted = backend->ntextures + 1;
    // The growth request is never below 4, so the first allocation for an empty array asks for 4
    // entries.
    if (wanted > backend->ctextures &&
        !VgGrow(backend->textures, backend->ctextures, wanted > 4 ? wanted : 4))
      return nullptr;
    texture = &backend->textures[backend->ntextures++];
  }
  *texture = GL2Texture{};
  // Ids come from a counter that only counts up and starts at 1. Id 0 therefore stays free to mean
  // no image, and a stale id misses in GL2FindTexture instead of hitting a newer image in a reused
  // slot.
  texture->id = ++backend->textureId;
  return texture;
}

GLenum PixelFormat(const GL2Texture& texture)
{
  // Every type other than kVgTextureRGBA is stored as one-byte luminance.
  return texture.type == kVgTextureRGBA ? GL_RGBA : GL_LUMINANCE;
}

void ResetUnpack()
{
  // Puts the four unpack values back to GL's defaults, so the packed row length and skips used for
  // an upload do not carry over to later pixel transfers.
  gGL.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  gGL.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  gGL.PixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  gGL.PixelStorei(GL_UNPACK_SKIP_ROWS, 0);
}

}  // namespace

GL2Texture* GL2FindTexture(GL2Backend* backend, int image)
{
  // Freed slots also carry id 0, so without this check a lookup of 0 would return a free slot.
  if (image == 0) return nullptr;
  for (int i = 0; i < backend->ntextures; ++i)
    if (backend->textures[i].id == image) return &backend->textures[i];
  return nullptr;
}

int GL2CreateTexture(void* userPtr, int type, int width, int height, int imageFlags,
                     const uint8_t* pixels)
{
  GL2Backend* backend = Backend(userPtr);
  GL2Texture* texture = AllocTexture(backend);
  if (!texture) return 0;
  gGL.GenTextures(1, &texture->tex);
  texture->width = width;
  texture->height = height;
  texture->type = type;
  texture->flags = imageFlags;
  gGL.BindTexture(GL_TEXTURE_2D, texture->tex);
  // Alignment 1 reads rows with no padding, which luminance rows of odd width need. Row length
  // equal to width describes a tightly packed source array.
  gGL.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gGL.PixelStorei(GL_UNPACK_ROW_LENGTH, width);
  gGL.PixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  gGL.PixelStorei(GL_UNPACK_SKIP_ROWS, 0);

  const bool mipmaps = imageFlags & kVgImageGenerateMipmaps;
  const bool nearest = imageFlags & kVgImageNearest;
  // Set before TexImage2D so the driver builds the mipmap chain from this upload and from later
  // ones.
  if (mipmaps) gGL.TexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
  const GLenum format = PixelFormat(*texture);
  gGL.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format,
                 GL_UNSIGNED_BYTE, pixels);
  GLint minFilter = nearest ? GL_NEAREST : GL_LINEAR;
  // With mipmaps, nearest picks the nearest texel in the nearest level; otherwise sampling is
  // trilinear.
  if (mipmaps) minFilter = nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
  gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
  gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S,
                    (imageFlags & kVgImageRepeatX) ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T,
                    (imageFlags & kVgImageRepeatY) ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  ResetUnpack();
  GL2CheckError(backend, "create tex");
  gGL.BindTexture(GL_TEXTURE_2D, 0);
  return texture->id;
}

int GL2UpdateTexture(void* userPtr, int image, int x, int y, int width, int height,
                     const uint8_t* pixels)
{
  GL2Texture* texture = GL2FindTexture(Backend(userPtr), image);
  // A null pixel pointer is refused here. In GL2CreateTexture, by contrast, null just allocates
  // storage with undefined contents.
  if (!texture || !pixels) return 0;
  // The rectangle is read out of the whole image's array: it must lie inside it.
  if (x < 0 || y < 0 || width < 0 || height < 0 || x > texture->width - width ||
      y > texture->height - height)
    return 0;
  gGL.BindTexture(GL_TEXTURE_2D, texture->tex);
  gGL.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Row length and skips point GL at the rectangle inside the full image's array. For a 100-wide
  // luminance image with x 10 and y 5, reading starts at byte 5*100+10; for RGBA the offset is
  // four times that.
  gGL.PixelStorei(GL_UNPACK_ROW_LENGTH, texture->width);
  gGL.PixelStorei(GL_UNPACK_SKIP_PIXELS, x);
  gGL.PixelStorei(GL_UNPACK_SKIP_ROWS, y);
  const GLenum format = PixelFormat(*texture);
  gGL.TexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, format, GL_UNSIGNED_BYTE, pixels);
  ResetUnpack();
  gGL.BindTexture(GL_TEXTURE_2D, 0);
  return 1;
}

int GL2DeleteTexture(void* userPtr, int image)
{
  GL2Texture* texture = GL2FindTexture(Backend(userPtr), image);
  if (!texture) return 0;
  // Resetting the record afterwards sets id to 0, which frees the slot for AllocTexture.
  if (texture->tex) gGL.DeleteTextures(1, &texture->tex);
  *texture = GL2Texture{};
  return 1;
}

int GL2TextureSize(void* userPtr, int image, int* width, int* height)
{
  const GL2Texture* texture = GL2FindTexture(Backend(userPtr), image);
  // The outputs are written only when the image exists.
  if (!texture) return 0;
  *width = texture->width;
  *height = texture->height;
  return 1;
}

}  // namespace ikit::igfx

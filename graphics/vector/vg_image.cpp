// Images: RGBA pixels, or files and bytes decoded to RGBA, as back-end textures.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "graphics/vector/vg_context.h"

namespace ikit::igfx {
namespace {

// Takes the decoded pixels (null when decoding failed) and frees them.
int CreateDecodedImage(VgContext* ctx, stbi_uc* pixels, int width, int height, int imageFlags)
{
    // Zero means no image. The decoded pixels are freed as soon as createTexture returns.
    if (pixels == nullptr)
        return 0;
    const int image = VgCreateImageRGBA(ctx, width, height, imageFlags, pixels);
    stbi_image_free(pixels);
    return image;
}

} // namespace

int VgCreateImageRGBA(VgContext* ctx, int width, int height, int imageFlags, const uint8_t* pixels)
{
    // Non-positive sizes return 0 without reaching the back end.
    if (width <= 0 || height <= 0)
        return 0;
    return ctx->backend.createTexture(ctx->backend.userPtr, kVgTextureRGBA, width, height, imageFlags, pixels);
}

int VgCreateImageFile(VgContext* ctx, const char* path, int imageFlags)
{
    if (path == nullptr)
        return 0;
    int width = 0, height = 0, channels = 0;
    // Asking stb_image for 4 channels yields RGBA whatever the file stores; channels receives the
    // file's own count.
    stbi_uc* pixels = stbi_load(path, &width, &height, &channels, 4);
    return CreateDecodedImage(ctx, pixels, width, height, imageFlags);
}

int VgCreateImageMem(VgContext* ctx, int imageFlags, const uint8_t* bytes, int count)
{
    // Null or empty input returns 0 before decoding.
    if (bytes == nullptr || count <= 0)
        return 0;
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes, count, &width, &height, &channels, 4);
    return CreateDecodedImage(ctx, pixels, width, height, imageFlags);
}

void VgImageSize(VgContext* ctx, int image, int* width, int* height)
{
    ctx->backend.textureSize(ctx->backend.userPtr, image, width, height);
}

void VgDeleteImage(VgContext* ctx, int image)
{
    ctx->backend.deleteTexture(ctx->backend.userPtr, image);
}

} // namespace ikit::igfx

#pragma once
// The drop-shadow blur: a Gaussian blur of a layer's alpha bytes in two
// separable integer passes with an 8-bit kernel. Pure functions on byte buffers;
// called on the UI thread by the graphics object, any thread in tests.

#include <cstdint>

#include "framework/heap_buffer.h"

namespace ikit::igfx {

// Kernel width for a blur of blurPixels device pixels: max(1, blurPixels + 1).
// A blur that is not finite counts as none.
float ShadowBlurWidth(float blurPixels);

// Fills kernel with k = min(ceil(width), maxSize) taps round(255 e^(-i² 4.5 / width²))
// and returns the divisor kernel[0] + 2 (kernel[1] + ... + kernel[k - 1]);
// 0 when the kernel could not be allocated.
uint32_t MakeShadowKernel(float width, int maxSize, TypedBuffer<uint8_t>& kernel);

// One blur pass. Each of `lines` lines of `len` 4-byte pixels is convolved with
// the symmetric kernel (taps cut at the line ends, divisor kept) and written
// transposed: element j of line i is read at in + i * inStride + 4 * j and
// written to out + 4 * i + j * outStep, as min(sum / divisor, 255).
void BlurAlphaChannel(uint8_t* out, const uint8_t* in, const uint8_t* kernel, int len, int lines,
                      int outStep, int inStride, int kernelSize, uint32_t divisor);

// Blurs the alpha byte (alphaIndex) of a width x height image of 4-byte pixels in
// place, leaving the other bytes alone. bottomUp: the rows run bottom to top; the
// result is written with the top row first either way. False (nothing changed)
// when the sizes do not describe the buffer or scratch memory is short.
bool BlurLayerAlpha(uint8_t* pixels, int byteCount, int width, int height, float blurPixels,
                    int alphaIndex, bool bottomUp);

}  // namespace ikit::igfx

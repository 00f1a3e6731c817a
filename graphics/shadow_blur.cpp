/*
 * Blurs one byte channel of 4-byte pixels with 8-bit Gaussian taps from MakeShadowKernel.
 * BlurLayerAlpha runs BlurAlphaChannel over the rows into a scratch buffer, then over the scratch
 * back into the image. Each pass writes transposed, so the second pass restores the orientation.
 */
#include "graphics/shadow_blur.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace ikit::igfx {

namespace {

// Tracks how many equal values ended the input so far; a window of 2k - 1
// equal values needs no summing. It only saves work, never changes a byte.
struct RunTracker {
    uint32_t count = 0;
    uint8_t last = 0;

    void Push(uint8_t value, uint32_t cap)
    {
        if (value == last) {
            if (count < cap) ++count;
        } else {
            count = 1;
            last = value;
        }
    }
};

uint8_t Divide(uint64_t sum, uint32_t divisor)
{
    return static_cast<uint8_t>(std::min<uint64_t>(sum / divisor, 255));
}

// Sum at element j with the taps that fall outside the line left out.
uint64_t CutSum(const uint8_t* line, int j, int len, const uint8_t* kernel, int k)
{
    uint64_t sum = uint64_t(line[4 * j]) * kernel[0];
    for (int m = 1; m < k; ++m) {
        uint32_t pair = 0;
        // A tap past either end adds nothing while the full divisor stays, so the ends fade as if
        // the line continued with zeros.
        if (j - m >= 0) pair += line[4 * (j - m)];
        if (j + m < len) pair += line[4 * (j + m)];
        sum += uint64_t(pair) * kernel[m];
    }
    return sum;
}

uint64_t FullSum(const uint8_t* line, int j, const uint8_t* kernel, int k)
{
    uint64_t sum = uint64_t(line[4 * j]) * kernel[0];
    // Needs every tap inside the line: j - (k - 1) >= 0 and j + (k - 1) < len.
    for (int m = 1; m < k; ++m)
        sum += uint64_t(uint32_t(line[4 * (j - m)]) + line[4 * (j + m)]) * kernel[m];
    return sum;
}

}  // namespace

float ShadowBlurWidth(float blurPixels)
{
    if (!std::isfinite(blurPixels)) blurPixels = 0.0f;
    return std::max(1.0f, blurPixels + 1.0f);
}

uint32_t MakeShadowKernel(float width, int maxSize, TypedBuffer<uint8_t>& kernel)
{
    // For width 2 (a 1-pixel blur): c = 1.125, k = 2, taps 255 and round(255 e^-1.125) = 83,
    // divisor 255 + 2 * 83 = 421. Width 1 gives one tap of 255 over 255, which copies the channel.
    const float c = 4.5f / (width * width);
    const int k = static_cast<int>(std::clamp<double>(std::ceil(double(width)), 1.0, std::max(1, maxSize)));
    uint8_t* taps = kernel.Resize(k);
    if (!taps) return 0;
    uint32_t divisor = 0;
    for (int i = 0; i < k; ++i) {
        const float weight = std::exp(-float(i * double(i)) * c) * 255.0f;
        taps[i] = static_cast<uint8_t>(std::lround(weight));
        divisor += i == 0 ? taps[i] : 2u * taps[i];
    }
    return divisor;
}

void BlurAlphaChannel(uint8_t* out, const uint8_t* in, const uint8_t* kernel, int len, int lines,
                      int outStep, int inStride, int k, uint32_t divisor)
{
    if (k < 1 || divisor == 0) return;
    const uint32_t runCap = 2u * k + 1;
    // Not reset between lines: before its first check a line pushes its own 2k - 1 window values,
    // so a count of 2k + 1 always covers that window.
    RunTracker run;
    for (int i = 0; i < lines; ++i) {
        const uint8_t* line = in + static_cast<ptrdiff_t>(i) * inStride;
        uint8_t* dst = out + 4 * static_cast<ptrdiff_t>(i);
        auto put = [&](int j, uint8_t value) { dst[static_cast<ptrdiff_t>(j) * outStep] = value; };

        // A line too short for the head and tail to stay inside it: every element
        // takes only the taps within the line.
        if (len < 2 * k - 2) {
            for (int j = 0; j < len; ++j) put(j, Divide(CutSum(line, j, len, kernel, k), divisor));
            continue;
        }
        for (int j = 0; j <= k - 2; ++j) put(j, Divide(CutSum(line, j, len, kernel, k), divisor));
        // Primes the run with the first full window except its newest element; each middle step
        // then pushes the element entering the window.
        for (int j = 0; j <= 2 * k - 3; ++j) run.Push(line[4 * j], runCap);
        for (int j = k - 1; j <= len - k; ++j) {
            const uint8_t newest = line[4 * (j + k - 1)];
            run.Push(newest, runCap);
            // A window of equal values sums to value times divisor, so copying the value gives the
            // same byte as dividing.
            put(j, run.count == runCap ? newest : Divide(FullSum(line, j, kernel, k), divisor));
        }
        for (int j = len - k + 1; j < len; ++j)
            put(j, Divide(CutSum(line, j, len, kernel, k), divisor));
    }
}

bool BlurLayerAlpha(uint8_t* pixels, int byteCount, int width, int height, float blurPixels,
                    int alphaIndex, bool bottomUp)
{
    if (width <= 0 || height <= 0 || alphaIndex < 0 || alphaIndex > 3) return false;
    // Checked in 64 bits so the product cannot wrap; it also makes the divisions below exact
    // strides: columnStep = 4 * height, rowStep = 4 * width.
    if (int64_t(width) * height * 4 != byteCount) return false;

    TypedBuffer<uint8_t> kernel(4096);
    const uint32_t divisor = MakeShadowKernel(ShadowBlurWidth(blurPixels), std::max(width, height), kernel);
    TypedBuffer<uint8_t> temp(4096);
    if (divisor == 0 || !temp.Resize(byteCount)) return false;

    const int k = kernel.Count();
    const int columnStep = byteCount / width;
    const int rowStep = byteCount / height;
    const uint8_t* firstLine = pixels + alphaIndex;
    int lineStride = rowStep;
    if (bottomUp) {
        // Read the rows from the top of the image down.
        firstLine += static_cast<ptrdiff_t>(height - 1) * rowStep;
        lineStride = -rowStep;
    }
    // Pass one writes pixel (x, y) to x * columnStep + 4 * y of the scratch; pass two reads those
    // lines and writes back to y * rowStep + 4 * x.
    BlurAlphaChannel(temp.Get() + alphaIndex, firstLine, kernel.Get(), width, height, columnStep, lineStride,
                     k, divisor);
    BlurAlphaChannel(pixels + alphaIndex, temp.Get() + alphaIndex, kernel.Get(), height, width, rowStep,
                     columnStep, k, divisor);
    return true;
}

}  // namespace ikit::igfx

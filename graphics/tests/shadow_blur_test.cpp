#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "graphics/shadow_blur.h"

namespace ikit::igfx {
namespace {

using Grid = std::vector<std::vector<int>>;  // [row][column], top row first

std::vector<uint8_t> Kernel(float blurPixels, int maxSize, uint32_t* divisor)
{
    TypedBuffer<uint8_t> kernel;
    *divisor = MakeShadowKernel(ShadowBlurWidth(blurPixels), maxSize, kernel);
    return std::vector<uint8_t>(kernel.Get(), kernel.Get() + kernel.Count());
}

// Plain convolution of one value along a line, taps outside the line left out.
int CutTap(const std::vector<int>& line, int j, const std::vector<uint8_t>& kernel, uint32_t divisor)
{
    uint64_t sum = uint64_t(line[j]) * kernel[0];
    for (int m = 1; m < int(kernel.size()); ++m) {
        if (j - m >= 0) sum += uint64_t(line[j - m]) * kernel[m];
        if (j + m < int(line.size())) sum += uint64_t(line[j + m]) * kernel[m];
    }
    return int(std::min<uint64_t>(sum / divisor, 255));
}

Grid ReferenceBlur(const Grid& alpha, const std::vector<uint8_t>& kernel, uint32_t divisor)
{
    const int h = int(alpha.size()), w = int(alpha[0].size());
    Grid rows(h, std::vector<int>(w)), out(h, std::vector<int>(w));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) rows[y][x] = CutTap(alpha[y], x, kernel, divisor);
    for (int x = 0; x < w; ++x) {
        std::vector<int> column(h);
        for (int y = 0; y < h; ++y) column[y] = rows[y][x];
        for (int y = 0; y < h; ++y) out[y][x] = CutTap(column, y, kernel, divisor);
    }
    return out;
}

// RGBA pixels holding the grid's values in byte alphaIndex, rows in buffer order.
std::vector<uint8_t> Pixels(const Grid& alpha, int alphaIndex, bool bottomUp, uint8_t fill)
{
    const int h = int(alpha.size()), w = int(alpha[0].size());
    std::vector<uint8_t> pixels(size_t(w) * h * 4, fill);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[(size_t((bottomUp ? h - 1 - y : y)) * w + x) * 4 + alphaIndex] = uint8_t(alpha[y][x]);
    return pixels;
}

// Alpha bytes in buffer order: the blur writes its result top row first.
Grid AlphaOf(const std::vector<uint8_t>& pixels, int w, int h, int alphaIndex)
{
    Grid grid(h, std::vector<int>(w));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) grid[y][x] = pixels[(size_t(y) * w + x) * 4 + alphaIndex];
    return grid;
}

// Random alpha with long flat stretches (whole rows, runs crossing row ends),
// where the blur skips its summing.
Grid RunnyNoise(int w, int h, unsigned seed)
{
    std::mt19937 random(seed);
    Grid grid(h, std::vector<int>(w));
    int value = 0, left = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (left-- <= 0) {
                value = random() % 4 == 0 ? int(random() % 256) : (random() % 2 ? 255 : 0);
                left = int(random() % (2 * w));
            }
            grid[y][x] = value;
        }
    return grid;
}

struct KernelCase {
    float blurPixels;
    int maxSize;
    std::vector<uint8_t> kernel;
    uint32_t divisor;
};

TEST(ShadowBlur, KernelFollowsBlurWidth)
{
    const float inf = std::numeric_limits<float>::infinity();
    const KernelCase cases[] = {
        {0.0f, 100, {255}, 255},
        {2.0f, 100, {255, 155, 35}, 635},
        {-3.0f, 100, {255}, 255},                 // never narrower than one tap
        {std::nanf(""), 100, {255}, 255},         // not finite: no blur
        {inf, 100, {255}, 255},
        {-inf, 100, {255}, 255},
        {2.0f, 2, {255, 155}, 565},               // at most the layer's longer side
    };
    for (const KernelCase& c : cases) {
        uint32_t divisor = 0;
        EXPECT_EQ(Kernel(c.blurPixels, c.maxSize, &divisor), c.kernel) << c.blurPixels;
        EXPECT_EQ(divisor, c.divisor) << c.blurPixels;
    }
}

TEST(ShadowBlur, OpaqueLineFallsOffOnlyNearItsEnds)
{
    uint32_t divisor = 0;
    const std::vector<uint8_t> kernel = Kernel(2.0f, 100, &divisor);
    std::vector<uint8_t> in(10 * 4, 255), out(10 * 4, 0);
    BlurAlphaChannel(out.data(), in.data(), kernel.data(), 10, 1, 4, 0, 3, divisor);
    const int expected[10] = {178, 240, 255, 255, 255, 255, 255, 255, 240, 178};
    for (int j = 0; j < 10; ++j) EXPECT_EQ(out[4 * j], expected[j]) << j;
}

TEST(ShadowBlur, NoBlurKeepsEveryAlphaByte)
{
    const Grid alpha = RunnyNoise(13, 9, 7);
    std::vector<uint8_t> pixels = Pixels(alpha, 3, false, 0x5A);
    ASSERT_TRUE(BlurLayerAlpha(pixels.data(), int(pixels.size()), 13, 9, 0.0f, 3, false));
    EXPECT_EQ(AlphaOf(pixels, 13, 9, 3), alpha);
}

struct BlurCase {
    int width, height;
    float blurPixels;
    int alphaIndex;
    bool bottomUp;
};

TEST(ShadowBlur, MatchesPlainConvolution)
{
    const BlurCase cases[] = {
        {37, 23, 2.0f, 3, true},   {37, 23, 5.5f, 3, false}, {64, 3, 6.0f, 3, true},
        {1, 40, 3.0f, 0, false},   {9, 9, 8.0f, 3, true},    // lines shorter than the kernel's reach
        {2, 40, 30.0f, 3, true},   // a blur far wider than the narrow side
        {2, 10, 30.0f, 3, false},  // ... and than the longer one
        {50, 50, 1.0f, 2, false},
    };
    unsigned seed = 1;
    for (const BlurCase& c : cases) {
        const Grid alpha = RunnyNoise(c.width, c.height, seed++);
        uint32_t divisor = 0;
        const std::vector<uint8_t> kernel = Kernel(c.blurPixels, std::max(c.width, c.height), &divisor);
        std::vector<uint8_t> pixels = Pixels(alpha, c.alphaIndex, c.bottomUp, 0x77);
        ASSERT_TRUE(BlurLayerAlpha(pixels.data(), int(pixels.size()), c.width, c.height, c.blurPixels,
                                   c.alphaIndex, c.bottomUp));
        EXPECT_EQ(AlphaOf(pixels, c.width, c.height, c.alphaIndex), ReferenceBlur(alpha, kernel, divisor))
            << c.width << "x" << c.height << " blur " << c.blurPixels;
        // The colour bytes are not the blur's business.
        for (size_t i = 0; i < pixels.size(); ++i) {
            if (int(i % 4) != c.alphaIndex) {
                ASSERT_EQ(pixels[i], 0x77) << i;
            }
        }
    }
}

TEST(ShadowBlur, BottomUpPixelComesOutTopRowFirst)
{
    Grid alpha(4, std::vector<int>(5, 0));
    alpha[0][1] = 255;  // top row of the image: the last row of a bottom-up buffer
    std::vector<uint8_t> pixels = Pixels(alpha, 3, true, 0);
    ASSERT_EQ(pixels[(3 * 5 + 1) * 4 + 3], 255);
    ASSERT_TRUE(BlurLayerAlpha(pixels.data(), int(pixels.size()), 5, 4, 0.0f, 3, true));
    EXPECT_EQ(AlphaOf(pixels, 5, 4, 3), alpha);
}

TEST(ShadowBlur, ShortLinesStayBetweenTheirGuards)
{
    // Three lines of 3 pixels, each between guard pixels, blurred with a
    // 5-tap kernel: a pass reading past its line would pick up the 255 guards,
    // one writing past it would change the output's guards.
    uint32_t divisor = 0;
    const std::vector<uint8_t> kernel = Kernel(4.0f, 100, &divisor);
    ASSERT_EQ(kernel.size(), 5u);
    const int len = 3, lines = 3, stride = 4 * (len + 8);
    std::vector<uint8_t> in(size_t(stride) * lines + 64, 255);
    const std::vector<std::vector<int>> values = {{10, 200, 30}, {0, 0, 0}, {255, 0, 128}};
    for (int i = 0; i < lines; ++i)
        for (int j = 0; j < len; ++j) in[32 + size_t(i) * stride + 4 * j] = uint8_t(values[i][j]);
    const int outStep = 4 * lines + 16;
    std::vector<uint8_t> out(size_t(outStep) * (len + 2), 0xEE);
    BlurAlphaChannel(out.data() + outStep, in.data() + 32, kernel.data(), len, lines, outStep, stride, 5,
                     divisor);
    for (size_t b = 0; b < out.size(); ++b) {
        const size_t row = b / outStep, column = b % outStep;
        const bool written = row >= 1 && row <= size_t(len) && column % 4 == 0 && column < size_t(4 * lines);
        if (written)
            EXPECT_EQ(out[b], CutTap(values[column / 4], int(row - 1), kernel, divisor)) << row << "," << column;
        else
            EXPECT_EQ(out[b], 0xEE) << "guard " << b;
    }
}

TEST(ShadowBlur, RefusesSizesThatDoNotFitTheBuffer)
{
    std::vector<uint8_t> pixels(4 * 6, 9);
    const std::vector<uint8_t> before = pixels;
    EXPECT_FALSE(BlurLayerAlpha(pixels.data(), 24, 3, 3, 2.0f, 3, false));
    EXPECT_FALSE(BlurLayerAlpha(pixels.data(), 24, 0, 6, 2.0f, 3, false));
    EXPECT_FALSE(BlurLayerAlpha(pixels.data(), 24, 6, 1, 2.0f, 4, false));
    EXPECT_EQ(pixels, before);
}

}  // namespace
}  // namespace ikit::igfx

/*
 * Turns pixels that tests read back into PNG files for a person to look at. TestFrameName builds a
 * name from the running gtest test and numbers repeated saves. SaveTestFrame lays premultiplied
 * RGBA over a checkerboard, turns bottom-up rows the right way and writes the file with
 * stb_image_write. PrintedToRgba and SavePrintedFrame feed 0xAARRGGBB window prints into that same
 * path. The name and count are static, so they are shared by every call on the test thread.
 */
#include "graphics/tests/test_frame_png.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

// Static, so it sits beside test files that carry the writer themselves.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace ikit::igfx::testing {

std::string TestFrameName()
{
  static std::string last;
  static int count = 0;
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "frame";
  std::replace(name.begin(), name.end(), '/', '_');
  // The count only rises while calls keep coming from the same test: a third save in Suite.Test
  // gets "-3". Any other name, including a return to an earlier one, starts again at 1.
  count = name == last ? count + 1 : 1;
  last = name;
  return count == 1 ? name : name + "-" + std::to_string(count);
}

void SaveTestFrame(const std::string& name, const uint8_t* rgba, int width, int height, bool bottomUp)
{
  if (width <= 0 || height <= 0) return;
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> opaque(row * height);
  for (int y = 0; y < height; ++y) {
    const uint8_t* from = rgba + row * (bottomUp ? height - 1 - y : y);
    uint8_t* to = &opaque[row * y];
    for (int x = 0; x < width; ++x) {
      // Over a grey checkerboard, so white ink and what is left transparent both show.
      const int back = ((x / 8 + y / 8) % 2) ? 96 : 160;
      const uint8_t* px = from + x * 4;
      // Premultiplied colour plus the uncovered share of the backdrop. Alpha 0 over back 160 turns
      // channel 0 into 0 + 255*160/255 = 160. Alpha 255 leaves the channel as it is. min caps sums
      // over 255.
      for (int c = 0; c < 3; ++c) to[x * 4 + c] = static_cast<uint8_t>(std::min(255, px[c] + (255 - px[3]) * back / 255));
      to[x * 4 + 3] = 255;
    }
  }
  std::error_code ignored;
  std::filesystem::create_directories(QUILLORN_TEST_FRAMES_DIR, ignored);
  const std::string path = std::string(QUILLORN_TEST_FRAMES_DIR) + "\\" + name + ".png";
  stbi_write_png(path.c_str(), width, height, 4, opaque.data(), static_cast<int>(row));
}

std::vector<uint8_t> PrintedToRgba(const std::vector<uint32_t>& pixels)
{
  std::vector<uint8_t> rgba;
  rgba.reserve(pixels.size() * 4);
  for (uint32_t p : pixels)
    for (int shift : {16, 8, 0, 24}) rgba.push_back(static_cast<uint8_t>(p >> shift));
  return rgba;
}

void SavePrintedFrame(const std::vector<uint32_t>& pixels, int width, int height)
{
  SaveTestFrame(TestFrameName(), PrintedToRgba(pixels).data(), width, height, false);
}

}  // namespace ikit::igfx::testing

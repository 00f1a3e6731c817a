#pragma once
// Saves frames that pixel tests read back as PNG files under the folder the
// build passes in, so a person can look at what was drawn. Test thread only.

#include <cstdint>
#include <string>
#include <vector>

namespace ikit::igfx::testing {

// "Suite.Test" for the running test's first frame, "Suite.Test-2" and on for later ones.
std::string TestFrameName();

// Writes width x height premultiplied RGBA bytes, laid over a grey checkerboard,
// as <folder>/<name>.png; rows bottom row first when bottomUp. Failing to write
// is ignored: the picture is for people, the assertions stay with the tests.
void SaveTestFrame(const std::string& name, const uint8_t* rgba, int width, int height, bool bottomUp);

// A window printed as 0xAARRGGBB pixels, top row first, as RGBA bytes.
std::vector<uint8_t> PrintedToRgba(const std::vector<uint32_t>& pixels);
// Saves a printed window as the running test's next frame.
void SavePrintedFrame(const std::vector<uint32_t>& pixels, int width, int height);

}  // namespace ikit::igfx::testing

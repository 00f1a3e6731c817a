#pragma once
// A hidden window whose pixel format is multisampled (4 samples, as a driver
// that forces antialiasing gives every window) with a GL context of its own,
// current while the object lives; the caller's context comes back after.
// Windows made by a GLWindowSurface meanwhile take its pixel format and context.
// Test (or bench) thread only.

#include <windows.h>

namespace ikit::igfx::testing {

class MultisampledContext {
public:
  MultisampledContext();
  ~MultisampledContext();
  MultisampledContext(const MultisampledContext&) = delete;
  MultisampledContext& operator=(const MultisampledContext&) = delete;

  // False when the driver offers no multisampled window format or a step failed.
  bool Ready() const { return ready_; }

private:
  HDC previousDC_ = nullptr;
  HGLRC previousContext_ = nullptr;
  HWND window_ = nullptr;
  HDC dc_ = nullptr;
  HGLRC context_ = nullptr;
  bool ready_ = false;
};

}  // namespace ikit::igfx::testing

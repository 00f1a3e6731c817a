// Sample format conversion between the host's 64-bit and the plug-in's 32-bit
// buffers. Audio thread; no allocation.
#pragma once

namespace ikit {

// Values beyond the float range (infinities included) saturate to +-FLT_MAX.
void ConvertDoubleToFloat(const double* in, float* out, int frames);
void ConvertFloatToDouble(const float* in, double* out, int frames);

}  // namespace ikit

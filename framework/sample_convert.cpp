#include "framework/sample_convert.h"

#include <cfloat>

namespace ikit {

void ConvertDoubleToFloat(const double* in, float* out, int frames)
{
    // A finite double beyond the float range has no defined conversion: saturate
    // it. NaN fails both tests and converts as itself.
    constexpr double kLargest = FLT_MAX;
    for (int i = 0; i < frames; ++i) {
        const double v = in[i];
        out[i] = static_cast<float>(v > kLargest ? kLargest : (v < -kLargest ? -kLargest : v));
    }
}

void ConvertFloatToDouble(const float* in, double* out, int frames)
{
    for (int i = 0; i < frames; ++i)
        out[i] = in[i];
}

}  // namespace ikit

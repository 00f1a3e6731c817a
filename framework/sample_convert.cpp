#include "framework/sample_convert.h"

namespace ikit {

void ConvertDoubleToFloat(const double* in, float* out, int frames)
{
    for (int i = 0; i < frames; ++i)
        out[i] = static_cast<float>(in[i]);
}

void ConvertFloatToDouble(const float* in, double* out, int frames)
{
    for (int i = 0; i < frames; ++i)
        out[i] = in[i];
}

}  // namespace ikit

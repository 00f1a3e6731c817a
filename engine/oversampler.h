// 4x oversampling of one channel: two cascaded 2x half-band interpolators up, two
// cascaded 2x half-band decimators and a 1.5-sample allpass down. Together they
// delay the wet path by 61 input samples at low frequencies, matching the dry line.
// Audio thread only.
#pragma once

#include "engine/halfband_fir.h"

// Raises one input sample to four sub-samples at 4x the rate, passband gain 1.
void UpsampleFourTimes(HalfbandFir& upFir119, HalfbandFir& upFir51, float x, float sub[4]);

// Brings four wet sub-samples back to one sample and runs it through the allpass
// (z^-1 - 0.2) / (1 - 0.2 z^-1); allpassState holds its previous input and output.
float DownsampleFourTimes(HalfbandFir& downFir35, HalfbandFir& downFir79, float allpassState[2],
                          const float wet[4]);

// One step of the allpass that ends DownsampleFourTimes: e in, y out.
inline float AllpassTick(float state[2], float e)
{
    const float y = state[0] - 0.2f * e + 0.2f * state[1];
    state[0] = FlushFilterMemory(e);
    state[1] = FlushFilterMemory(y);
    return y;
}

// Block forms: bit for bit what frames consecutive calls of the functions above give,
// leaving the filters to go on exactly as those would, but computed several samples
// at a time; the two forms may be mixed freely.
// Upsampling needs only the input, so a block can be raised before its wet path
// runs; downsampling can follow once the block's wet sub-samples are all there.
// sub and wet hold 4 * frames values, s0..s3 of each sample in turn.
void UpsampleBlock(HalfbandFir& upFir119, HalfbandFir& upFir51, const float* x, int frames, float* sub);
void DownsampleBlock(HalfbandFir& downFir35, HalfbandFir& downFir79, float allpassState[2], const float* wet,
                     int frames, float* out);

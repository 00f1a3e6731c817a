#include "engine/oversampler.h"

// The streams the filters keep: upFir119 the input x; upFir51 the 2x stream
// z = 2 u0, 2 u1, ... of the first stage's outputs, without the zeros the second
// stage stuffs between them; downFir35 the wet sub-samples w0, w2 and w1, w3 as two
// phases; downFir79 the decimated d0 and d2 as two phases.

void UpsampleFourTimes(HalfbandFir& upFir119, HalfbandFir& upFir51, float x, float sub[4])
{
    ReserveHalfband(upFir119, 1, 1);
    float* xs = upFir119.history + upFir119.end;
    xs[0] = FlushFilterMemory(x);
    ++upFir119.end;
    // Each 2x step stuffs a zero between samples, so u1 meets only the centre tap;
    // doubling restores the passband gain.
    const float u0 = HalfbandSum(kEvenTaps119, xs);
    const float u1 = 0.0f + kHalfbandCentreTap * xs[-29];

    ReserveHalfband(upFir51, 1, 2);
    float* z = upFir51.history + upFir51.end;
    z[0] = FlushFilterMemory(2.0f * u0);
    z[1] = FlushFilterMemory(2.0f * u1);
    upFir51.end += 2;
    sub[0] = 2.0f * HalfbandSum(kEvenTaps51, z);
    sub[1] = 2.0f * (0.0f + kHalfbandCentreTap * z[-12]);
    sub[2] = 2.0f * HalfbandSum(kEvenTaps51, z + 1);
    sub[3] = 2.0f * (0.0f + kHalfbandCentreTap * z[-11]);
}

float DownsampleFourTimes(HalfbandFir& downFir35, HalfbandFir& downFir79, float allpassState[2],
                          const float wet[4])
{
    // Only every other output of a decimator is kept, so the odd sub-samples meet
    // only the centre tap.
    ReserveHalfband(downFir35, 2, 2);
    float* wEven = HalfbandPhase<2>(downFir35, 0) + downFir35.end;
    float* wOdd = HalfbandPhase<2>(downFir35, 1) + downFir35.end;
    wEven[0] = FlushFilterMemory(wet[0]);
    wOdd[0] = FlushFilterMemory(wet[1]);
    wEven[1] = FlushFilterMemory(wet[2]);
    wOdd[1] = FlushFilterMemory(wet[3]);
    downFir35.end += 2;
    const float d0 = HalfbandSumWithCentre(kEvenTaps35, wEven, wOdd[-9]);
    const float d2 = HalfbandSumWithCentre(kEvenTaps35, wEven + 1, wOdd[-8]);

    ReserveHalfband(downFir79, 2, 1);
    float* dEven = HalfbandPhase<2>(downFir79, 0) + downFir79.end;
    float* dOdd = HalfbandPhase<2>(downFir79, 1) + downFir79.end;
    dEven[0] = FlushFilterMemory(d0);
    dOdd[0] = FlushFilterMemory(d2);
    ++downFir79.end;
    const float e = HalfbandSumWithCentre(kEvenTaps79, dEven, dOdd[-20]);

    return AllpassTick(allpassState, e);
}

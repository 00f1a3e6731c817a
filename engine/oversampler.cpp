#include "engine/oversampler.h"

namespace {

// A tick that pushes a stuffed zero. The history alternates between samples and
// stuffed zeros, so only the centre tap meets a sample; the other products are
// signed zeros, which leave a sum that starts at +0 unchanged.
template <std::size_t N>
float StuffedZeroTick(HalfbandFir& ring, const std::array<float, N>& taps)
{
    constexpr std::size_t centre = (N - 1) / 2;
    const std::uint64_t now = ring.index;
    ring.history[now & kHalfbandRingMask] = 0.0f;
    ring.index = now + 1;
    return 0.0f + taps[centre] * ring.history[(now - centre) & kHalfbandRingMask];
}

} // namespace

void UpsampleFourTimes(HalfbandFir& upFir119, HalfbandFir& upFir51, float x, float sub[4])
{
    // Each 2x step stuffs a zero between samples; doubling restores the passband gain.
    const float u0 = HalfbandTick119(upFir119, x, kHalfbandTaps119);
    const float u1 = StuffedZeroTick(upFir119, kHalfbandTaps119);
    sub[0] = 2.0f * HalfbandTick51(upFir51, 2.0f * u0, kHalfbandTaps51);
    sub[1] = 2.0f * StuffedZeroTick(upFir51, kHalfbandTaps51);
    sub[2] = 2.0f * HalfbandTick51(upFir51, 2.0f * u1, kHalfbandTaps51);
    sub[3] = 2.0f * StuffedZeroTick(upFir51, kHalfbandTaps51);
}

float DownsampleFourTimes(HalfbandFir& downFir35, HalfbandFir& downFir79, float allpassState[2],
                          const float wet[4])
{
    // Only every other output of a decimator is kept; the others are just pushed.
    const float d0 = HalfbandTick35(downFir35, wet[0], kHalfbandTaps35);
    PushHalfbandFir(downFir35, wet[1]);
    const float d2 = HalfbandTick35(downFir35, wet[2], kHalfbandTaps35);
    PushHalfbandFir(downFir35, wet[3]);
    const float e = HalfbandTick79(downFir79, d0, kHalfbandTaps79);
    PushHalfbandFir(downFir79, d2);

    const float y = allpassState[0] - 0.2f * e + 0.2f * allpassState[1];
    allpassState[0] = FlushFilterMemory(e);
    allpassState[1] = FlushFilterMemory(y);
    return y;
}

#include "engine/halfband_fir.h"

namespace {

// The centre of every table sits at an odd position, so the non-zero taps are the
// centre and the even positions.
template <std::size_t N>
float HalfbandTick(HalfbandFir& ring, float x, const std::array<float, N>& taps)
{
    static_assert((N - 1) / 2 % 2 == 1, "centre tap expected at an odd position");
    constexpr std::size_t centre = (N - 1) / 2;
    const std::uint64_t now = ring.index;
    ring.history[now & kHalfbandRingMask] = FlushFilterMemory(x);
    float acc = 0.0f;
    for (std::size_t k = 0; k < centre; k += 2)
        acc = acc + taps[k] * ring.history[(now - k) & kHalfbandRingMask];
    acc = acc + taps[centre] * ring.history[(now - centre) & kHalfbandRingMask];
    for (std::size_t k = centre + 1; k < N; k += 2)
        acc = acc + taps[k] * ring.history[(now - k) & kHalfbandRingMask];
    ring.index = now + 1;
    return acc;
}

} // namespace

void ClearHalfbandFir(HalfbandFir& ring)
{
    for (float& h : ring.history)
        h = 0.0f;
    ring.index = 0;
}

float HalfbandTick119(HalfbandFir& ring, float x, const std::array<float, 119>& taps)
{
    return HalfbandTick(ring, x, taps);
}

float HalfbandTick51(HalfbandFir& ring, float x, const std::array<float, 51>& taps)
{
    return HalfbandTick(ring, x, taps);
}

float HalfbandTick35(HalfbandFir& ring, float x, const std::array<float, 35>& taps)
{
    return HalfbandTick(ring, x, taps);
}

float HalfbandTick79(HalfbandFir& ring, float x, const std::array<float, 79>& taps)
{
    return HalfbandTick(ring, x, taps);
}

// Half-band FIR filters of the 4x oversampler: their histories, tap tables and the
// polyphase sums they are made of. Audio thread only (the tables are read-only and
// may be read anywhere).
#pragma once

#include <array>
#include <cstddef>

// What one filter remembers, as one stream or as two phase streams side by side,
// oldest value first. Linear streams let a block of sums read straight from memory;
// when a stream runs out of room its newest values move to the front.
inline constexpr int kHalfbandSpan = 512;
// Values kept when a stream moves to the front: at least the longest look-back.
inline constexpr int kHalfbandKeep = 64;
struct HalfbandFir {
    float history[kHalfbandSpan]; // zero-initialised, a filter that has heard silence
    int end = kHalfbandKeep;      // values in each phase, the ones at the front included
};
// Room past the newest value for block passes that run a vector beyond it.
inline constexpr int kHalfbandSlack = 8;

// What a filter memory keeps of a value: 0 for a non-finite one or one of magnitude
// at most 1e-25. Every product of a kept value with a tap is then a normal float, and
// so is every sum of such products, so no denormal ever slows the filters down.
inline float FlushFilterMemory(float v)
{
    const float magnitude = v < 0.0f ? -v : v;
    // 1e-25f is the first float above 1e-25, so this keeps exactly what the
    // engine's other memories keep.
    return magnitude >= 1e-25f && magnitude <= 3.402823466e38f ? v : 0.0f;
}

namespace halfband_detail {

// A half-band table from the taps at odd distances 1, 3, 5, ... from its centre:
// symmetric, 0.5 in the centre and exactly 0 at every other even distance.
template <std::size_t N, std::size_t H>
constexpr std::array<float, N> ExpandHalfband(const float (&odd)[H])
{
    static_assert(N == 4 * H - 1, "a half-band table has 4 * (odd taps) - 1 taps");
    std::array<float, N> taps{};
    constexpr std::size_t centre = (N - 1) / 2;
    taps[centre] = 0.5f;
    for (std::size_t i = 0; i < H; ++i) {
        const std::size_t d = 2 * i + 1;
        taps[centre - d] = odd[i];
        taps[centre + d] = odd[i];
    }
    return taps;
}

// The taps at even positions, in table order: with the centre at an odd position
// these are all the non-zero taps but the centre.
template <std::size_t N>
constexpr std::array<float, (N + 1) / 2> EvenPositions(const std::array<float, N>& taps)
{
    static_assert((N - 1) / 2 % 2 == 1, "centre tap expected at an odd position");
    std::array<float, (N + 1) / 2> even{};
    for (std::size_t j = 0; j < even.size(); ++j)
        even[j] = taps[2 * j];
    return even;
}

inline constexpr float kOdd119[] = {
    0.317925066f,    -0.104973629f,   0.0617977567f,   -0.0428969041f,  0.0321118683f,   -0.0250410084f,
    0.0199951734f,   -0.0161885954f,  0.0132067157f,   -0.0108101126f,  0.00885046832f,  -0.00723040663f,
    0.00588266179f,  -0.00475856382f, 0.00382135832f,  -0.00304217986f, 0.00239756447f,  -0.00186787825f,
    0.00143631513f,  -0.0010882538f,  0.000810843427f, -0.000592734839f, 0.000423903402f, -0.000295527861f,
    0.000199900125f, -0.000130350774f, 8.1180362e-05f,  -4.75897468e-05f, 2.56071653e-05f, -1.44136429e-05f,
};
inline constexpr float kOdd79[] = {
    0.317587584f,    -0.104091369f,   0.0603758991f,   -0.0409790613f,  0.0297594052f,   -0.0223282557f,
    0.0170054175f,   -0.0130099896f,  0.00992821995f,  -0.0075176158f,  0.00562330987f,  -0.00413847296f,
    0.00298417709f,  -0.00209866604f, 0.00143147656f,  -0.00094019057f, 0.000588640338f, -0.000345915789f,
    0.000185793877f, -0.000103024773f,
};
inline constexpr float kOdd51[] = {
    0.316512108f,    -0.100874059f,    0.0552896447f,  -0.0344183631f,  0.0222049579f,  -0.0142925894f,
    0.00897830352f,  -0.00541209802f,  0.00307889702f, -0.00161964225f, 0.000764389348f, -0.000306506961f,
    9.49577006e-05f,
};
inline constexpr float kOdd35[] = {
    0.315133333f,    -0.0971128643f,   0.0496726185f,  -0.0277348291f,  0.0153112393f,  -0.0079422025f,
    0.00369779812f,  -0.00144656817f,  0.000421459379f,
};

} // namespace halfband_detail

// 1x -> 2x interpolator.
inline constexpr std::array<float, 119> kHalfbandTaps119 = halfband_detail::ExpandHalfband<119>(halfband_detail::kOdd119);
// 2x -> 4x interpolator.
inline constexpr std::array<float, 51> kHalfbandTaps51 = halfband_detail::ExpandHalfband<51>(halfband_detail::kOdd51);
// 4x -> 2x decimator.
inline constexpr std::array<float, 35> kHalfbandTaps35 = halfband_detail::ExpandHalfband<35>(halfband_detail::kOdd35);
// 2x -> 1x decimator.
inline constexpr std::array<float, 79> kHalfbandTaps79 = halfband_detail::ExpandHalfband<79>(halfband_detail::kOdd79);

inline constexpr auto kEvenTaps119 = halfband_detail::EvenPositions(kHalfbandTaps119);
inline constexpr auto kEvenTaps51 = halfband_detail::EvenPositions(kHalfbandTaps51);
inline constexpr auto kEvenTaps35 = halfband_detail::EvenPositions(kHalfbandTaps35);
inline constexpr auto kEvenTaps79 = halfband_detail::EvenPositions(kHalfbandTaps79);
inline constexpr float kHalfbandCentreTap = 0.5f;

// Zero history in every phase.
void ClearHalfbandFir(HalfbandFir& fir);

// Phase p of a filter whose history is split into kPhases streams.
template <int kPhases>
float* HalfbandPhase(HalfbandFir& fir, int p)
{
    return fir.history + p * (kHalfbandSpan / kPhases);
}

// Moves the newest kHalfbandKeep values of each phase to the front.
void MoveHalfbandToFront(HalfbandFir& fir, int phases);

// Makes room for n more values (and the slack) in each of the phases.
inline void ReserveHalfband(HalfbandFir& fir, int phases, int n)
{
    if (fir.end + n + kHalfbandSlack > kHalfbandSpan / phases)
        MoveHalfbandToFront(fir, phases);
}

// A polyphase branch at one position: the even-position taps against a stream s
// (s[0] at the output's own position, s[-j] j steps before), summed in table order
// in single precision from +0. The odd positions hold stuffed zeros or belong to
// another phase. The first form leaves out the centre tap, which meets a stuffed
// zero there: a product that cannot change a sum starting at +0 (such a sum is never
// -0, and adding a signed zero to it leaves it alone). The second adds the centre
// tap's product with centre where it falls in table order, after the first half.
template <std::size_t K>
float HalfbandSum(const std::array<float, K>& even, const float* s)
{
    float acc = 0.0f;
    for (std::size_t j = 0; j < K; ++j)
        acc = acc + even[j] * s[-static_cast<std::ptrdiff_t>(j)];
    return acc;
}

template <std::size_t K>
float HalfbandSumWithCentre(const std::array<float, K>& even, const float* s, float centre)
{
    float acc = 0.0f;
    for (std::size_t j = 0; j < K / 2; ++j)
        acc = acc + even[j] * s[-static_cast<std::ptrdiff_t>(j)];
    acc = acc + kHalfbandCentreTap * centre;
    for (std::size_t j = K / 2; j < K; ++j)
        acc = acc + even[j] * s[-static_cast<std::ptrdiff_t>(j)];
    return acc;
}

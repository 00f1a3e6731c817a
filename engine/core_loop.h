// The feedback loop of a network, one sub-sample at a time: what enters the
// chains and what the chains' output leaves in the loop. Only this part is serial
// from one sub-sample to the next, so it is kept short: the loop values stay in
// registers, and the guards on them branch around their clamping, which never
// changes a value in range. Always inlined: a call on the loop would cost more
// than the loop step, and the wide road compiles these for its own instructions.
// Audio thread only.
#pragma once

#include "engine/phaser_core.h"

#include <numbers>

namespace core_loop {

inline constexpr double kSqrtHalf = std::numbers::sqrt2 / 2.0;

[[gnu::always_inline]] inline SignalPair LoadPair(const double v[2])
{
    return SignalPair{v[0], v[1]};
}

[[gnu::always_inline]] inline void StorePair(SignalPair p, double v[2])
{
    v[0] = p[0];
    v[1] = p[1];
}

[[gnu::always_inline]] inline SignalPair Swapped(SignalPair p)
{
    return SignalPair{p[1], p[0]};
}

// GuardSignalPair; a value inside the limits passes by a predicted branch instead
// of through the clamp, so the loop does not wait for the clamp's result.
[[gnu::always_inline]] inline SignalPair GuardLoopSignal(SignalPair v)
{
    if (__builtin_expect(BothLanes(MagnitudePair(v) <= kSignalLimit), 1))
        return v;
    return GuardSignalPair(v);
}

// Whether both lanes lie in (1e-25, 64], where guard and flush leave a value as it is.
[[gnu::always_inline]] inline bool PassesGuards(SignalPair v)
{
    const SignalPair m = MagnitudePair(v);
    return BothLanes((m > kFlushThreshold) & (m <= kSignalLimit));
}

// Whether both lanes are +0 or -0, which the guards keep and the flush makes +0.
[[gnu::always_inline]] inline bool BothZero(SignalPair v)
{
    return BothLanes(MagnitudePair(v) == 0.0);
}

// FlushTinyPair(GuardSignalPair(v)), the same way; silence, where the loop holds
// zeros, also passes without waiting for the flush.
[[gnu::always_inline]] inline SignalPair GuardAndFlushLoopSignal(SignalPair v)
{
    if (__builtin_expect(PassesGuards(v), 1))
        return v;
    if (BothZero(v))
        return SignalPair{0.0, 0.0};
    return FlushTinyPair(GuardSignalPair(v));
}

// What enters the chains: the driven input plus the fed-back loop signal.
[[gnu::always_inline]] inline SignalPair LoopInput(const TickSettings& t, SignalPair driven, SignalPair feedback)
{
    SignalPair fbIn = feedback;
    // Without crossfeed the blend is feedback * 1 + swapped * 0, which is feedback
    // itself: the stored feedback is finite and never -0.
    if (t.crossfeed != 0.0)
        fbIn = feedback * (1.0 - t.crossfeed) + Swapped(feedback) * t.crossfeed;
    return GuardLoopSignal(driven + t.feedbackAmount * fbIn);
}

struct ChainOutput {
    SignalPair out;       // what each channel outputs
    SignalPair feedback;  // what each channel feeds back
};

// The loop signals of one core, carried from sub-sample to sub-sample.
struct LoopState {
    SignalPair feedback;  // loop signal of the previous sub-sample
    SignalPair toneLp;    // feedback tone's low-pass memory
};

[[gnu::always_inline]] inline LoopState LoadLoop(const PhaserCore& core)
{
    return {LoadPair(core.feedback), LoadPair(core.feedbackToneLp)};
}

[[gnu::always_inline]] inline void StoreLoop(const LoopState& s, PhaserCore& core)
{
    StorePair(s.feedback, core.feedback);
    StorePair(s.toneLp, core.feedbackToneLp);
}

// Feedback tone and the stored feedback from the chains' output; returns the
// core's output sub-sample.
[[gnu::always_inline]] inline SignalPair CloseLoop(const PhaserCore& core, const TickSettings& t, ChainOutput chain, LoopState& s)
{
    const SignalPair src = chain.feedback;
    const SignalPair lp = FlushTinyPair((1.0 - t.toneCoef) * src + t.toneCoef * s.toneLp);
    s.toneLp = lp;
    // Positive tone tilts the loop towards highs, negative towards lows. At 0 the
    // tilt is (src - lp) * 0 + 1 * src, which the guards below make src itself.
    const double tone = t.feedbackTone;
    SignalPair fb = src;
    if (tone != 0.0)
        fb = tone >= 0.0 ? (src - lp) * tone + (1.0 - tone) * src : (tone + 1.0) * src - lp * tone;
    SignalPair y;
    if (tone == 0.0 && core.family != kPhaserOtaSweep && __builtin_expect(PassesGuards(src), 1)) {
        // Stored feedback and output are then one value (only OTA outputs something
        // else than it feeds back), so one check serves both guards.
        s.feedback = src;
        y = src;
    } else {
        // Flushed like every other memory: otherwise, once the input stops, the
        // loop circulates the smallest denormal forever.
        s.feedback = GuardAndFlushLoopSignal(fb);
        y = GuardSignalPair(chain.out);
    }
    if (core.routing == kRoutingMidSide)
        y = SignalPair{(y[0] + y[1]) * kSqrtHalf, (y[0] - y[1]) * kSqrtHalf};
    return y;
}

// Dual Bank's output: the banks blended by Bank Balance.
[[gnu::always_inline]] inline ChainOutput DualBankOutput(const TickSettings& t, SignalPair bank0, SignalPair bank1)
{
    const double balance = (t.bankBalance + 100.0) * 0.005;
    const SignalPair y = (1.0 - balance) * bank0 + balance * bank1;
    return {y, y};
}

} // namespace core_loop

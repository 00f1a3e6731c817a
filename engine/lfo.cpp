#include "engine/lfo.h"

#include <bit>
#include <cstdint>

#include "engine/signal_guards.h"
#include "engine/tempo_sync.h"

double LfoRateHz(const LfoControls& controls)
{
    if (!controls.tempoSync)
        return controls.rateHz;
    const double beats =
        NoteDivisionBeats(controls.noteDivision, controls.timeSigNumerator, controls.timeSigDenominator);
    return controls.tempoBpm / (beats * 60.0);
}

namespace {

double Quotient(KeptQuotient& kept, double numerator, double denominator)
{
    if (!kept.valid || std::bit_cast<uint64_t>(numerator) != std::bit_cast<uint64_t>(kept.numerator) ||
        std::bit_cast<uint64_t>(denominator) != std::bit_cast<uint64_t>(kept.denominator)) {
        kept.valid = true;
        kept.numerator = numerator;
        kept.denominator = denominator;
        kept.quotient = numerator / denominator;
    }
    return kept.quotient;
}

}  // namespace

void StepLfo(const LfoControls& controls, double hold, double dir, const LfoOutputs& lfo)
{
    LfoQuotients& q = lfo.quotients;
    const double increment = Quotient(q.cyclesPerSample, LfoRateHz(controls), controls.sampleRate);
    lfo.lfoCycles = lfo.lfoCycles + increment * dir * (1.0 - hold);
    const double left = lfo.lfoCycles + Quotient(q.lfoPhase, controls.lfoPhaseDeg, 360.0);
    const double phase[2] = {left, left + Quotient(q.stereoPhase, controls.stereoPhaseDeg, 360.0)};
    EvaluateLfoPair(phase, controls.waveform, controls.skew, lfo.points);
    for (int ch = 0; ch < 2; ++ch) {
        const double raw = lfo.points[ch].value;
        // Flushed like every filter memory: gliding onto a value of exactly 0 (held
        // Sine at its zero crossing) would otherwise end on a denormal for good.
        lfo.lfoSmoothed[ch] = FlushTiny((lfo.lfoSmoothed[ch] - raw) * controls.modSmoothingCoef + raw);
    }
}

void LfoTravel(const LfoPoint points[2], int waveform, double barberPosition[2])
{
    for (int ch = 0; ch < 2; ++ch)
        barberPosition[ch] = LfoPointTravel(points[ch], waveform);
}

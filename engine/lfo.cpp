#include "engine/lfo.h"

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

void StepLfo(const LfoControls& controls, double hold, double dir, const LfoOutputs& lfo)
{
    lfo.lfoCycles = lfo.lfoCycles + LfoRateHz(controls) / controls.sampleRate * dir * (1.0 - hold);
    const double left = lfo.lfoCycles + controls.lfoPhaseDeg / 360.0;
    const double phase[2] = {left, left + controls.stereoPhaseDeg / 360.0};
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

#include "engine/lfo.h"

#include "engine/tempo_sync.h"

double SyncedLfoRateHz(const LfoControls& controls)
{
    const double beats =
        NoteDivisionBeats(controls.noteDivision, controls.timeSigNumerator, controls.timeSigDenominator);
    return controls.tempoBpm / (beats * 60.0);
}


#include "engine/lfo.h"

#include "engine/tempo_sync.h"

double SyncedLfoRateHz(double tempoBpm, int noteDivision, int timeSigNumerator, int timeSigDenominator)
{
    const double beats = NoteDivisionBeats(noteDivision, timeSigNumerator, timeSigDenominator);
    return tempoBpm / (beats * 60.0);
}

void DivideLfoOperands(LfoQuotients& q, const double operands[4])
{
    q.valid = true;
    for (int i = 0; i < 4; ++i)
        q.operands[i] = operands[i];
    q.cyclesPerSample = operands[0] / operands[1];
    q.lfoPhase = operands[2] / 360.0;
    q.stereoPhase = operands[3] / 360.0;
}

SignalPair LfoSineAfterMiss(LfoAhead& ahead, const LfoCourse& course, const double phase[2], double skew)
{
    // A guess that failed means something moves: a while of single steps before
    // the next run, so moving controls cost little more than a step each.
    if (ahead.next < ahead.count)
        ahead.coolDown = kLfoAheadSteps;
    ahead.count = 0;
    ahead.next = 0;
    if (ahead.coolDown > 0) {
        --ahead.coolDown;
        return SinPair(SineLfoAngles(phase, skew));
    }
    // The phases the steps ahead reach with the step's own operations, their angles
    // and sines.
    double cycles = course.cycles;
    for (int k = 0; k < kLfoAheadSteps; ++k) {
        if (k > 0)
            cycles = cycles + course.advance;
        const double left = cycles + course.leftOffset;
        ahead.phase[k][0] = left;
        ahead.phase[k][1] = left + course.stereoOffset;
    }
    const int lanes = SineLanes();
    double angles[kLfoAheadSteps][2];
    SineLfoAnglesOf(&ahead.phase[0][0], &angles[0][0], 2 * kLfoAheadSteps, skew, lanes);
    SinOfValues(&angles[0][0], &ahead.sine[0][0], 2 * kLfoAheadSteps, lanes);
    ahead.skew = skew;
    ahead.count = kLfoAheadSteps;
    // This step's own entry is the first: the course starts from its phases.
    ahead.next = 1;
    return SignalPair{ahead.sine[0][0], ahead.sine[0][1]};
}

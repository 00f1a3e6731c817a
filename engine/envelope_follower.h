// The input-level followers: the envelope that offsets the sweep and the duck level
// that attenuates the wet path, plus the sweep offset they give. Pure functions of
// their arguments; called once per input sample on the audio thread.
#pragma once

// One step of the envelope towards level (the larger absolute input of the two
// channels): attackCoef while rising, releaseCoef while falling. Non-finite and
// tiny results become 0 so the follower never decays into denormals.
double StepEnvelopeFollower(double envelope, double level, double attackCoef, double releaseCoef);

// One step of the duck level towards level / threshold, limited to 0..1.
double StepDuckFollower(double duckLevel, double level, double thresholdLinear, double attackCoef,
                        double releaseCoef);

// Octave fraction (before Sweep Range) the envelope adds to the sweep: 1 at the
// threshold and above for Envelope Amount 100 %, negative amounts move it down.
double EnvelopeDrive(double envelope, double thresholdLinear, double amountPercent);

// The sweep offset with Modulation Hold: the live drive fades out and the offset
// frozen at the hold edge fades in as hold goes 0 -> 1.
double EnvelopeOffset(double envelope, double thresholdLinear, double amountPercent, double hold,
                      double heldOffset);

// The offset frozen when Modulation Hold switches on, from the raw (unsmoothed)
// Envelope Amount and Envelope Threshold (dBFS).
double HeldEnvelopeOffset(double envelope, float amountPercent, float thresholdDb);

/*
 * Converts the envelope into the sweep offset: level over threshold, clamped to 0..1, then scaled
 * by the amount percent and blended with the held offset by hold.
 */
#include "engine/envelope_follower.h"

#include <algorithm>
#include <cmath>

double EnvelopeDrive(double envelope, double thresholdLinear, double amountPercent)
{
    // For example, envelope 0.5, threshold 0.25 and amount 50 give 1 * 0.5 = 0.5.
    return std::clamp(envelope / thresholdLinear, 0.0, 1.0) * amountPercent * 0.01;
}

double EnvelopeOffset(double envelope, double thresholdLinear, double amountPercent, double hold,
                      double heldOffset)
{
    return EnvelopeDrive(envelope, thresholdLinear, amountPercent) * (1.0 - hold) + hold * heldOffset;
}

double HeldEnvelopeOffset(double envelope, float amountPercent, float thresholdDb)
{
    return EnvelopeDrive(envelope, std::pow(10.0, thresholdDb * 0.05), amountPercent);
}

#include "engine/envelope_follower.h"

#include <algorithm>
#include <cmath>

#include "engine/signal_guards.h"

namespace {

double FollowOnePole(double state, double target, double attackCoef, double releaseCoef)
{
    const double coef = state < target ? attackCoef : releaseCoef;
    return FlushTiny((state - target) * coef + target);
}

} // namespace

double StepEnvelopeFollower(double envelope, double level, double attackCoef, double releaseCoef)
{
    return FollowOnePole(envelope, level, attackCoef, releaseCoef);
}

double StepDuckFollower(double duckLevel, double level, double thresholdLinear, double attackCoef,
                        double releaseCoef)
{
    const double target = std::clamp(level / thresholdLinear, 0.0, 1.0);
    return FollowOnePole(duckLevel, target, attackCoef, releaseCoef);
}

double EnvelopeDrive(double envelope, double thresholdLinear, double amountPercent)
{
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

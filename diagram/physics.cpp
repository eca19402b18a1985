// SPDX-License-Identifier: MIT
// The moist-air relations of the h,x diagram (see physics.h), each the
// same double expression in the same order wherever it is used, so that
// the chart, the comparisons and the air treatment agree to the last bit.
#include "physics.h"

namespace hx {

double waterContent(double e, double p)
{
    return kEpsilon * e / (p - e);
}

double ordinate(double x, double t)
{
    return kCpAir * t + kCpVapour * kPerGram * x * t;
}

double enthalpy(double x, double t)
{
    return kCpAir * t + kPerGram * x * (kR0 + kCpVapour * t);
}

double fogEnthalpy(double x, double xs, double t)
{
    return enthalpy(xs, t) + (x - xs) * kCWater * kPerGram * t;
}

double fogOrdinate(double x, double xs, double t)
{
    return fogEnthalpy(x, xs, t) - kR0 * kPerGram * x;
}

}  // namespace hx

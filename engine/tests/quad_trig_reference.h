// sin and cos to about 110 bits in the compiler's software quadruple precision:
// the reference our double-precision sine and cosine are measured against, on
// every platform alike. Slow; tests and benchmarks only.
#pragma once

#include <cmath>

typedef __float128 Quad;

struct QuadSinCos {
    Quad sine;
    Quad cosine;
};

// For |x| <= 20: x = k pi / 2 + r, with pi / 2 held as three doubles (to 2^-164) whose
// multiples and the first two differences are exact, then Taylor series on |r| <= pi / 4.
inline QuadSinCos ReferenceSinCos(double x)
{
    const double k = std::nearbyint(x * 0x1.45f306dc9c883p-1);
    Quad r = Quad(x) - Quad(k) * Quad(0x1.921fb54442d18p+0);
    r -= Quad(k) * Quad(0x1.1a62633145c07p-54);
    r -= Quad(k) * Quad(-0x1.f1976b7ed8fbcp-110);
    const Quad r2 = r * r;
    Quad sine = 0;
    Quad cosine = 0;
    Quad sineTerm = r;
    Quad cosineTerm = 1;
    // (pi / 4)^34 / 34! lies far below 2^-113.
    for (int n = 1; n < 34; n += 2) {
        sine += sineTerm;
        cosine += cosineTerm;
        sineTerm *= -r2 / Quad((n + 1) * (n + 2));
        cosineTerm *= -r2 / Quad(n * (n + 1));
    }
    switch (static_cast<long long>(k) & 3) {
    case 0: return {sine, cosine};
    case 1: return {cosine, -sine};
    case 2: return {-sine, -cosine};
    default: return {-cosine, sine};
    }
}

// |value - exact| in ulps of the exact value rounded to double.
inline double ErrorInUlps(double value, Quad exact)
{
    const double rounded = static_cast<double>(exact);
    const double magnitude = std::fabs(rounded);
    const double ulp = std::nextafter(magnitude, INFINITY) - magnitude;
    const Quad error = Quad(value) - exact;
    return static_cast<double>(error < 0 ? -error : error) / ulp;
}

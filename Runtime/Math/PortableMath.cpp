/*
 * Computes sine, cosine, arc cosine and powers from its own series in double precision instead of
 * calling the standard library's versions. Each function first reduces its argument to a small
 * range where a short series is accurate, then undoes the reduction. Sin and Cos both go through
 * SinCos, and Pow combines Log and Exp after settling the special cases. The float overloads work
 * in double and narrow at the end.
 */
#include "Runtime/Math/PortableMath.h"

#include <cmath>
#include <limits>

namespace PortableMath
{
namespace
{
// pi/2 in three parts of 33 bits each, so n times a part is exact for the
// n a medium argument gives.
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi3 = 2.02226624871116645580e-21;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
constexpr double kTwoPi = 6.28318530717958647692e+00;
// Past this, n times a part is no longer exact.
constexpr double kMediumLimit = 1.0e6;
constexpr double kPi = 3.14159265358979311600e+00;
// ln 2 as a coarse part with spare low bits and a small correction, so that an exponent times the
// high part is exact.
constexpr double kLn2High = 6.93147180369123816490e-01;
constexpr double kLn2Low = 1.90821492927058770002e-10;
constexpr double kSqrtHalf = 7.07106781186547524401e-01;

// Taylor series on |r| <= pi/4: the first term left out is below 1e-16 of
// the result.
double SinPolynomial(double r)
{
    // Horner's scheme from the highest power down; multiplying by -r2 produces the alternating
    // signs.
    const double r2 = r * r;
    double sum = 1.0 / 1307674368000.0; // 1/15!
    sum = sum * -r2 + 1.0 / 6227020800.0;
    sum = sum * -r2 + 1.0 / 39916800.0;
    sum = sum * -r2 + 1.0 / 362880.0;
    sum = sum * -r2 + 1.0 / 5040.0;
    sum = sum * -r2 + 1.0 / 120.0;
    sum = sum * -r2 + 1.0 / 6.0;
    sum = sum * -r2 + 1.0;
    return r * sum;
}

double CosPolynomial(double r)
{
    const double r2 = r * r;
    double sum = 1.0 / 20922789888000.0; // 1/16!
    sum = sum * -r2 + 1.0 / 87178291200.0;
    sum = sum * -r2 + 1.0 / 479001600.0;
    sum = sum * -r2 + 1.0 / 3628800.0;
    sum = sum * -r2 + 1.0 / 40320.0;
    sum = sum * -r2 + 1.0 / 720.0;
    sum = sum * -r2 + 1.0 / 24.0;
    sum = sum * -r2 + 0.5;
    return sum * -r2 + 1.0;
}

// ln(a) for a finite a > 0: a = m * 2^e with m in [sqrt(1/2), sqrt(2)), and
// ln(m) = 2 atanh((m - 1) / (m + 1)) by its series.
double Log(double a)
{
    int exponent = 0;
    double m = std::frexp(a, &exponent);
    // Centring m on 1 keeps |s| below 0.172, so twelve terms are enough. For a = 10, frexp gives
    // 0.625 and 4, which become 1.25 and 3, and s is 1/9.
    if (m < kSqrtHalf)
    {
        m *= 2.0;
        --exponent;
    }
    const double s = (m - 1.0) / (m + 1.0);
    const double s2 = s * s;
    double sum = 0.0;
    for (int k = 23; k >= 1; k -= 2)
        sum = sum * s2 + 1.0 / k;
    return 2.0 * s * sum + exponent * kLn2High + exponent * kLn2Low;
}

// e^t: t = k ln2 + r with |r| <= ln2 / 2, and e^r by its series.
double Exp(double t)
{
    // Beyond these two limits a double overflows or rounds to zero; returning early also keeps k
    // within int for the cast below.
    if (t > 710.0)
        return std::numeric_limits<double>::infinity();
    if (t < -746.0)
        return 0.0;
    const double k = std::nearbyint(t / (kLn2High + kLn2Low));
    const double r = (t - k * kLn2High) - k * kLn2Low;
    double sum = 1.0;
    // Nested form of the sum of r^n / n!. For t = 1, k is 1 and r about 0.307, so the sum is 1.359
    // and doubling it gives 2.718.
    for (int n = 14; n >= 1; --n)
        sum = sum * r / n + 1.0;
    return std::ldexp(sum, static_cast<int>(k));
}

// asin(z) for |z| <= 1/2 by its series.
double AsinSmall(double z)
{
    const double z2 = z * z;
    double term = z;
    double sum = z;
    for (int n = 1; n <= 30; ++n)
    {
        // Gets each term from the previous one: the first step gives z³ / 6. With z2 at most 1/4,
        // terms shrink at least fourfold, so 30 steps pass double precision.
        term *= z2 * (2.0 * n - 1.0) * (2.0 * n - 1.0) / ((2.0 * n) * (2.0 * n + 1.0));
        sum += term;
    }
    return sum;
}

bool IsOddInteger(float value)
{
    // From 2^24 upwards neighbouring floats are at least 2 apart, so every such value is even.
    return std::fabs(value) < 16777216.0f && std::trunc(value) == value &&
           std::fmod(static_cast<double>(value), 2.0) != 0.0;
}
} // namespace

void SinCos(double x, double& sine, double& cosine)
{
    if (!std::isfinite(x))
    {
        // Gives NaN for an infinity as well as for a NaN.
        sine = cosine = x - x;
        return;
    }
    if (x == 0.0)
    {
        // Keeps the sign of a zero.
        sine = x;
        cosine = 1.0;
        return;
    }
    double reduced = x;
    if (std::fabs(reduced) >= kMediumLimit)
        reduced = std::fmod(reduced, kTwoPi);
    const double n = std::nearbyint(reduced * kTwoOverPi);
    // The order of subtraction matters: merging the parts first would round them to a single
    // double and lose the extra digits. Below kMediumLimit n fits in 20 bits, which with 33-bit
    // parts makes 53, the precision of a double.
    const double r = ((reduced - n * kHalfPi1) - n * kHalfPi2) - n * kHalfPi3;
    const double s = SinPolynomial(r);
    const double c = CosPolynomial(r);
    // n modulo 4 picks the quadrant; adding 4 before the cast keeps a negative n in range, so -1
    // becomes 3. For x = 2, n is 1 and r about 0.429, so the sine is cos(r) = 0.909 and the cosine
    // is -sin(r) = -0.416.
    switch (static_cast<int>(std::fmod(n, 4.0) + 4.0) % 4)
    {
    case 0:
        sine = s;
        cosine = c;
        break;
    case 1:
        sine = c;
        cosine = -s;
        break;
    case 2:
        sine = -s;
        cosine = -c;
        break;
    default:
        sine = -c;
        cosine = s;
        break;
    }
}

double Sin(double x)
{
    double sine, cosine;
    SinCos(x, sine, cosine);
    return sine;
}

double Cos(double x)
{
    double sine, cosine;
    SinCos(x, sine, cosine);
    return cosine;
}

double Acos(double x)
{
    // Written as a negated comparison so that a NaN is caught too.
    if (!(std::fabs(x) <= 1.0))
        return std::numeric_limits<double>::quiet_NaN();
    // The half-angle identity keeps the argument of AsinSmall within 1/2: x = 0.92 gives
    // sqrt(0.04) = 0.2. The branch below mirrors it for negative x.
    if (x > 0.5)
        return 2.0 * AsinSmall(std::sqrt((1.0 - x) * 0.5));
    if (x < -0.5)
        return kPi - 2.0 * AsinSmall(std::sqrt((1.0 + x) * 0.5));
    return kPi * 0.5 - AsinSmall(x);
}

void SinCos(float x, float& sine, float& cosine)
{
    double s, c;
    SinCos(static_cast<double>(x), s, c);
    sine = static_cast<float>(s);
    cosine = static_cast<float>(c);
}

float Sin(float x)
{
    // The cast selects the double overload; without it this function would call itself.
    return static_cast<float>(Sin(static_cast<double>(x)));
}

float Cos(float x)
{
    return static_cast<float>(Cos(static_cast<double>(x)));
}

float Pow(float base, float exponent)
{
    // Comes before the NaN test, because these two cases give 1 even when the other argument is
    // NaN.
    if (exponent == 0.0f || base == 1.0f)
        return 1.0f;
    if (std::isnan(base) || std::isnan(exponent))
        return base + exponent;
    const float magnitude = std::fabs(base);
    if (std::isinf(exponent))
    {
        // Reached for a base of -1 alone, since 1 has already returned.
        if (magnitude == 1.0f)
            return 1.0f;
        return (magnitude > 1.0f) == (exponent > 0.0f) ? std::numeric_limits<float>::infinity() : 0.0f;
    }
    const bool integral = std::trunc(exponent) == exponent;
    if (base < 0.0f && !integral)
        return std::numeric_limits<float>::quiet_NaN();
    // The logarithm takes the magnitude, so the sign is settled here: (-2)^3 becomes -1 times 8.
    const float sign = base < 0.0f && IsOddInteger(exponent) ? -1.0f : 1.0f;
    // Handled apart because Log needs a finite value above zero. Zero to a negative power and
    // infinity to a positive one are infinite, the other two pairings zero; an odd exponent keeps
    // the sign of base, so -0 to the power -3 is negative infinity.
    if (magnitude == 0.0f || std::isinf(magnitude))
    {
        const bool large = (magnitude == 0.0f) == (exponent < 0.0f);
        const float result = large ? std::numeric_limits<float>::infinity() : 0.0f;
        return IsOddInteger(exponent) ? std::copysign(result, base) : result;
    }
    // An absolute error in the product becomes a relative error in the result, so the logarithm
    // has to be more precise than a float.
    const double result = Exp(static_cast<double>(exponent) * Log(static_cast<double>(magnitude)));
    return sign * static_cast<float>(result);
}
} // namespace PortableMath

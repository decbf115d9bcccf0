#pragma once

#include "platform/brisol/Registration.h"

#include <cstdint>

namespace brisol
{

// System.Math: the functions whose behaviour differs from the C library's
// (rounding to even, checked Abs and Sign), and the plain ones scripts call
// by name.
class Math : public Object
{
    BRISOL_CLASS(Math, Object)

public:
    static constexpr double PI = 3.14159265358979323846;
    static constexpr double E = 2.7182818284590452354;

    // Halves go to the even neighbour.
    static double Round(double value);
    // Rounds to 0-15 decimals, halves to even; ArgumentOutOfRangeException
    // for other digit counts.
    static double Round(double value, int32_t digits);
    // Halves away from zero.
    static double RoundAwayFromZero(double value);
    static double Floor(double value);
    static double Ceiling(double value);
    static double Truncate(double value);

    // OverflowException for the minimum value, which has no positive twin.
    static int32_t Abs(int32_t value);
    static int64_t Abs(int64_t value);
    static double Abs(double value);
    static float Abs(float value);
    // -1, 0 or 1; ArithmeticException for NaN.
    static int32_t Sign(double value);
    static int32_t Sign(int32_t value) { return (value > 0) - (value < 0); }

    static int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
    static int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
    // NaN wins, as in the runtime.
    static double Max(double a, double b);
    static double Min(double a, double b);
    static float Max(float a, float b);
    static float Min(float a, float b);

    static double Sqrt(double value);
    static double Pow(double x, double y);
    static double Exp(double value);
    static double Log(double value);
    static double Log(double value, double newBase);
    static double Log10(double value);
    static double Sin(double value);
    static double Cos(double value);
    static double Tan(double value);
    static double Asin(double value);
    static double Acos(double value);
    static double Atan(double value);
    static double Atan2(double y, double x);
};

} // namespace brisol

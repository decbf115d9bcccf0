/*
 * Implements the math functions scripts call and registers them by name through Bind. Most bodies
 * forward to the C++ library; the others add argument checks that raise script exceptions, or fix
 * how NaN and halves are treated. The functions keep no state of their own, so they can be called
 * in any order. Overloads that Bind does not list, such as the float ones, are not registered by
 * it.
 */
#include "platform/brisol/Math.h"

#include "platform/brisol/Exception.h"

#include <cmath>
#include <limits>

namespace brisol
{

BRISOL_REGISTER(Math, kCoreLibraryImageName, "System")
void Math::Bind(ClassBuilder<Math>& c)
{
    // Abstract and sealed together are how the runtime's metadata describes a static class, one
    // that can be neither instantiated nor derived from.
    c.Flags(kClassAbstract | kClassSealed);
    // The casts pick one overload, since the address of an overloaded name is ambiguous by itself.
    // Both forms of Round share a name and differ by signature.
    c.Method<static_cast<double (*)(double)>(&Math::Round)>("Round");
    c.Method<static_cast<double (*)(double, int32_t)>(&Math::Round)>("Round");
    c.Method<&Math::Floor>("Floor");
    c.Method<&Math::Ceiling>("Ceiling");
    c.Method<&Math::Truncate>("Truncate");
    c.Method<static_cast<int32_t (*)(int32_t)>(&Math::Abs)>("Abs");
    c.Method<static_cast<double (*)(double)>(&Math::Abs)>("Abs");
    c.Method<static_cast<int32_t (*)(double)>(&Math::Sign)>("Sign");
    c.Method<static_cast<int32_t (*)(int32_t, int32_t)>(&Math::Max)>("Max");
    c.Method<static_cast<double (*)(double, double)>(&Math::Max)>("Max");
    c.Method<static_cast<int32_t (*)(int32_t, int32_t)>(&Math::Min)>("Min");
    c.Method<static_cast<double (*)(double, double)>(&Math::Min)>("Min");
    c.Method<&Math::Sqrt>("Sqrt");
    c.Method<&Math::Pow>("Pow");
    c.Method<&Math::Exp>("Exp");
    c.Method<static_cast<double (*)(double)>(&Math::Log)>("Log");
    c.Method<&Math::Log10>("Log10");
    c.Method<&Math::Sin>("Sin");
    c.Method<&Math::Cos>("Cos");
    c.Method<&Math::Tan>("Tan");
    c.Method<&Math::Asin>("Asin");
    c.Method<&Math::Acos>("Acos");
    c.Method<&Math::Atan>("Atan");
    c.Method<&Math::Atan2>("Atan2");
}

double Math::Round(double value)
{
    // nearbyint follows the current floating-point rounding mode, and halves go to even under the
    // default one: 2.5 gives 2 and 3.5 gives 4. Changing that mode would change this result.
    return std::nearbyint(value);
}

double Math::Round(double value, int32_t digits)
{
    if (digits < 0 || digits > 15)
        Raise<ArgumentOutOfRangeException>(
            "Rounding digits must be between 0 and 15, inclusive.\nParameter name: digits");
    // Doubles this large have no fractional part, so there is nothing to round, and returning
    // early keeps the multiplication below from overflowing. Infinities leave here as well; NaN
    // fails the comparison and passes through the arithmetic as NaN.
    if (std::fabs(value) >= 1e16)
        return value;
    const double scale = std::pow(10.0, digits);
    // For 0.125 and 2 digits the scaled value is 12.5, which goes to the even 12 and gives 0.12.
    return std::nearbyint(value * scale) / scale;
}

double Math::RoundAwayFromZero(double value)
{
    // Unlike nearbyint, this ignores the rounding mode: 2.5 gives 3 and -2.5 gives -3.
    return std::round(value);
}

double Math::Floor(double value)
{
    return std::floor(value);
}

double Math::Ceiling(double value)
{
    return std::ceil(value);
}

double Math::Truncate(double value)
{
    // Drops the fraction toward zero, so -1.5 gives -1, where Floor gives -2.
    return std::trunc(value);
}

int32_t Math::Abs(int32_t value)
{
    // Must precede the negation: 2147483648 does not fit in an int32_t, and signed overflow is
    // undefined in C++.
    if (value == std::numeric_limits<int32_t>::min())
        Raise<OverflowException>("Negating the minimum value of a twos complement number is invalid.");
    return value < 0 ? -value : value;
}

int64_t Math::Abs(int64_t value)
{
    if (value == std::numeric_limits<int64_t>::min())
        Raise<OverflowException>("Negating the minimum value of a twos complement number is invalid.");
    return value < 0 ? -value : value;
}

double Math::Abs(double value)
{
    // No range check is needed, as a double's sign is a separate bit; NaN stays NaN.
    return std::fabs(value);
}

float Math::Abs(float value)
{
    return std::fabs(value);
}

int32_t Math::Sign(double value)
{
    // Without this check NaN would pass for zero, because both comparisons below are false for it.
    if (std::isnan(value))
        Raise<ArithmeticException>("Function does not accept floating point Not-a-Number values.");
    return (value > 0) - (value < 0);
}

double Math::Max(double a, double b)
{
    // A NaN in a is caught by the test; a NaN in b makes the comparison false, so b is returned.
    // Either way the result is NaN.
    return std::isnan(a) || a > b ? a : b;
}

double Math::Min(double a, double b)
{
    return std::isnan(a) || a < b ? a : b;
}

float Math::Max(float a, float b)
{
    return std::isnan(a) || a > b ? a : b;
}

float Math::Min(float a, float b)
{
    return std::isnan(a) || a < b ? a : b;
}

double Math::Sqrt(double value)
{
    // A negative input gives NaN instead of raising an exception.
    return std::sqrt(value);
}
double Math::Pow(double x, double y)
{
    return std::pow(x, y);
}
double Math::Exp(double value)
{
    return std::exp(value);
}
double Math::Log(double value)
{
    // Zero gives negative infinity and a negative value gives NaN; neither raises.
    return std::log(value);
}
double Math::Log(double value, double newBase)
{
    // Change of base: for 8 in base 2 this is about 2.079 / 0.693, or 3 within rounding error.
    return std::log(value) / std::log(newBase);
}
double Math::Log10(double value)
{
    return std::log10(value);
}
double Math::Sin(double value)
{
    // Angles are in radians here and in the other trigonometric functions.
    return std::sin(value);
}
double Math::Cos(double value)
{
    return std::cos(value);
}
double Math::Tan(double value)
{
    return std::tan(value);
}
double Math::Asin(double value)
{
    // Inputs outside -1 to 1 give NaN, as they do for Acos.
    return std::asin(value);
}
double Math::Acos(double value)
{
    return std::acos(value);
}
double Math::Atan(double value)
{
    return std::atan(value);
}
double Math::Atan2(double y, double x)
{
    // Takes y first and uses both signs to find the quadrant: y 1 and x -1 give about 2.356, while
    // Atan of their quotient gives about -0.785.
    return std::atan2(y, x);
}

} // namespace brisol

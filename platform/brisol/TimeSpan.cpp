/*
 * Makes, adds, subtracts, negates and prints durations held as a signed 64-bit tick count. The
 * factories that take a double differ just in their milliseconds per unit and share one
 * conversion, which does the rounding and the range checks. Arithmetic tests for overflow before a
 * result is built, so a wrapped tick count never gets out.
 */
#include "platform/brisol/TimeSpan.h"

#include "platform/brisol/Exception.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace brisol
{

BRISOL_REGISTER(TimeSpan, kCoreLibraryImageName, "System")
void TimeSpan::Bind(ClassBuilder<TimeSpan>& c)
{
    c.Field("_ticks", &TimeSpan::ticks, kFieldPrivate);
    c.Method<&TimeSpan::FromTicks>("FromTicks");
    c.Method<&TimeSpan::FromMilliseconds>("FromMilliseconds");
    c.Method<&TimeSpan::FromSeconds>("FromSeconds");
    c.Method<&TimeSpan::FromMinutes>("FromMinutes");
    c.Method<&TimeSpan::FromHours>("FromHours");
    c.Method<&TimeSpan::FromDays>("FromDays");
}

namespace
{

[[noreturn]] void RaiseTooLong()
{
    Raise<OverflowException>("TimeSpan overflowed because the duration is too long.");
}

// Adding half a millisecond away from zero and then truncating rounds to the nearest: 2.5 ms
// becomes 3.0, so 3 ms or 30000 ticks, and -2.5 becomes -3.
TimeSpan Interval(double value, double millisecondsPerUnit)
{
    // NaN needs its own test, since it compares false with both limits below and would reach the
    // cast.
    if (std::isnan(value))
        Raise<ArgumentException>("TimeSpan does not accept floating point Not-a-Number values.");
    const double milliseconds = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    constexpr double kLimit =
        static_cast<double>(std::numeric_limits<int64_t>::max() / TimeSpan::kTicksPerMillisecond);
    // Tested while still a double, because casting a value outside int64 is undefined. The limit
    // is in milliseconds, so the multiplication by ticks below cannot overflow either; infinities
    // end here too.
    if (milliseconds > kLimit || milliseconds < -kLimit)
        RaiseTooLong();
    return TimeSpan{static_cast<int64_t>(milliseconds) * TimeSpan::kTicksPerMillisecond};
}

} // namespace

TimeSpan TimeSpan::FromMilliseconds(double value)
{
    return Interval(value, 1);
}
TimeSpan TimeSpan::FromSeconds(double value)
{
    return Interval(value, 1000);
}
TimeSpan TimeSpan::FromMinutes(double value)
{
    return Interval(value, 60000);
}
TimeSpan TimeSpan::FromHours(double value)
{
    return Interval(value, 3600000);
}
TimeSpan TimeSpan::FromDays(double value)
{
    return Interval(value, 86400000);
}

TimeSpan TimeSpan::Add(TimeSpan other) const
{
    int64_t sum = 0;
    if (__builtin_add_overflow(ticks, other.ticks, &sum))
        RaiseTooLong();
    return TimeSpan{sum};
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const
{
    int64_t difference = 0;
    if (__builtin_sub_overflow(ticks, other.ticks, &difference))
        RaiseTooLong();
    return TimeSpan{difference};
}

// The minimum is the one value whose negation does not fit in int64.
TimeSpan TimeSpan::Negate() const
{
    if (ticks == std::numeric_limits<int64_t>::min())
        Raise<OverflowException>("Negating the minimum value of a twos complement number is invalid.");
    return TimeSpan{-ticks};
}

// Days appear when not zero and the fraction when there is one, with seven digits: -15000000 ticks
// print as "-00:00:01.5000000" and 25 hours as "1.01:00:00". The longest result has 26 characters,
// well within the buffer.
std::string TimeSpan::ToString() const
{
    // Built from the magnitude: the minimum value has no positive twin.
    const bool negative = ticks < 0;
    const uint64_t magnitude =
        negative ? uint64_t(0) - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
    const uint64_t days = magnitude / kTicksPerDay;
    const uint64_t rest = magnitude % kTicksPerDay;
    char text[64];
    int length = std::snprintf(text, sizeof(text), "%s", negative ? "-" : "");
    if (days != 0)
        length += std::snprintf(text + length, sizeof(text) - length, "%llu.",
                                static_cast<unsigned long long>(days));
    length += std::snprintf(text + length, sizeof(text) - length, "%02llu:%02llu:%02llu",
                            static_cast<unsigned long long>(rest / kTicksPerHour),
                            static_cast<unsigned long long>(rest / kTicksPerMinute % 60),
                            static_cast<unsigned long long>(rest / kTicksPerSecond % 60));
    if (rest % kTicksPerSecond != 0)
        std::snprintf(text + length, sizeof(text) - length, ".%07llu",
                      static_cast<unsigned long long>(rest % kTicksPerSecond));
    return text;
}

} // namespace brisol

/*
 * Declares a duration as a single tick count, from which the getters derive their results on
 * demand. One family of getters splits the duration into parts, the other gives the whole of it in
 * one unit as a fraction. Nothing is cached, so the count is the one thing to keep right.
 */
#pragma once

#include "platform/brisol/Registration.h"

#include <cstdint>
#include <string>

namespace brisol
{

// System.TimeSpan: a signed duration in ticks of 100 ns.
struct TimeSpan
{
    BRISOL_CLASS(TimeSpan, void)

public:
    // The larger units build on this one; a day is 864000000000 ticks, which needs 64 bits.
    static constexpr int64_t kTicksPerMillisecond = 10000;
    static constexpr int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

    static TimeSpan FromTicks(int64_t ticks) { return TimeSpan{ticks}; }
    // The From* functions round to whole milliseconds (half away from zero);
    // NaN raises ArgumentException, a duration past the range OverflowException.
    static TimeSpan FromMilliseconds(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromDays(double value);

    int64_t get_Ticks() const { return ticks; }
    int32_t get_Days() const { return static_cast<int32_t>(ticks / kTicksPerDay); }
    // Division and remainder truncate toward zero, so the parts of a negative duration are zero or
    // negative: minus 90 minutes has hours -1 and minutes -30.
    int32_t get_Hours() const { return static_cast<int32_t>(ticks / kTicksPerHour % 24); }
    int32_t get_Minutes() const { return static_cast<int32_t>(ticks / kTicksPerMinute % 60); }
    int32_t get_Seconds() const { return static_cast<int32_t>(ticks / kTicksPerSecond % 60); }
    int32_t get_Milliseconds() const { return static_cast<int32_t>(ticks / kTicksPerMillisecond % 1000); }
    // Beyond 2^53 ticks, about 28 years, the conversion to double may round off the last ticks.
    double get_TotalDays() const { return static_cast<double>(ticks) / kTicksPerDay; }
    double get_TotalHours() const { return static_cast<double>(ticks) / kTicksPerHour; }
    double get_TotalMinutes() const { return static_cast<double>(ticks) / kTicksPerMinute; }
    double get_TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
    double get_TotalMilliseconds() const { return static_cast<double>(ticks) / kTicksPerMillisecond; }

    // OverflowException past the range.
    TimeSpan Add(TimeSpan other) const;
    TimeSpan Subtract(TimeSpan other) const;
    TimeSpan Negate() const;

    // "[-][d.]hh:mm:ss[.fffffff]"
    std::string ToString() const;

    // Compares the ticks, so 24 hours equal one day.
    bool operator==(const TimeSpan&) const = default;
    auto operator<=>(const TimeSpan&) const = default;

    int64_t ticks;
};

} // namespace brisol

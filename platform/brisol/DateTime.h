#pragma once

#include "platform/brisol/TimeSpan.h"

#include <cstdint>
#include <string>

namespace brisol
{

// Where DateTime.Now and UtcNow read the current time: seconds since
// 1970-01-01 00:00 UTC. The player installs the engine clock's calendar
// reading at start-up, so a virtual clock moves the dates scripts see; with
// no source (null) the system clock is read.
using WallClockSource = double (*)();
void SetWallClockSource(WallClockSource source);

// System.DateTime: ticks of 100 ns since 0001-01-01 00:00 in the proleptic
// Gregorian calendar, with the kind of clock they were read from.
struct DateTime
{
    BRISOL_CLASS(DateTime, void)

public:
    enum Kind : int32_t
    {
        kUnspecified = 0,
        kUtc = 1,
        kLocal = 2,
    };
    static constexpr int64_t kMaxTicks = 3155378975999999999;

    // ArgumentOutOfRangeException for a date or time that does not exist.
    static DateTime FromParts(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0,
                              int32_t second = 0, int32_t millisecond = 0, Kind kind = kUnspecified);
    static DateTime FromTicks(int64_t ticks, Kind kind = kUnspecified);
    static DateTime get_Now();
    static DateTime get_UtcNow();
    static bool IsLeapYear(int32_t year);
    // ArgumentOutOfRangeException for a month outside 1-12 or a year outside 1-9999.
    static int32_t DaysInMonth(int32_t year, int32_t month);

    int64_t get_Ticks() const { return ticks; }
    Kind get_Kind() const { return static_cast<Kind>(kind); }
    int32_t get_Year() const;
    int32_t get_Month() const;
    int32_t get_Day() const;
    int32_t get_DayOfYear() const;
    // 0 Sunday to 6 Saturday.
    int32_t get_DayOfWeek() const { return static_cast<int32_t>((ticks / TimeSpan::kTicksPerDay + 1) % 7); }
    int32_t get_Hour() const { return static_cast<int32_t>(ticks / TimeSpan::kTicksPerHour % 24); }
    int32_t get_Minute() const { return static_cast<int32_t>(ticks / TimeSpan::kTicksPerMinute % 60); }
    int32_t get_Second() const { return static_cast<int32_t>(ticks / TimeSpan::kTicksPerSecond % 60); }
    int32_t get_Millisecond() const
    {
        return static_cast<int32_t>(ticks / TimeSpan::kTicksPerMillisecond % 1000);
    }
    DateTime get_Date() const { return FromTicks(ticks - ticks % TimeSpan::kTicksPerDay, get_Kind()); }
    TimeSpan get_TimeOfDay() const { return TimeSpan{ticks % TimeSpan::kTicksPerDay}; }

    // Results outside 0001-01-01 to 9999-12-31 raise ArgumentOutOfRangeException.
    // Fractions are rounded to whole milliseconds.
    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(int64_t value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // The day is clamped to the length of the resulting month.
    DateTime AddMonths(int32_t months) const;
    DateTime AddYears(int32_t years) const;
    TimeSpan Subtract(DateTime other) const { return TimeSpan{ticks - other.ticks}; }

    // The same instant in universal time: a local or unspecified date is read
    // in the process's time zone (its daylight saving rule of that date).
    DateTime ToUniversalTime() const;

    // The invariant form "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    // Reads back exactly the form ToString writes (the given kind, whole
    // seconds); any other text, or a date or time that does not exist, raises
    // FormatException.
    static DateTime Parse(const std::string& text, Kind kind = kUnspecified);
    // Parse without raising: false, and `result` untouched, where Parse raises.
    static bool TryParse(const std::string& text, DateTime& result, Kind kind = kUnspecified);

    bool operator==(const DateTime& other) const { return ticks == other.ticks; }
    auto operator<=>(const DateTime& other) const { return ticks <=> other.ticks; }

    int64_t ticks;
    int32_t kind;
};

} // namespace brisol

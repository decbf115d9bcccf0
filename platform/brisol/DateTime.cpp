/*
 * Converts between tick counts and calendar fields, reads the clock, does date arithmetic and
 * reads or writes one fixed text form. SplitDate and DateToTicks are each other's inverse: the
 * date getters use the first, FromParts the second, and AddMonths both. The additions of a fixed
 * length of time end in AddTicks, which checks the range, while AddYears goes through AddMonths.
 * Both current-time getters start from NowTicks, which prefers the installed source to the system
 * clock.
 */
#include "platform/brisol/DateTime.h"

#include "platform/brisol/Exception.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace brisol
{

BRISOL_REGISTER(DateTime, kCoreLibraryImageName, "System")
void DateTime::Bind(ClassBuilder<DateTime>& c)
{
    c.Field("ticks", &DateTime::ticks, kFieldPrivate);
    c.Field("kind", &DateTime::kind, kFieldPrivate);
    c.Method<&DateTime::get_Now>("get_Now");
    c.Method<&DateTime::get_UtcNow>("get_UtcNow");
    c.Method<&DateTime::IsLeapYear>("IsLeapYear");
    c.Method<&DateTime::DaysInMonth>("DaysInMonth");
}

namespace
{

// Entry m is the number of days before month m + 1, so month m has entry[m] - entry[m - 1] days:
// February has 59 - 31 = 28. The thirteenth entry makes this work for December and ends the month
// search in SplitDate.
constexpr int32_t kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int32_t kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr int32_t kDaysPerYear = 365;
// 1461 days, one of the four years being a leap year.
constexpr int32_t kDaysPer4Years = kDaysPerYear * 4 + 1;
// 36524 days: the last year of a century is not a leap year, so one day is taken off again.
constexpr int32_t kDaysPer100Years = kDaysPer4Years * 25 - 1;
// 146097 days: every fourth century does end in a leap year, which puts one day back.
constexpr int32_t kDaysPer400Years = kDaysPer100Years * 4 + 1;
// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000;

[[noreturn]] void RaiseUnrepresentable()
{
    Raise<ArgumentOutOfRangeException>(
        "Year, Month, and Day parameters describe an un-representable DateTime.");
}

[[noreturn]] void RaiseOutOfRange()
{
    Raise<ArgumentOutOfRangeException>(
        "The added or subtracted value results in an un-representable DateTime.\nParameter name: value");
}

// Year, month (1-12), day (1-31) and day of the year (1-366) of a tick count.
struct DateParts
{
    int32_t year;
    int32_t month;
    int32_t day;
    int32_t dayOfYear;
};

// Peels whole cycles of 400, 100, 4 and 1 years off the day number, which is 0 for 0001-01-01. For
// 2000-12-31 it is 730484: four 400-year cycles leave 146096, three centuries leave 36524, 24
// four-year cycles leave 1460 and three years leave 365. The year is 1600 + 300 + 96 + 3 + 1 =
// 2000 and the day of the year 366.
DateParts SplitDate(int64_t ticks)
{
    int32_t days = static_cast<int32_t>(ticks / TimeSpan::kTicksPerDay);
    const int32_t cycles400 = days / kDaysPer400Years;
    days -= cycles400 * kDaysPer400Years;
    int32_t cycles100 = days / kDaysPer100Years;
    // The last day of a 400-year cycle divides to 4, because the fourth century is a day longer
    // than the others. It still belongs to that century.
    if (cycles100 == 4)
        cycles100 = 3;
    days -= cycles100 * kDaysPer100Years;
    const int32_t cycles4 = days / kDaysPer4Years;
    days -= cycles4 * kDaysPer4Years;
    int32_t years = days / kDaysPerYear;
    // In the same way, the last day of a leap year has 1460 days before it in its four-year cycle
    // and would otherwise open a fifth year.
    if (years == 4)
        years = 3;
    days -= years * kDaysPerYear;
    DateParts parts{};
    parts.year = cycles400 * 400 + cycles100 * 100 + cycles4 * 4 + years + 1;
    parts.dayOfYear = days + 1;
    // The fourth year of a cycle is a leap year unless the cycle is the last of its century (24),
    // and then only in the fourth century. So 1900 is none and 2000 is one.
    const bool leap = years == 3 && (cycles4 != 24 || cycles100 == 3);
    const int32_t* daysToMonth = leap ? kDaysToMonth366 : kDaysToMonth365;
    int32_t month = 1;
    // Stops at the latest at month 12, whose entry exceeds any day left here. Day 59 is 1 March in
    // a common year (59 >= 59) but 29 February in a leap year (59 < 60).
    while (days >= daysToMonth[month])
        ++month;
    parts.month = month;
    parts.day = days - daysToMonth[month - 1] + 1;
    return parts;
}

int64_t DateToTicks(int32_t year, int32_t month, int32_t day)
{
    // The year is tested here although IsLeapYear tests it too, so that a bad year raises the
    // message about the whole date.
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        RaiseUnrepresentable();
    const int32_t* daysToMonth = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    if (day < 1 || day > daysToMonth[month] - daysToMonth[month - 1])
        RaiseUnrepresentable();
    const int32_t y = year - 1;
    // Counts the days of the finished years, one more for each leap year among them, then the
    // months and days before this one. For 1970-01-01 that is 718685 + 492 - 19 + 4 = 719162 days,
    // which gives kUnixEpochTicks.
    const int64_t days = int64_t(y) * 365 + y / 4 - y / 100 + y / 400 + daysToMonth[month - 1] + day - 1;
    return days * TimeSpan::kTicksPerDay;
}

// Atomic because the source may be replaced while another thread reads the time. The release store
// and acquire load also make what the installer wrote beforehand visible to that reader.
std::atomic<WallClockSource> g_WallClockSource{nullptr};

int64_t NowTicks()
{
    // Rounds to the nearest tick. For present dates neighbouring doubles lie about 0.24
    // microseconds apart, so times from a source move in steps of a little over two ticks.
    if (WallClockSource source = g_WallClockSource.load(std::memory_order_acquire))
        return kUnixEpochTicks + std::llround(source() * double(TimeSpan::kTicksPerSecond));
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
}

} // namespace

void SetWallClockSource(WallClockSource source)
{
    g_WallClockSource.store(source, std::memory_order_release);
}

DateTime DateTime::FromParts(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                             int32_t second, int32_t millisecond, Kind kind)
{
    // Second 60 is refused, so a leap second cannot be expressed. The time is checked before the
    // date, which decides the exception when both are wrong.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        Raise<ArgumentOutOfRangeException>(
            "Hour, Minute, and Second parameters describe an un-representable DateTime.");
    if (millisecond < 0 || millisecond > 999)
        Raise<ArgumentOutOfRangeException>(
            "Valid values are between 0 and 999, inclusive.\nParameter name: millisecond");
    const int64_t ticks = DateToTicks(year, month, day) + hour * TimeSpan::kTicksPerHour +
                          minute * TimeSpan::kTicksPerMinute + second * TimeSpan::kTicksPerSecond +
                          millisecond * TimeSpan::kTicksPerMillisecond;
    return DateTime{ticks, kind};
}

DateTime DateTime::FromTicks(int64_t ticks, Kind kind)
{
    // Both ends are valid: 0 is the start of 0001-01-01 and kMaxTicks the last tick of 9999-12-31.
    if (ticks < 0 || ticks > kMaxTicks)
        Raise<ArgumentOutOfRangeException>(
            "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.\n"
            "Parameter name: ticks");
    return DateTime{ticks, kind};
}

DateTime DateTime::get_UtcNow()
{
    return DateTime{NowTicks(), kUtc};
}

DateTime DateTime::get_Now()
{
    const int64_t utc = NowTicks();
    // Whole seconds are enough, as they serve only to look up the zone offset of this moment. The
    // offset is added to the full tick count, so the fraction of a second survives. At two hours
    // ahead of UTC, tm_gmtoff is 7200.
    const std::time_t seconds = static_cast<std::time_t>((utc - kUnixEpochTicks) / TimeSpan::kTicksPerSecond);
    std::tm local{};
    localtime_r(&seconds, &local);
    return DateTime{utc + static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::kTicksPerSecond, kLocal};
}

DateTime DateTime::ToUniversalTime() const
{
    if (get_Kind() == kUtc)
        return *this;
    std::tm local{};
    local.tm_year = get_Year() - 1900;
    local.tm_mon = get_Month() - 1;
    local.tm_mday = get_Day();
    local.tm_hour = get_Hour();
    local.tm_min = get_Minute();
    local.tm_sec = get_Second();
    // A negative value makes mktime work out for itself whether daylight saving time applied on
    // that date.
    local.tm_isdst = -1;
    const std::time_t utcSeconds = std::mktime(&local);
    if (utcSeconds == static_cast<std::time_t>(-1))
        return DateTime{ticks, kUtc};
    // mktime knows no fractions, so the offset is measured between whole seconds and then taken
    // from the full ticks. Two hours ahead of UTC, 12:00:00.25 becomes 10:00:00.25.
    const int64_t wholeSeconds = ticks - ticks % TimeSpan::kTicksPerSecond;
    const int64_t offset =
        wholeSeconds - (static_cast<int64_t>(utcSeconds) * TimeSpan::kTicksPerSecond + kUnixEpochTicks);
    // FromTicks checks the range again, since the shift can carry a time near either end out of
    // the calendar.
    return FromTicks(ticks - offset, kUtc);
}

bool DateTime::IsLeapYear(int32_t year)
{
    if (year < 1 || year > 9999)
        Raise<ArgumentOutOfRangeException>("Year must be between 1 and 9999.\nParameter name: year");
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int32_t DateTime::DaysInMonth(int32_t year, int32_t month)
{
    // The month must be checked before it indexes the table. The year is checked by IsLeapYear.
    if (month < 1 || month > 12)
        Raise<ArgumentOutOfRangeException>("Month must be between one and twelve.\nParameter name: month");
    const int32_t* daysToMonth = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return daysToMonth[month] - daysToMonth[month - 1];
}

int32_t DateTime::get_Year() const
{
    return SplitDate(ticks).year;
}
int32_t DateTime::get_Month() const
{
    return SplitDate(ticks).month;
}
int32_t DateTime::get_Day() const
{
    return SplitDate(ticks).day;
}
int32_t DateTime::get_DayOfYear() const
{
    return SplitDate(ticks).dayOfYear;
}

DateTime DateTime::AddTicks(int64_t value) const
{
    // Comparing with the room left on either side avoids the overflow that ticks + value could
    // have. With ticks in the valid range, neither subtraction nor negation can overflow.
    if (value > kMaxTicks - ticks || value < -ticks)
        RaiseOutOfRange();
    return DateTime{ticks + value, kind};
}

DateTime DateTime::Add(TimeSpan span) const
{
    return AddTicks(span.ticks);
}

namespace
{

int64_t RoundedMilliseconds(double value, double scale)
{
    // Adding a half away from zero before the truncating cast rounds halves outwards: 2.5 becomes
    // 3 and -2.5 becomes -3.
    const double milliseconds = value * scale + (value >= 0 ? 0.5 : -0.5);
    constexpr double kLimit = 315537897600000.0; // the calendar's range in milliseconds
    // NaN needs its own test because it fails both comparisons. The limit also keeps the cast and
    // the callers' multiplication into ticks within 64 bits.
    if (std::isnan(milliseconds) || milliseconds <= -kLimit || milliseconds >= kLimit)
        RaiseOutOfRange();
    return static_cast<int64_t>(milliseconds);
}

} // namespace

DateTime DateTime::AddMilliseconds(double value) const
{
    return AddTicks(RoundedMilliseconds(value, 1) * TimeSpan::kTicksPerMillisecond);
}
DateTime DateTime::AddSeconds(double value) const
{
    return AddTicks(RoundedMilliseconds(value, 1000) * TimeSpan::kTicksPerMillisecond);
}
DateTime DateTime::AddMinutes(double value) const
{
    return AddTicks(RoundedMilliseconds(value, 60000) * TimeSpan::kTicksPerMillisecond);
}
DateTime DateTime::AddHours(double value) const
{
    return AddTicks(RoundedMilliseconds(value, 3600000) * TimeSpan::kTicksPerMillisecond);
}
DateTime DateTime::AddDays(double value) const
{
    return AddTicks(RoundedMilliseconds(value, 86400000) * TimeSpan::kTicksPerMillisecond);
}

DateTime DateTime::AddMonths(int32_t months) const
{
    if (months < -120000 || months > 120000)
        Raise<ArgumentOutOfRangeException>("Months value must be between +/-120000.\nParameter name: months");
    const DateParts parts = SplitDate(ticks);
    // Counts months from January = 0 so that division and remainder carry into the year. One month
    // before January gives -1, hence year - 1 and month 12. The -11 makes the division round down
    // for negative values, so -12 is still one year back, not two.
    const int32_t zeroBased = parts.month - 1 + months;
    int32_t year = parts.year + (zeroBased >= 0 ? zeroBased / 12 : (zeroBased - 11) / 12);
    const int32_t month = ((zeroBased % 12) + 12) % 12 + 1;
    // Must come before DaysInMonth, which would raise a different message for such a year.
    if (year < 1 || year > 9999)
        RaiseOutOfRange();
    // 31 January 2024 plus one month becomes 29 February. The time of day is added back below.
    const int32_t day = std::min(parts.day, DaysInMonth(year, month));
    return DateTime{DateToTicks(year, month, day) + ticks % TimeSpan::kTicksPerDay, kind};
}

DateTime DateTime::AddYears(int32_t years) const
{
    // The limit matches that of AddMonths: 10000 * 12 is 120000. Going through months also turns
    // 29 February into 28 February in a common year.
    if (years < -10000 || years > 10000)
        RaiseOutOfRange();
    return AddMonths(years * 12);
}

std::string DateTime::ToString() const
{
    const DateParts parts = SplitDate(ticks);
    char text[32];
    // The kind and the fraction of a second are not written, so parsing this text gives the time
    // cut to whole seconds.
    std::snprintf(text, sizeof(text), "%02d/%02d/%04d %02d:%02d:%02d", parts.month, parts.day, parts.year,
                  get_Hour(), get_Minute(), get_Second());
    return text;
}

namespace
{

// The fields of "MM/dd/yyyy HH:mm:ss": digits at fixed places, separators
// between them, nothing before or after.
bool ReadInvariantForm(const std::string& text, int32_t (&fields)[6])
{
    // A '0' stands for any digit, and other characters must match exactly. Equal lengths, checked
    // first, let one index serve both strings.
    static constexpr char kPattern[] = "00/00/0000 00:00:00";
    if (text.size() != sizeof(kPattern) - 1)
        return false;
    int32_t field = 0;
    int32_t value = 0;
    // Runs one step past the end, so that the last field, which no separator follows, is stored as
    // well.
    for (size_t index = 0; index <= text.size(); ++index)
    {
        if (index == text.size() || kPattern[index] != '0')
        {
            if (index < text.size() && text[index] != kPattern[index])
                return false;
            fields[field++] = value;
            value = 0;
            continue;
        }
        if (text[index] < '0' || text[index] > '9')
            return false;
        value = value * 10 + (text[index] - '0');
    }
    return true;
}

} // namespace

bool DateTime::TryParse(const std::string& text, DateTime& result, Kind kind)
{
    int32_t fields[6];
    if (!ReadInvariantForm(text, fields))
        return false;
    const int32_t month = fields[0], day = fields[1], year = fields[2];
    const int32_t hour = fields[3], minute = fields[4], second = fields[5];
    // The year and month tests must stand before DaysInMonth, which raises for bad values where
    // this function must return false. No upper test is needed for four digits, nor one for
    // negative numbers, as the pattern admits no sign.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return false;
    result = FromParts(year, month, day, hour, minute, second, 0, kind);
    return true;
}

DateTime DateTime::Parse(const std::string& text, Kind kind)
{
    DateTime result{};
    if (!TryParse(text, result, kind))
        Raise<FormatException>("String was not recognized as a valid DateTime.");
    return result;
}

} // namespace brisol

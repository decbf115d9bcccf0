/*
 * Checks the script date, time span and maths types by their results at the edges: leap years,
 * month ends, the first and last tick, rounding ties, NaN and overflow. Dates are built from parts
 * or ticks and read back through the getters or ToString, and failures are compared by exact
 * exception class through ClassOfRaised. Two tests change state shared by the whole process, the
 * wall-clock source and the TZ variable, and each puts it back so that later tests see the real
 * clock and zone.
 */
#include "platform/brisol/DateTime.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace brisol::testing
{
namespace
{

const Class* ClassOfRaised(const std::function<void()>& action)
{
    // Null means that nothing was raised, so a missing exception fails the comparison with the
    // expected class.
    try
    {
        action();
    }
    catch (const ScriptException& raised)
    {
        return raised.GetException()->GetClass();
    }
    return nullptr;
}

TEST(DateTimeTest, CalendarPartsRoundTripThroughTicks)
{
    struct Case
    {
        int32_t year, month, day, hour, minute, second, millisecond;
        int32_t dayOfWeek, dayOfYear;
    };
    // Days of the week count from 0 for Sunday, as on 2000-12-31. Both 1 March 1900 and 29
    // February 2024 are day 60: 31 + 28 + 1 in a common year, 31 + 29 in a leap year.
    const std::vector<Case> cases = {
        {1, 1, 1, 0, 0, 0, 0, 1, 1},         {1970, 1, 1, 0, 0, 0, 0, 4, 1},
        {2000, 1, 1, 12, 30, 45, 500, 6, 1}, {2000, 12, 31, 0, 0, 0, 0, 0, 366},
        {1900, 3, 1, 0, 0, 0, 0, 4, 60},     {2024, 2, 29, 23, 59, 59, 999, 4, 60},
        {2100, 12, 31, 1, 2, 3, 4, 5, 365},  {9999, 12, 31, 23, 59, 59, 999, 5, 365},
    };
    for (const Case& c : cases)
    {
        const DateTime date =
            DateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
        // Goes through the bare tick count, so the getters have to work the parts out again from
        // ticks alone.
        const DateTime back = DateTime::FromTicks(date.get_Ticks());
        EXPECT_EQ(back.get_Year(), c.year);
        EXPECT_EQ(back.get_Month(), c.month);
        EXPECT_EQ(back.get_Day(), c.day);
        EXPECT_EQ(back.get_Hour(), c.hour);
        EXPECT_EQ(back.get_Minute(), c.minute);
        EXPECT_EQ(back.get_Second(), c.second);
        EXPECT_EQ(back.get_Millisecond(), c.millisecond);
        EXPECT_EQ(back.get_DayOfWeek(), c.dayOfWeek) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(back.get_DayOfYear(), c.dayOfYear) << c.year << "-" << c.month << "-" << c.day;
    }
    EXPECT_EQ(DateTime::FromParts(1970, 1, 1).get_Ticks(), 621355968000000000);
    // A tick is 100 nanoseconds, so a millisecond holds 10000. FromParts stops at whole
    // milliseconds, which leaves the very last tick 9999 further on.
    EXPECT_EQ(DateTime::FromParts(9999, 12, 31, 23, 59, 59, 999).get_Ticks() + 9999, DateTime::kMaxTicks);
}

TEST(DateTimeTest, ArithmeticClampsMonthsAndRoundsToMilliseconds)
{
    const DateTime january = DateTime::FromParts(2024, 1, 31, 10, 0, 0);
    // A day the target month lacks is clamped to its last day: 31 January plus one month is 29
    // February in 2024, and 28 February once a year has been added first.
    EXPECT_EQ(january.AddMonths(1).ToString(), "02/29/2024 10:00:00");
    EXPECT_EQ(january.AddMonths(-2).ToString(), "11/30/2023 10:00:00");
    EXPECT_EQ(january.AddYears(1).AddMonths(1).ToString(), "02/28/2025 10:00:00");
    EXPECT_EQ(january.AddDays(0.5).ToString(), "01/31/2024 22:00:00");
    // 1.0004 seconds is 1000.4 ms and rounds to 1000, while 1.0005 is 1000.5 ms and rounds up to
    // 1001; the getter shows only the part below a second.
    EXPECT_EQ(january.AddSeconds(1.0004).get_Millisecond(), 0);
    EXPECT_EQ(january.AddSeconds(1.0005).get_Millisecond(), 1);
    EXPECT_EQ(january.AddHours(-34).ToString(), "01/30/2024 00:00:00");
    const TimeSpan between = january.Subtract(DateTime::FromParts(2024, 1, 1));
    EXPECT_EQ(between.get_Days(), 30);
    EXPECT_EQ(between.get_Hours(), 10);
    EXPECT_EQ(january.get_Date().ToString(), "01/31/2024 00:00:00");
}

TEST(DateTimeTest, UnrepresentableDatesRaise)
{
    const Class* outOfRange = ArgumentOutOfRangeException::StaticClass();
    // The first and last ticks are themselves valid dates, so the actions below raise only because
    // they step past them.
    const DateTime last = DateTime::FromTicks(DateTime::kMaxTicks);
    const DateTime first = DateTime::FromTicks(0);
    for (const std::function<void()>& action :
         std::vector<std::function<void()>>{
             [] { DateTime::FromParts(2023, 2, 29); }, [] { DateTime::FromParts(0, 1, 1); },
             [] { DateTime::FromParts(2024, 13, 1); }, [] { DateTime::FromParts(2024, 1, 1, 24); },
             [] { DateTime::FromParts(2024, 1, 1, 0, 0, 0, 1000); }, [] { DateTime::FromTicks(-1); },
             [&] { last.AddTicks(1); }, [&] { first.AddMilliseconds(-1); }, [&] { last.AddMonths(1); },
             [&] { first.AddDays(std::nan("")); }, [] { DateTime::DaysInMonth(2024, 0); }})
        EXPECT_EQ(ClassOfRaised(action), outOfRange);
    // 2000 is divisible by 400 and is a leap year; 1900 is divisible by 100 but not by 400, so it
    // is not.
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
}

TEST(TimeSpanTest, FactoriesRoundToMillisecondsAndTextShowsEveryPart)
{
    // 1234.56 ms rounds to 1235, which is 12350000 ticks. On the next line -1000.5 ms becomes
    // -1001, so halves move away from zero on the negative side too.
    EXPECT_EQ(TimeSpan::FromSeconds(1.23456).get_Ticks(), 12350000);
    EXPECT_EQ(TimeSpan::FromSeconds(-1.0005).get_Ticks(), -10010000);
    EXPECT_EQ(TimeSpan::FromDays(1.5).get_TotalHours(), 36.0);
    struct Case
    {
        TimeSpan span;
        const char* text;
    };
    // Days and the seven-digit fraction appear only when they are not zero. The smallest 64-bit
    // value has no positive counterpart, so its text cannot be made by negating the span and
    // printing that.
    for (const Case& c :
         {Case{TimeSpan{0}, "00:00:00"}, Case{TimeSpan::FromMinutes(90), "01:30:00"},
          Case{TimeSpan::FromTicks(1), "00:00:00.0000001"},
          Case{TimeSpan::FromDays(1).Add(TimeSpan::FromSeconds(3.5)).Negate(), "-1.00:00:03.5000000"},
          Case{TimeSpan{std::numeric_limits<int64_t>::min()}, "-10675199.02:48:05.4775808"}})
        EXPECT_EQ(c.span.ToString(), c.text);
    // NaN is a bad argument, while a number too large for the tick range is an overflow, so the
    // two raise different classes.
    EXPECT_EQ(ClassOfRaised([] { TimeSpan::FromHours(std::nan("")); }), ArgumentException::StaticClass());
    EXPECT_EQ(ClassOfRaised([] { TimeSpan::FromDays(1e300); }), OverflowException::StaticClass());
    EXPECT_EQ(ClassOfRaised([] { TimeSpan{std::numeric_limits<int64_t>::max()}.Add(TimeSpan{1}); }),
              OverflowException::StaticClass());
    EXPECT_EQ(ClassOfRaised([] { TimeSpan{std::numeric_limits<int64_t>::min()}.Negate(); }),
              OverflowException::StaticClass());
}

TEST(MathTest, RoundingAndCheckedFunctions)
{
    struct Case
    {
        double value;
        double rounded;
    };
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. For 0.49999999999999994,
    // adding 0.5 in double arithmetic already gives 1, so rounding by adding a half and taking the
    // floor would answer 1 and not 0.
    for (const Case& c : {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{-3.5, -4},
                          Case{0.49999999999999994, 0}, Case{1e300, 1e300}})
        EXPECT_EQ(Math::Round(c.value), c.rounded) << c.value;
    // Scaled by ten these are the ties 12.5 and 13.5, which go to the even 12 and 14.
    EXPECT_EQ(Math::Round(1.25, 1), 1.2);
    EXPECT_EQ(Math::Round(1.35, 1), 1.4);
    EXPECT_EQ(Math::RoundAwayFromZero(2.5), 3);
    EXPECT_EQ(ClassOfRaised([] { Math::Round(1.0, 16); }), ArgumentOutOfRangeException::StaticClass());
    // The smallest 32-bit integer has no positive counterpart in the type.
    EXPECT_EQ(ClassOfRaised([] { Math::Abs(std::numeric_limits<int32_t>::min()); }),
              OverflowException::StaticClass());
    EXPECT_EQ(ClassOfRaised([] { Math::Sign(std::nan("")); }), ArithmeticException::StaticClass());
    EXPECT_EQ(Math::Sign(-0.0), 0);
    // NaN wins from either position, unlike std::fmax and std::fmin, which answer the other
    // number.
    EXPECT_TRUE(std::isnan(Math::Max(std::nan(""), 1.0)));
    EXPECT_TRUE(std::isnan(Math::Min(1.0f, std::nanf(""))));
}

} // namespace
} // namespace brisol::testing

namespace brisol::testing
{
namespace
{

// The clock source is a plain function that takes no arguments, so the test passes it the time
// through this global.
double g_SourceSeconds = 0.0;
double ReadSourceSeconds()
{
    return g_SourceSeconds;
}

TEST(DateTimeClockSource, NowReadsTheInstalledSourceUntilItIsRemoved)
{
    // 365 days, one hour and a quarter second after the start of 1970, which is 1971-01-01
    // 01:00:00.250 in UTC.
    g_SourceSeconds = 86400.0 * 365 + 3600.0 + 0.25;
    SetWallClockSource(&ReadSourceSeconds);
    const DateTime utc = DateTime::get_UtcNow();
    EXPECT_EQ(utc.get_Kind(), DateTime::kUtc);
    EXPECT_EQ(utc.get_Year(), 1971);
    EXPECT_EQ(utc.get_DayOfYear(), 1);
    EXPECT_EQ(utc.get_Hour(), 1);
    EXPECT_EQ(utc.get_Millisecond(), 250);
    const DateTime local = DateTime::get_Now();
    g_SourceSeconds += 86400.0;
    // Both local readings carry the zone's offset, so it drops out of the difference and exactly
    // the added day is left.
    EXPECT_EQ(DateTime::get_Now().Subtract(local).get_Ticks(), TimeSpan::kTicksPerDay);

    // The source is shared by the whole process; removing it brings back the real clock, which the
    // year check confirms.
    SetWallClockSource(nullptr);
    EXPECT_GE(DateTime::get_UtcNow().get_Year(), 2024);
}

TEST(DateTimeParse, TheInvariantFormReadsBackWhatToStringWrote)
{
    // These dates have no milliseconds because the text stops at whole seconds; a fraction would
    // be lost on the way back.
    const std::vector<DateTime> dates = {
        DateTime::FromParts(1, 1, 1), DateTime::FromParts(2024, 2, 29, 23, 59, 59),
        DateTime::FromParts(9999, 12, 31, 23, 59, 59), DateTime::FromParts(1970, 10, 5, 7, 8, 9)};
    for (const DateTime& date : dates)
    {
        // The text does not say which kind of time it is, so the caller names the kind; left out,
        // it is kUnspecified, as the check after the loop shows.
        const DateTime back = DateTime::Parse(date.ToString(), DateTime::kLocal);
        EXPECT_EQ(back.get_Ticks(), date.get_Ticks()) << date.ToString();
        EXPECT_EQ(back.get_Kind(), DateTime::kLocal);
    }
    EXPECT_EQ(DateTime::Parse("12/28/2026 10:05:00").get_Kind(), DateTime::kUnspecified);
}

TEST(DateTimeParse, AnyOtherTextOrAMissingDayIsAFormatError)
{
    // The form has fixed widths and separators: a missing time, outer spaces, single-digit months
    // and a sign are all refused, as are well-formed texts with an impossible month, day, year or
    // time.
    const std::vector<std::string> texts = {"",
                                            "12/28/2026",
                                            "12/28/2026 10:05:00 ",
                                            " 12/28/2026 10:05:00",
                                            "12-28-2026 10:05:00",
                                            "2/8/2026 1:05:00",
                                            "12/28/2026 10:05:0x",
                                            "13/01/2026 00:00:00",
                                            "02/29/2023 00:00:00",
                                            "01/01/0000 00:00:00",
                                            "01/01/2026 24:00:00",
                                            "01/01/2026 00:60:00",
                                            "01/01/2026 00:00:60",
                                            "00/10/2026 00:00:00",
                                            "10/00/2026 00:00:00",
                                            "+1/01/2026 00:00:00"};
    for (const std::string& text : texts)
    {
        // An impossible date such as 02/29/2023 is a format error here, although FromParts raises
        // ArgumentOutOfRangeException for the same day.
        EXPECT_EQ(ClassOfRaised([&] { DateTime::Parse(text); }), FormatException::StaticClass()) << text;
        // Starts from a known value to show that a failed TryParse leaves its output argument as
        // it was.
        DateTime untouched = DateTime::FromParts(2000, 1, 1);
        EXPECT_FALSE(DateTime::TryParse(text, untouched)) << text;
        EXPECT_EQ(untouched.get_Ticks(), DateTime::FromParts(2000, 1, 1).get_Ticks());
    }
}

} // namespace
} // namespace brisol::testing

namespace
{
// Sets the process's time zone for one test and puts the previous one back.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* zone)
    {
        // Copied into a string because the setenv call below may invalidate the pointer getenv
        // returned.
        if (const char* previous = std::getenv("TZ"))
            m_Previous = previous;
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again; the new value takes effect for its local time
        // functions from here.
        tzset();
    }
    ~ScopedTimeZone()
    {
        // A variable that was not set before is removed again, since a TZ that is set but empty
        // does not mean the same as no TZ.
        if (m_Previous)
            setenv("TZ", m_Previous->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all.
    std::optional<std::string> m_Previous;
};
} // namespace

TEST(DateTimeTest, UniversalTimeTakesTheZonesOffsetOfThatDate)
{
    using brisol::DateTime;
    // Stays alive to the end of the test, since the conversions below depend on the zone it sets.
    ScopedTimeZone berlin("Europe/Berlin");
    // Berlin is two hours ahead of UTC in July and one in January, so 12:00 becomes 10:00, and
    // 00:30 on 1 January becomes 23:30 in the previous year. An unspecified date is converted as
    // if local, and one already in UTC keeps its ticks.
    const struct
    {
        DateTime date;
        DateTime universal;
    } cases[] = {
        {DateTime::FromParts(2020, 7, 1, 12, 0, 0, 250, DateTime::kLocal),
         DateTime::FromParts(2020, 7, 1, 10, 0, 0, 250, DateTime::kUtc)},
        {DateTime::FromParts(2020, 1, 1, 0, 30, 0, 0, DateTime::kUnspecified),
         DateTime::FromParts(2019, 12, 31, 23, 30, 0, 0, DateTime::kUtc)},
        {DateTime::FromParts(2020, 7, 1, 12, 0, 0, 0, DateTime::kUtc),
         DateTime::FromParts(2020, 7, 1, 12, 0, 0, 0, DateTime::kUtc)},
    };
    for (const auto& c : cases)
    {
        const DateTime universal = c.date.ToUniversalTime();
        EXPECT_EQ(universal.get_Ticks(), c.universal.get_Ticks()) << c.date.ToString();
        EXPECT_EQ(universal.get_Kind(), DateTime::kUtc) << c.date.ToString();
    }
}

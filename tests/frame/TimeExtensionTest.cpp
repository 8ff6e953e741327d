/*
 * Checks the calendar arithmetic of DateTime and its conversions to and from Unix milliseconds.
 * Instants are ticks counted from the first day of year 1, with 10,000 ticks to a millisecond.
 * Tests that depend on the zone hold a TzScope, so the machine's own zone does not matter, and the
 * last one replaces the current time with a fake clock.
 */
#include <gtest/gtest.h>

#include <limits>

#include "frame/TimeExtension.h"
#include "TzScope.h"

using frametest::TzScope;

namespace
{
constexpr int64_t kHourMs = 3'600'000;
}

TEST(DateTimeTest, CalendarPartsRoundTripAcrossLeapRules)
{
    struct Case
    {
        int y, m, d, h, mi, s, ms;
    };
    // 2000 is a leap year because 400 divides it, while 1900 and 2100 are not; the first and last
    // days of the calendar are here too.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0},        {1970, 1, 1, 0, 0, 0, 0},      {2000, 2, 29, 23, 59, 59, 999},
        {1900, 3, 1, 12, 0, 0, 0},    {2024, 12, 31, 1, 2, 3, 4},    {9999, 12, 31, 23, 59, 59, 999},
        {2100, 2, 28, 0, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        DateTime d(c.y, c.m, c.d, c.h, c.mi, c.s, c.ms);
        EXPECT_EQ(d.Year(), c.y);
        EXPECT_EQ(d.Month(), c.m);
        EXPECT_EQ(d.Day(), c.d);
        EXPECT_EQ(d.Hour(), c.h);
        EXPECT_EQ(d.Minute(), c.mi);
        EXPECT_EQ(d.Second(), c.s);
        EXPECT_EQ(d.Millisecond(), c.ms);
    }
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks, DateTime::kEpochTicks);
    EXPECT_EQ(DateTime(1, 1, 1).Ticks, 0);
    // The span is two days because 29 February 2000 lies between the dates.
    EXPECT_EQ(DateTime(2000, 3, 1).Ticks - DateTime(2000, 2, 28).Ticks, 2 * DateTime::kTicksPerDay);
    // Weekdays count from Sunday as 0.
    EXPECT_EQ(DateTime(1970, 1, 1).DayOfWeek(), 4);  // a Thursday
}

TEST(TimeExtensionTest, EpochConversionsInUtc)
{
    TzScope tz("UTC0");
    DateTime epoch = TimeExtension::ParseToGMTTime(0);
    EXPECT_EQ(epoch.Kind, DateTimeKind::Utc);
    EXPECT_EQ(epoch.Year(), 1970);
    EXPECT_EQ(epoch.Hour(), 0);
    EXPECT_EQ(TimeExtension::ParseToEpoch(epoch), 0);
    // The trailing 123 shows that the milliseconds survive the round trip.
    EXPECT_EQ(TimeExtension::ParseToEpoch(TimeExtension::ParseToGMTTime(1'700'000'000'123)), 1'700'000'000'123);
}

// Times from outside (a purchase date in the store's file) can be anything: past the calendar's
// ends they stop at its first and last day instead of wrapping around.
TEST(TimeExtensionTest, MillisecondsPastTheCalendarStopAtItsEnds)
{
    TzScope tz("UTC0");
    struct Case
    {
        int64_t ms;
        int year, month, day;
    };
    // The last case is the final millisecond of 9999 and still in range, so it must be kept; the
    // two before it lie thousands of years outside the calendar.
    for (const Case& c : {Case{std::numeric_limits<int64_t>::max(), 9999, 12, 31},
                          Case{std::numeric_limits<int64_t>::min(), 1, 1, 1},
                          Case{1'000'000'000'000'000, 9999, 12, 31},
                          Case{-100'000'000'000'000, 1, 1, 1},
                          Case{253'402'300'799'999, 9999, 12, 31}})
    {
        SCOPED_TRACE(c.ms);
        // In UTC both conversions give the same date, so one expectation serves for both.
        for (const DateTime& d : {TimeExtension::ParseToGMTTime(c.ms), TimeExtension::ParseToLocalTime(c.ms)})
        {
            EXPECT_EQ(d.Year(), c.year);
            EXPECT_EQ(d.Month(), c.month);
            EXPECT_EQ(d.Day(), c.day);
        }
    }
}

TEST(TimeExtensionTest, LocalZoneNineHoursAhead)
{
    TzScope tz(frametest::kSeoul);
    DateTime moment = TimeExtension::ParseToGMTTime(1'700'000'000'000);
    // The local epoch counts the local clock reading as if it were UTC, so here it is ahead by 9
    // hours, or 32,400,000 ms.
    EXPECT_EQ(TimeExtension::ParseToLocalEpoch(moment) - TimeExtension::ParseToEpoch(moment), 9 * kHourMs);

    DateTime local = TimeExtension::ParseToLocalTime(0);
    EXPECT_EQ(local.Kind, DateTimeKind::Local);
    EXPECT_EQ(local.Hour(), 9);
    // The Kind matters: 09:00 marked Local is taken back to 00:00 UTC before counting.
    EXPECT_EQ(TimeExtension::ParseToEpoch(local), 0);
    // An unspecified date counts as local time.
    EXPECT_EQ(TimeExtension::ParseToEpoch(DateTime(1970, 1, 1, 9, 0, 0)), 0);
    // The reading is already local, so no offset is added a second time.
    EXPECT_EQ(TimeExtension::ParseToLocalEpoch(DateTime(1970, 1, 1, 9, 0, 0)), 9 * kHourMs);
}

TEST(TimeExtensionTest, DaylightSavingFollowsTheZoneRules)
{
    TzScope tz(frametest::kNewYork);
    DateTime winter(2024, 1, 15, 12, 0, 0, 0, DateTimeKind::Utc);
    DateTime summer(2024, 7, 15, 12, 0, 0, 0, DateTimeKind::Utc);
    // Noon UTC is 07:00 at five hours behind; in July the offset is four hours, giving 08:00.
    EXPECT_EQ(winter.ToLocalTime().Hour(), 7);
    EXPECT_EQ(summer.ToLocalTime().Hour(), 8);
    EXPECT_EQ(summer.ToLocalTime().ToUniversalTime().Ticks, summer.Ticks);
    EXPECT_EQ(TimeExtension::ParseToLocalEpoch(summer) - TimeExtension::ParseToEpoch(summer), -4 * kHourMs);
}

TEST(TimeExtensionTest, MillisecondsRoundHalfToEven)
{
    TzScope tz("UTC0");
    // Ties go to the even millisecond: 15000 ticks are 1.5 ms and give 2, and 25000 are 2.5 ms and
    // also give 2, where rounding halves up would give 3.
    const struct
    {
        int64_t extraTicks;
        int64_t ms;
    } cases[] = {{4999, 0}, {5000, 0}, {5001, 1}, {15000, 2}, {25000, 2}, {-5000, 0}, {-15000, -2}};
    for (const auto& c : cases)
        EXPECT_EQ(TimeExtension::ParseToEpoch(DateTime(DateTime::kEpochTicks + c.extraTicks, DateTimeKind::Utc)),
                  c.ms)
            << c.extraTicks;
}

TEST(WallClockTest, FakeClockDrivesNowAndLocalTicks)
{
    TzScope tz(frametest::kSeoul);
    {
        // 15:30 UTC is 00:30 on the next day in this zone, so Now and Today must both move to 2
        // May. The inner block ends the fake clock's life before the last check.
        ScopedFakeWallClock clock(DateTime(2024, 5, 1, 15, 30, 0, 0, DateTimeKind::Utc));
        EXPECT_EQ(DateTime::UtcNow().Hour(), 15);
        DateTime now = DateTime::Now();
        EXPECT_EQ(now.Kind, DateTimeKind::Local);
        EXPECT_EQ(now.Day(), 2);
        EXPECT_EQ(now.Hour(), 0);
        EXPECT_EQ(TimeExtension::GetLocalTicks(), DateTime(2024, 5, 2, 0, 30, 0).Ticks);
        EXPECT_EQ(DateTime::Today().Ticks, DateTime(2024, 5, 2).Ticks);
        // The step is in seconds.
        clock.Advance(30);
        EXPECT_EQ(DateTime::Now().Second(), 30);
    }
    // Back on the real clock: some time after this code was written.
    EXPECT_GT(DateTime::UtcNow().Year(), 2023);
}

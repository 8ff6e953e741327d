/*
 * Implements calendar dates on a single 64-bit tick count, together with the clock that supplies
 * the current time. Calendar parts are converted to ticks on construction and worked out again
 * from the ticks on each read. Time zone conversion goes through the C library in both directions,
 * and Kind decides whether a conversion is needed at all. WallClock adds a process-wide offset to
 * either the installed source or the system clock, and Now, UtcNow and Today all draw on it. Epoch
 * milliseconds are the same ticks counted from 1970 and rounded.
 */
#include "frame/TimeExtension.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace
{
// A function-local static is built on first use, so the clock also works when called while other
// globals are being initialised.
WallClock::Source& SourceSlot()
{
    static WallClock::Source source;
    return source;
}

int64_t& OffsetTicks()
{
    static int64_t offset = 0;
    return offset;
}

// Days from 0001-01-01 to the given proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d)
{
    static constexpr int kCumulative[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    int64_t py = y - 1;
    int64_t days = py * 365 + py / 4 - py / 100 + py / 400;
    days += kCumulative[m - 1] + (m > 2 && leap ? 1 : 0) + (d - 1);
    return days;
}

struct Civil
{
    int year, month, day;
};

// Inverse of DaysFromCivil (Hinnant's algorithm shifted to year 1).
Civil CivilFromDays(int64_t daysSinceYear1)
{
    // Days since 0000-03-01.
    int64_t z = daysSinceYear1 + 306;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = yoe + era * 400;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    if (m <= 2) ++y;
    return {static_cast<int>(y), m, d};
}

int64_t ClampTicks(int64_t t) { return std::clamp<int64_t>(t, 0, DateTime::kMaxTicks); }

int DaysInMonth(int y, int m)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return kDays[m - 1] + (m == 2 && leap ? 1 : 0);
}

// Rounds toward minus infinity where plain division rounds toward zero: -1 by 10 gives -1, not 0.
// Times before 1970 need this to fall into the right second or millisecond.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Ticks to whole milliseconds, a half going to the even neighbour.
int64_t TicksToMsHalfEven(int64_t ticks)
{
    // The floored quotient leaves r between 0 and 9999, even for negative ticks. 25000 ticks is
    // 2.5 ms and stays at 2; 35000 is 3.5 ms and goes up to 4.
    int64_t q = FloorDiv(ticks, DateTime::kTicksPerMillisecond);
    int64_t r = ticks - q * DateTime::kTicksPerMillisecond;
    if (r > DateTime::kTicksPerMillisecond / 2 || (r == DateTime::kTicksPerMillisecond / 2 && (q & 1))) ++q;
    return q;
}
}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : Ticks(ClampTicks(ticks)), Kind(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : Kind(kind)
{
    year = std::clamp(year, 1, 9999);
    month = std::clamp(month, 1, 12);
    // Must follow the two clamps above, because DaysInMonth indexes by month and needs the final
    // year for February: 2023-02-31 becomes 2023-02-28.
    day = std::clamp(day, 1, DaysInMonth(year, month));
    int64_t t = DaysFromCivil(year, month, day) * kTicksPerDay;
    // Time parts are added without a clamp of their own, so hour 25 carries into 01:00 of the next
    // day; only the total is clamped.
    t += hour * kTicksPerHour + minute * kTicksPerMinute + second * kTicksPerSecond +
         millisecond * kTicksPerMillisecond;
    Ticks = ClampTicks(t);
}

int DateTime::Year() const { return CivilFromDays(Ticks / kTicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(Ticks / kTicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(Ticks / kTicksPerDay).day; }
int DateTime::Hour() const { return static_cast<int>((Ticks / kTicksPerHour) % 24); }
int DateTime::Minute() const { return static_cast<int>((Ticks / kTicksPerMinute) % 60); }
int DateTime::Second() const { return static_cast<int>((Ticks / kTicksPerSecond) % 60); }
int DateTime::Millisecond() const { return static_cast<int>((Ticks / kTicksPerMillisecond) % 1000); }
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>((Ticks / kTicksPerDay + 1) % 7); }
// Works without zone knowledge: it cuts the time of day from the ticks as they stand, so a Utc
// value gives UTC midnight and a Local one local midnight.
DateTime DateTime::Date() const { return DateTime(Ticks - Ticks % kTicksPerDay, Kind); }

DateTime DateTime::AddTicks(int64_t ticks) const { return DateTime(Ticks + ticks, Kind); }
DateTime DateTime::AddMilliseconds(double ms) const
{
    // Rounds to whole milliseconds, halves away from zero, so AddSeconds(0.0004) adds nothing. Use
    // AddTicks for finer steps.
    return AddTicks(static_cast<int64_t>(std::llround(ms)) * kTicksPerMillisecond);
}
DateTime DateTime::AddSeconds(double seconds) const { return AddMilliseconds(seconds * 1000.0); }
DateTime DateTime::AddDays(double days) const { return AddMilliseconds(days * 86'400'000.0); }

DateTime DateTime::ToUniversalTime() const
{
    if (Kind == DateTimeKind::Utc) return *this;
    // A local wall reading: let mktime find the offset in force then (DST resolved by the zone).
    int64_t wallSeconds = FloorDiv(Ticks - kEpochTicks, kTicksPerSecond);
    DateTime wall(kEpochTicks + wallSeconds * kTicksPerSecond);
    std::tm tm{};
    tm.tm_year = wall.Year() - 1900;
    tm.tm_mon = wall.Month() - 1;
    tm.tm_mday = wall.Day();
    tm.tm_hour = wall.Hour();
    tm.tm_min = wall.Minute();
    tm.tm_sec = wall.Second();
    // A negative value makes mktime decide whether daylight saving applies.
    tm.tm_isdst = -1;
    std::time_t utc = std::mktime(&tm);
    int64_t offset = 0;
    // The reading counted as if it were UTC, minus the true UTC time, is the zone offset: 09:00 on
    // 1970-01-01 in a UTC+9 zone is 32400 - 0 = 32400 seconds. If mktime reports -1, the offset
    // stays 0.
    if (utc != static_cast<std::time_t>(-1)) offset = wallSeconds - static_cast<int64_t>(utc);
    return DateTime(Ticks - offset * kTicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const
{
    if (Kind == DateTimeKind::Local) return *this;
    // The offset is looked up for this very instant, so dates on either side of a daylight saving
    // change get different offsets.
    return DateTime(Ticks + WallClock::LocalOffsetSeconds(Ticks) * kTicksPerSecond, DateTimeKind::Local);
}

std::string DateTime::ToString() const
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", Month(), Day(), Year(), Hour(),
                  Minute(), Second());
    return buf;
}

std::string DateTime::ToIsoString() const
{
    char buf[40];
    // Seven digits match the 100 ns tick: a remainder of 5000000 prints as .5000000.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", Year(), Month(), Day(),
                  Hour(), Minute(), Second(), static_cast<long long>(Ticks % kTicksPerSecond));
    return buf;
}

DateTime DateTime::Now() { return DateTime(WallClock::UtcTicks(), DateTimeKind::Utc).ToLocalTime(); }
DateTime DateTime::UtcNow() { return DateTime(WallClock::UtcTicks(), DateTimeKind::Utc); }
DateTime DateTime::Today() { return Now().Date(); }

void WallClock::SetSource(Source source) { SourceSlot() = std::move(source); }
void WallClock::Reset()
{
    SourceSlot() = nullptr;
    // The offset has to go as well, or time skipped in one run would shift the real clock
    // afterwards.
    OffsetTicks() = 0;
}

void WallClock::AddOffsetSeconds(double seconds)
{
    // Calls add up, and the offset also applies on top of an installed source; SetSource leaves it
    // in place.
    OffsetTicks() += static_cast<int64_t>(seconds * DateTime::kTicksPerSecond);
}

int64_t WallClock::UtcTicks()
{
    if (auto& s = SourceSlot()) return s() + OffsetTicks();
    auto now = std::chrono::system_clock::now().time_since_epoch();
    // The system clock counts from 1970, so nanoseconds are divided by 100 to get ticks and moved
    // to the year 1 origin.
    return DateTime::kEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100 + OffsetTicks();
}

int64_t WallClock::LocalOffsetSeconds(int64_t utcTicks)
{
    std::time_t t = static_cast<std::time_t>(FloorDiv(utcTicks - DateTime::kEpochTicks, DateTime::kTicksPerSecond));
    std::tm tm{};
    tzset();  // follow a TZ changed at run time
    if (!localtime_r(&t, &tm)) return 0;
    return tm.tm_gmtoff;
}

ScopedFakeWallClock::ScopedFakeWallClock(DateTime utc) : m_Ticks(utc.ToUniversalTime().Ticks)
{
    // The source captures this, so the object must stay at its address while installed; that is
    // why copying is deleted.
    WallClock::SetSource([this] { return m_Ticks; });
}

// Puts back the real clock rather than an earlier source, so when two fakes are nested the outer
// one is no longer in use after the inner one ends.
ScopedFakeWallClock::~ScopedFakeWallClock() { WallClock::Reset(); }

int64_t TimeExtension::ParseToEpoch(const DateTime& date)
{
    DateTime utc = date.ToUniversalTime();
    return TicksToMsHalfEven(utc.Ticks - DateTime::kEpochTicks);
}

// Gives the local wall reading counted as if it were UTC, not a true instant: 1970-01-01 09:00 in
// a UTC+9 zone is 32400000 here but 0 from ParseToEpoch. An Unspecified date is taken as already
// local.
int64_t TimeExtension::ParseToLocalEpoch(const DateTime& date)
{
    DateTime local = date.Kind == DateTimeKind::Utc ? date.ToLocalTime() : date;
    return TicksToMsHalfEven(local.Ticks - DateTime::kEpochTicks);
}

DateTime TimeExtension::ParseToGMTTime(int64_t ms)
{
    // Clamped before the multiplication, which would overflow past the calendar's ends.
    constexpr int64_t kMinMs = -DateTime::kEpochTicks / DateTime::kTicksPerMillisecond;
    constexpr int64_t kMaxMs = (DateTime::kMaxTicks - DateTime::kEpochTicks) / DateTime::kTicksPerMillisecond;
    ms = std::clamp(ms, kMinMs, kMaxMs);
    return DateTime(DateTime::kEpochTicks + ms * DateTime::kTicksPerMillisecond, DateTimeKind::Utc);
}

DateTime TimeExtension::ParseToLocalTime(int64_t ms) { return ParseToGMTTime(ms).ToLocalTime(); }

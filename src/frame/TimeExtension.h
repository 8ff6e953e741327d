#pragma once
// Dates as calendar ticks (100 ns since 00:00 of 1 January of year 1) and conversions to and from
// epoch milliseconds. The local zone comes from the C library (localtime_r / mktime and
// tm_gmtoff), so tests pick a zone by setting TZ. "Now" comes from one injectable wall clock.
#include <cstdint>
#include <functional>
#include <string>

enum class DateTimeKind
{
    Unspecified,
    Utc,
    Local,
};

struct DateTime
{
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
    // Ticks of 1970-01-01 00:00.
    static constexpr int64_t kEpochTicks = 621'355'968'000'000'000;
    // Ticks of 9999-12-31 23:59:59.9999999.
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    int64_t Ticks = 0;
    DateTimeKind Kind = DateTimeKind::Unspecified;

    DateTime() = default;
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Out-of-range parts are clamped into the calendar.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfWeek() const;  // 0 = Sunday
    DateTime Date() const;  // midnight of the same day, same kind

    DateTime AddTicks(int64_t ticks) const;
    DateTime AddMilliseconds(double ms) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const;

    // Unspecified counts as local for ToUniversalTime and as UTC for ToLocalTime (the usual rule).
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // "MM/dd/yyyy HH:mm:ss", the neutral culture's default form.
    std::string ToString() const;
    // "yyyy-MM-ddTHH:mm:ss.fffffff"
    std::string ToIsoString() const;

    static DateTime Now();     // local wall clock: its Ticks are the game's calendar ticks
    static DateTime UtcNow();
    static DateTime Today();   // local midnight

    bool operator==(const DateTime& o) const { return Ticks == o.Ticks; }
    auto operator<=>(const DateTime& o) const { return Ticks <=> o.Ticks; }
};

// The one source of "now" for calendar dates. Real time by default; tests install a fake.
class WallClock
{
public:
    // Gives UTC ticks (100 ns since year 1).
    using Source = std::function<int64_t()>;
    static void SetSource(Source source);
    static void Reset();
    // Moves "now" on by `seconds` from here on (time spent away in a scripted run).
    static void AddOffsetSeconds(double seconds);
    static int64_t UtcTicks();
    // Seconds between a UTC instant and the local wall clock at that instant (east positive).
    static int64_t LocalOffsetSeconds(int64_t utcTicks);
};

// A fixed fake for tests: stays where it is set until moved.
class ScopedFakeWallClock
{
public:
    explicit ScopedFakeWallClock(DateTime utc);
    ~ScopedFakeWallClock();
    ScopedFakeWallClock(const ScopedFakeWallClock&) = delete;
    ScopedFakeWallClock& operator=(const ScopedFakeWallClock&) = delete;
    void Set(DateTime utc) { m_Ticks = utc.ToUniversalTime().Ticks; }
    void Advance(double seconds) { m_Ticks += static_cast<int64_t>(seconds * DateTime::kTicksPerSecond); }

private:
    int64_t m_Ticks;
};

class TimeExtension
{
public:
    static int64_t ParseToEpoch(const DateTime& date);
    static int64_t ParseToLocalEpoch(const DateTime& date);
    static DateTime ParseToGMTTime(int64_t ms);
    static DateTime ParseToLocalTime(int64_t ms);

    // The calendar ticks of now on the local clock (the unit of the record's stamps).
    static int64_t GetLocalTicks() { return DateTime::Now().Ticks; }
};

#pragma once
// Sets the TZ variable for the life of the object (POSIX zone strings need no zone database).
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace frametest
{
class TzScope
{
public:
    explicit TzScope(const char* tz)
    {
        if (const char* old = std::getenv("TZ")) m_Old = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~TzScope()
    {
        if (m_Old)
            setenv("TZ", m_Old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TzScope(const TzScope&) = delete;
    TzScope& operator=(const TzScope&) = delete;

private:
    std::optional<std::string> m_Old;
};

// Nine hours ahead of UTC, no daylight saving.
inline constexpr const char* kSeoul = "KST-9";
// US Eastern with daylight saving (second Sunday of March to first Sunday of November).
inline constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";
}  // namespace frametest

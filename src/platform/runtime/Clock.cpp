/*
 * Turns the delta of each frame into three running times: real time takes it in full, unscaled
 * time takes it capped, and game time takes the capped delta multiplied by the time scale.
 */
#include "platform/runtime/Clock.h"

#include <algorithm>

namespace platform
{
Clock& Clock::Get()
{
    static Clock clock;
    return clock;
}

void Clock::SetStepped(double dt)
{
    m_Stepped = true;
    m_Step = dt > 0 ? dt : 1.0 / 60.0;
}

void Clock::SetRealtime() { m_Stepped = false; }

void Clock::BeginFrame(double realDelta)
{
    double dt = m_Stepped ? m_Step : realDelta;
    // A one-shot step wins over both modes and is used up here; outside stepped mode the cap below
    // still applies to it.
    if (m_NextStep >= 0)
    {
        dt = m_NextStep;
        m_NextStep = -1;
    }
    if (dt < 0) dt = 0;
    m_Realtime += dt;
    // A long stall (a breakpoint, a slow load) must not make game time jump.
    double clamped = std::min(dt, m_Stepped ? dt : m_MaxDelta);
    m_UnscaledDelta = clamped;
    m_Unscaled += clamped;
    // For a real delta of 1 s, a time scale of 0.5 and the default cap of 1/3 s, game time gains
    // 1/6 s.
    m_Delta = clamped * m_TimeScale;
    m_Time += m_Delta;
    ++m_Frame;
}

// Time scale, frame rate and all counters return to their defaults; only the stepping mode and its
// step survive.
void Clock::Reset()
{
    bool stepped = m_Stepped;
    double step = m_Step;
    *this = Clock();
    m_Stepped = stepped;
    m_Step = step;
}

std::chrono::nanoseconds FrameSleep(std::chrono::nanoseconds spent, int fps)
{
    if (fps <= 0) return std::chrono::nanoseconds::zero();
    const std::chrono::nanoseconds budget{1'000'000'000LL / fps};
    return std::clamp(budget - spent, std::chrono::nanoseconds::zero(), budget);
}
}  // namespace platform

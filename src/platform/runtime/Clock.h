#pragma once
// The one clock of the game. In play it follows real time; in tests and stepped off-screen runs
// every frame advances by a fixed step, so timed behaviour is deterministic.
#include <chrono>
#include <cstdint>

namespace platform
{
class Clock
{
public:
    static Clock& Get();

    // Stepped mode: every frame lasts exactly `dt` seconds of real and game time.
    void SetStepped(double dt);
    void SetRealtime();
    bool IsStepped() const { return m_Stepped; }
    double StepSize() const { return m_Step; }

    // Called once at the start of every frame by the engine; `realDelta` is ignored when stepped.
    void BeginFrame(double realDelta);
    // Overrides the next frame's step (tests: RunFrames(n, dt)).
    void SetNextStep(double dt) { m_NextStep = dt; }

    double Time() const { return m_Time; }                // scaled game time since start
    double DeltaTime() const { return m_Delta; }          // scaled duration of this frame
    double UnscaledTime() const { return m_Unscaled; }
    double UnscaledDeltaTime() const { return m_UnscaledDelta; }
    double RealtimeSinceStartup() const { return m_Realtime; }
    int64_t FrameCount() const { return m_Frame; }

    double TimeScale() const { return m_TimeScale; }
    void SetTimeScale(double s) { m_TimeScale = s < 0 ? 0 : s; }
    double FixedDeltaTime() const { return m_Fixed; }
    void SetFixedDeltaTime(double s) { m_Fixed = s > 0 ? s : m_Fixed; }
    int TargetFrameRate() const { return m_TargetFps; }
    void SetTargetFrameRate(int fps) { m_TargetFps = fps; }
    double MaximumDeltaTime() const { return m_MaxDelta; }

    // Real time that passed without frames (the app was away); game time does not move.
    void AddRealtime(double seconds) { m_Realtime += seconds; }

    void Reset();

private:
    bool m_Stepped = false;
    double m_Step = 1.0 / 60.0;
    double m_NextStep = -1;
    double m_Time = 0, m_Delta = 0, m_Unscaled = 0, m_UnscaledDelta = 0, m_Realtime = 0;
    int64_t m_Frame = 0;
    double m_TimeScale = 1;
    double m_Fixed = 0.02;
    double m_MaxDelta = 1.0 / 3.0;
    int m_TargetFps = 60;
};

// How long a windowed frame loop sleeps after a frame that took `spent`, to keep to `fps` frames a
// second: what is left of the frame's budget, never more than one frame; 0 when `fps` is 0 or less.
std::chrono::nanoseconds FrameSleep(std::chrono::nanoseconds spent, int fps);
}  // namespace platform

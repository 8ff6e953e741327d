#pragma once
// The timed step every picture effect of the story shares: once per frame, the first time at
// once, e grows by the frame time and apply(clamp01(e / d)) runs; the step ends one frame after
// the full value. A non-positive d ends at once; an endless step starts e far below zero.
#include <algorithm>
#include <functional>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Task.h"

namespace vnfx
{
inline float Clamp01(double v) { return static_cast<float>(std::clamp(v, 0.0, 1.0)); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

inline platform::Task Step(double d, std::function<void(float)> apply, double start = 0)
{
    double e = start;
    while (e < d)
    {
        e += platform::Clock::Get().DeltaTime();
        apply(Clamp01(e / d));
        co_await platform::NextFrame{};
    }
}
}  // namespace vnfx

#pragma once
// The timed step every picture effect of the story shares: once per frame, the first time at
// once, e grows by the frame time and apply(clamp01(e / d)) runs; the step ends one frame after
// the full value. A non-positive d ends at once; an endless step starts e far below zero.
#include <algorithm>
#include <functional>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Task.h"
#include "platform/ui/UIRoot.h"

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
// The tilt that backgrounds and illustrations share: the camera zooms to half size and pans from a
// quarter screen below to a quarter above, then zooms back out while it returns to the middle.
inline platform::Task TiltCamera(platform::Handle<platform::ui::UICamera> camera, float quarter, double duration)
{
    if (platform::ui::UICamera* cam = camera.Get()) cam->SetOrthographicSize(0.5f);
    double half = duration / 2;
    co_await Step(half, [camera, quarter](float t) {
        if (platform::ui::UICamera* cam = camera.Get())
            cam->GetTransform().SetLocalPosition(platform::Vec3{0, Lerp(-quarter, quarter, t), 0});
    });
    co_await Step(half, [camera, quarter](float t) {
        if (platform::ui::UICamera* cam = camera.Get())
        {
            cam->SetOrthographicSize(Lerp(0.5f, 1, t));
            cam->GetTransform().SetLocalPosition(platform::Vec3{0, Lerp(quarter, 0, t), 0});
        }
    });
}
}  // namespace vnfx

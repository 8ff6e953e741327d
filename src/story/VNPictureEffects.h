#pragma once
// Picture steps the story's picture layers share (background, illustration slot, screen effect):
// finding the picture widget, the camera tilt and the three-step zoom.
#include <functional>

#include "platform/runtime/GameObject.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "story/VNEffectStep.h"

namespace vnfx
{
// The widget named "Texture", else the first picture widget below `go`.
inline platform::ui::UITexture* FindPicture(platform::GameObject* go)
{
    platform::ui::UITexture* t = nullptr;
    if (platform::GameObject* named = platform::ui::FindOptional(go, "Texture"))
        t = named->GetComponent<platform::ui::UITexture>();
    return t ? t : go->GetComponentInChildren<platform::ui::UITexture>(true);
}

// The camera tilt: at half size the camera pans from -q to q over `half` seconds, then back to the
// centre while it returns to the full view. The owner's m_Camera is read every frame, so a camera
// that goes mid-tilt is left alone.
template <class Owner>
platform::Task Tilt(Owner* owner, float q, float half)
{
    if (platform::ui::UICamera* cam = owner->m_Camera.Get()) cam->SetOrthographicSize(0.5f);
    co_await Step(half, [owner, q](float t) {
        if (platform::ui::UICamera* cam = owner->m_Camera.Get())
            cam->GetTransform().SetLocalPosition(platform::Vec3{0, Lerp(-q, q, t), 0});
    });
    co_await Step(half, [owner, q](float t) {
        if (platform::ui::UICamera* cam = owner->m_Camera.Get())
        {
            cam->SetOrthographicSize(Lerp(0.5f, 1, t));
            cam->GetTransform().SetLocalPosition(platform::Vec3{0, Lerp(q, 0, t), 0});
        }
    });
}

// Where a tilt leaves the camera: the full view, centred.
inline void EndTilt(platform::ui::UICamera* cam)
{
    if (!cam) return;
    cam->SetOrthographicSize(1);
    cam->GetTransform().SetLocalPosition(platform::Vec3{0, 0, 0});
}

// A zoom from `from` to `to` over d seconds.
inline platform::Task Zoom(double d, float from, float to, std::function<void(float)> setScale)
{
    co_await Step(d, [setScale, from, to](float t) { setScale(Lerp(from, to, t)); });
}

// Three zooms of d seconds, `delay` apart: in, from the current scale to 2, 3 and 4; out, from
// 4 to 3, 2 and 1.
inline platform::Task Zoom3Step(bool in, double d, double delay, std::function<float()> current,
                                std::function<void(float)> setScale)
{
    for (int i = 0; i < 3; ++i)
    {
        int k = in ? i + 1 : 3 - i;
        float from = in ? current() : k + 1.0f;
        float to = in ? k + 1.0f : static_cast<float>(k);
        co_await Zoom(d, from, to, setScale);
        co_await platform::WaitSeconds{delay};
    }
}
}  // namespace vnfx

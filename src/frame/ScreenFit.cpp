/*
 * Converts between screen pixels and UI units, and adapts single objects to the device's screen
 * shape. FixedPosition shifts its object and FixedRatio scales it, both from figures held by
 * GameManager, which must be ready before they run. Each change builds on the current position or
 * scale, so each component works once, sets m_Done and destroys itself.
 */
#include "frame/ScreenFit.h"

#include <algorithm>

#include "frame/FrameBridge.h"
#include "frame/GameManager.h"
#include "platform/ui/UIRoot.h"

// ---------------------------------------------------------------- mappings

float ScreenFit::UIRootActiveHeight()
{
    // A live root decides. Otherwise a 720x1280 design on a 1080x2400 screen gives 720 * 2400 /
    // 1080 = 1600, while on 1536x2048 the result of 960 is raised to 1280.
    if (auto* root = platform::ui::UIRoot::Find()) return root->ActiveSize().y;
    auto* gm = GameManager::Instance();
    platform::Vec2 design = gm->GameScreenSize();
    platform::Vec2 screen = frame_detail::ScreenPixelSize();
    if (design.x <= 0 || screen.x <= 0) return design.y > 0 ? design.y : 1280;
    // Without a root: the design width stretched to the screen's aspect, never below the design.
    return std::max(design.x * screen.y / screen.x, design.y);
}

platform::Vec2 ScreenFit::ScreenToWorldPoint(float x, float y)
{
    // Through the UI camera onto the UI plane, in UI units (the root's scale taken out).
    return platform::ui::ScreenToUI({x, y});
}

platform::Vec2 ScreenFit::ClampPositionWithScreenSize(float x, float y)
{
    // The area is centred on zero, so a width of 720 would allow x from -360 to 360.
    const float hx = kScreenMaxSize.x / 2, hy = kScreenMaxSize.y / 2;
    return {std::clamp(x, -hx, hx), std::clamp(y, -hy, hy)};
}

platform::Vec2 ScreenFit::InputPosToUIPos(float x, float y)
{
    auto* gm = GameManager::Instance();
    platform::Vec2 device = gm->DeviceScreenSize();
    platform::Vec2 game = gm->GameScreenSize();
    platform::Vec2 ratio = gm->Ratio();
    // The touch becomes a share of the screen, then an offset from its centre. With a device width
    // of 1080, a game width of 720 and ratio 1, x = 810 gives 0.75 and then 180. An unknown device
    // size gives share 0, the low edge, instead of a division by zero.
    float nx = device.x > 0 ? std::clamp(x / device.x, 0.0f, 1.0f) : 0;
    float ny = device.y > 0 ? std::clamp(y / device.y, 0.0f, 1.0f) : 0;
    return {(nx - 0.5f) * game.x * ratio.x, (ny - 0.5f) * game.y * ratio.y};
}

// ---------------------------------------------------------------- FixedPosition

void FixedPosition::Start()
{
    if (!m_IsAutoStart) return;
    if (m_StartDelay != 0)
        Invoke("UpdateFixedPosition", m_StartDelay, [this] { UpdateFixedPosition(); });
    else
        UpdateFixedPosition();
}

void FixedPosition::UpdateFixedPosition()
{
    // The shift is added to the current position, so a second run would move the object twice.
    if (m_Done) return;
    UpdatePosition();
    UpdateNotch();
    DisposeObject();
}

// Unlike the overload without arguments, this runs the whole update: shift, notch and disposal.
// Once that has happened, a call changes nothing but m_Type.
void FixedPosition::UpdatePosition(int type)
{
    m_Type = static_cast<kTYPE>(type);
    UpdateFixedPosition();
}

void FixedPosition::UpdatePosition()
{
    auto* gm = GameManager::Instance();
    platform::Vec2 fix = gm->FixPixel();
    const ScreenOrientation o = gm->GetScreenOrientation();
    const bool portrait = o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
    float factor = 0;
    // Portrait answers only to the top and bottom types, other orientations only to left and
    // right; a type that does not match keeps factor 0 and stays put. With fix.y = 40, HalfBottom
    // moves the object by -20.
    if (portrait)
    {
        switch (m_Type)
        {
            case kTYPE::Top: factor = 1; break;
            case kTYPE::Bottom: factor = -1; break;
            case kTYPE::HalfTop: factor = 0.5f; break;
            case kTYPE::HalfBottom: factor = -0.5f; break;
            default: break;
        }
    }
    else
    {
        if (m_Type == kTYPE::Right) factor = 1;
        if (m_Type == kTYPE::Left) factor = -1;
    }
    if (factor == 0) return;
    platform::Transform* t = CacheTransform();
    platform::Vec3 p = t->LocalPosition();
    t->SetLocalPosition(platform::Vec3{p.x + fix.x * factor, p.y + fix.y * factor, p.z});
}

bool FixedPosition::IsNotch()
{
    // Only heights are compared, so a cutout that narrows the safe area sideways does not count.
    return frame_detail::ScreenSafeArea().h != frame_detail::ScreenPixelSize().y;
}

void FixedPosition::UpdateNotch()
{
    if (!m_IsUpdateNotch || !IsNotch()) return;
    const float sh = frame_detail::ScreenPixelSize().y;
    if (sh <= 0) return;
    const platform::Rect safe = frame_detail::ScreenSafeArea();
    const float a = ScreenFit::UIRootActiveHeight();
    // With a screen height of 2400, a safe area from 60 to 2280 and an active height of 1600,
    // Bottom rises by 40. The other types, Left and Right included, follow the top edge: 1520 -
    // 1600 = -80.
    const float dy = m_Type == kTYPE::Bottom ? safe.y / sh * a : (safe.y + safe.h) / sh * a - a;
    platform::Transform* t = CacheTransform();
    platform::Vec3 p = t->LocalPosition();
    t->SetLocalPosition(platform::Vec3{p.x, p.y + dy, p.z});
}

void FixedPosition::DisposeObject()
{
    m_Done = true;
    // Drops a delayed start that is still pending when the update was triggered earlier by hand.
    CancelInvoke();
    platform::GameObject::Destroy(this);
}

// ---------------------------------------------------------------- FixedRatio

void FixedRatio::Start()
{
    if (kSTART_DELAY != 0)
        Invoke("UpdateFixedRatio", kSTART_DELAY, [this] { UpdateFixedRatio(); });
    else
        UpdateFixedRatio();
}

void FixedRatio::UpdateFixedRatio()
{
    if (m_Done) return;
    platform::Vec2 r = GameManager::Instance()->Ratio();
    float sx = 1, sy = 1;
    bool apply = true;
    // Portrait and Horizontal use one ratio for both axes and so keep the object's proportions.
    // Tablet limits the width: ratios 1.2 and 0.9 give 0.9 for both, while 0.8 and 1.1 stay as
    // they are. An unlisted type leaves the scale alone, yet the component is still disposed of.
    switch (m_Type)
    {
        case kTYPE::FitToRatio: sx = r.x; sy = r.y; break;
        case kTYPE::FitToPortrait: sx = r.y; sy = r.y; break;
        case kTYPE::FitToHorizontal: sx = r.x; sy = r.x; break;
        case kTYPE::FitToTablet: sx = std::min(r.x, r.y); sy = r.y; break;
        default: apply = false; break;
    }
    if (apply)
    {
        platform::Transform* t = CacheTransform();
        platform::Vec3 s = t->LocalScale();
        // The ratio multiplies the scale already set, so running twice would compound it: 0.9
        // would end as 0.81.
        t->SetLocalScale(platform::Vec3{s.x * sx, s.y * sy, 0});
    }
    DisposeObject();
}

void FixedRatio::DisposeObject()
{
    m_Done = true;
    CancelInvoke();
    platform::GameObject::Destroy(this);
}

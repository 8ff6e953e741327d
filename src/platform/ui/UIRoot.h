#pragma once
// The UI root, cameras and the three coordinate spaces.
//
// UI space: design pixels, origin at the screen centre, x right, y up; it is the local space of
// the object carrying UIRoot. The design is 720 x 1280; the root fits it into the render target
// (scale = min(targetW / 720, targetH / 1280)), so a 720 x 1560 target shows 720 x 1560 UI units
// and a 9:16 target of any resolution shows exactly 720 x 1280.
// World space: the scene's space. The root's local scale is 2 / ActiveHeight, so the visible UI is
// two world units high; a camera with orthographic size 1 at the root's centre shows the whole UI.
// Screen space: pixels of a camera's target (the game's render target for screen cameras),
// origin top left, y down, as platform::Input reports touches.
//
//   GameObject* root = UIRoot::CreateDefault();           // "UI Root" (tag "UIRoot") + "Camera"
//   Vec2 ui = ScreenToUI({360, 640});                     // (0, 0)
//   UICamera* cam = UICamera::FindWithTag("MainCamera");  // tilt / shake: move its local position
//                                                          // (UI units) and orthographic size.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace platform
{
class GameObject;
}

namespace platform::ui
{
// Scene layers the cameras choose by. Objects made at run time are on layer 0.
constexpr int kLayerUI = 0;
constexpr int kLayerOffscreen = 8;  // drawn only by cameras that render into textures

class UIRoot : public Component
{
public:
    static constexpr int kDesignWidth = 720;
    static constexpr int kDesignHeight = 1280;
    static constexpr int kMaxHeight = 1560;

    int m_ManualWidth = kDesignWidth;
    int m_ManualHeight = kDesignHeight;

    // UI units per screen (render target) pixel is 1 / PixelsPerUnit.
    float PixelsPerUnit() const;
    // The UI area the screen shows, in UI units (720 x 1280 .. 720 x 1560 for portrait phones).
    Vec2 ActiveSize() const;
    int ActiveHeight() const { return static_cast<int>(ActiveSize().y + 0.5f); }
    // Re-applies the local scale (2 / ActiveHeight); done every frame before drawing.
    void UpdateScale();

    // The first active root (tag "UIRoot" preferred), or null.
    static UIRoot* Find();
    // A root object "UI Root" tagged "UIRoot" with a full-screen panel and a child "Camera" tagged
    // "MainCamera" (orthographic size 1, drawing every layer but kLayerOffscreen to the screen).
    static GameObject* CreateDefault(const std::string& name = "UI Root");

protected:
    void Awake() override;
};

class UICamera : public Component
{
public:
    float m_OrthographicSize = 1;       // half the visible height, in world units
    uint32_t m_CullingMask = ~(1u << kLayerOffscreen);
    int m_Depth = 0;                    // screen cameras draw in increasing depth
    render::TexturePtr m_TargetTexture; // null: the screen
    bool m_ClearTarget = true;          // texture targets are cleared to m_ClearColor first
    Color m_ClearColor = Color::Clear();
    bool m_ReceivesTouches = true;      // screen cameras only

    float GetOrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float s) { m_OrthographicSize = s; }
    void SetTargetTexture(render::TexturePtr t) { m_TargetTexture = std::move(t); }
    const render::TexturePtr& GetTargetTexture() const { return m_TargetTexture; }
    bool Draws(int layer) const { return layer >= 0 && layer < 32 && (m_CullingMask >> layer) & 1u; }

    // Target size in pixels (the renderer's size for screen cameras; design size without one).
    Vec2 TargetSize() const;
    // World <-> target pixels (origin top left, y down).
    Affine2D WorldToScreenMatrix() const;
    Vec2 WorldToScreenPoint(Vec2 world) const;
    Vec2 ScreenToWorldPoint(Vec2 screen) const;

    // Extra drawing (skeletal rigs, particles): called while the camera draws, with the camera's
    // world-to-pixel matrix at hand (WorldToScreenMatrix). Append items in target pixels; an
    // item's depth is read as a panel depth: it draws after the widgets of panels of that depth
    // or less and before those of greater depth.
    using RenderCallback = std::function<void(const UICamera&, std::vector<render::DrawItem>&)>;
    int AddRenderCallback(RenderCallback fn);
    void RemoveRenderCallback(int id);
    const std::vector<std::pair<int, RenderCallback>>& RenderCallbacks() const { return m_Callbacks; }

    static UICamera* FindWithTag(const std::string& tag);
    static UICamera* FindByName(const std::string& objectName);
    // The camera tagged "MainCamera", else the first screen camera.
    static UICamera* Main();
    static std::vector<UICamera*> All();

protected:
    void Awake() override;

private:
    std::vector<std::pair<int, RenderCallback>> m_Callbacks;
    int m_NextCallback = 1;
};

// Mappings through a camera (default: UICamera::Main()) and a root (default: UIRoot::Find()).
// Without a camera or root the design mapping of a 720 x 1280 screen is used.
Vec2 ScreenToWorld(Vec2 screen, const UICamera* cam = nullptr);
Vec2 WorldToScreen(Vec2 world, const UICamera* cam = nullptr);
Vec2 UIToWorld(Vec2 ui, const UIRoot* root = nullptr);
Vec2 WorldToUI(Vec2 world, const UIRoot* root = nullptr);
Vec2 ScreenToUI(Vec2 screen, const UICamera* cam = nullptr, const UIRoot* root = nullptr);
Vec2 UIToScreen(Vec2 ui, const UICamera* cam = nullptr, const UIRoot* root = nullptr);
}  // namespace platform::ui

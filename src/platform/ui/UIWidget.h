#pragma once
// Base widgets. A widget is a Component on a GameObject: it draws a rectangle of `Width` x
// `Height` UI units around its object's position, placed by its pivot, in its colour (alpha
// included). The object's active flag and the component's enabled flag both hide it.
//
// Drawing order: by the depth of the nearest UIPanel above the widget, then by the widget's own
// depth, then by scene order. Alpha multiplies down the tree: a widget's final alpha is its own
// times the final alpha of the nearest widget or panel above it.
//
//   auto* sp = go->AddComponent<UISprite>();
//   sp->SetDimensions(200, 80); sp->SetDepth(3); sp->SetPivot(Pivot::Top); sp->SetAlpha(0.5f);
//   panel->SetClipping(UIPanel::Clipping::SoftClip); panel->SetBaseClipRegion({0, 0, 400, 300});
#include <array>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace platform::ui
{
class UIPanel;

enum class Pivot
{
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};
// (0, 0) bottom left .. (1, 1) top right.
Vec2 PivotOffset(Pivot p);

// One textured quad of a widget's geometry, in the widget's local UI units (y up).
// Corners: top-left, top-right, bottom-right, bottom-left (a triangle repeats a corner).
struct UIQuad
{
    Vec2 pos[4];
    Vec2 uv[4];
    Color color = Color::White();
    render::TexturePtr texture;  // null: flat colour
    bool tinted = true;          // false: the widget's colour does not tint it (only its alpha)
};

// Common base of panels and widgets: an alpha that children inherit.
class UIRect : public Component
{
public:
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float a) = 0;
    // Own alpha times the nearest UIRect above.
    float FinalAlpha() const;
    UIRect* ParentRect() const;
};

class UIWidget : public UIRect
{
public:
    enum class AspectRatioSource
    {
        Free,
        BasedOnWidth,   // height follows width
        BasedOnHeight,  // width follows height
    };

    int GetDepth() const { return m_Depth; }
    void SetDepth(int d);
    Color GetColor() const { return m_Color; }
    void SetColor(Color c);
    float GetAlpha() const override { return m_Color.a; }
    void SetAlpha(float a) override;

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    void SetWidth(int w);
    void SetHeight(int h);
    void SetDimensions(int w, int h);
    Vec2 Size() const { return {static_cast<float>(m_Width), static_cast<float>(m_Height)}; }

    Pivot GetPivot() const { return m_Pivot; }
    void SetPivot(Pivot p);

    AspectRatioSource GetKeepAspectRatio() const { return m_KeepAspect; }
    void SetKeepAspectRatio(AspectRatioSource k);
    float GetAspectRatio() const { return m_Aspect; }
    void SetAspectRatio(float widthOverHeight);

    // The widget's rectangle in its own local space (x, y = lower-left corner).
    Rect LocalRect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> WorldCorners() const;

    // The picture's own pixel size (sprites, textures); (0, 0) when the widget has none.
    virtual Vec2 NaturalSize() const { return {}; }
    // Takes the natural size (rounded), keeping the aspect ratio in step.
    virtual void MakePixelPerfect();

    // Forces the geometry to be rebuilt before the next draw.
    void MarkAsChanged() { m_Changed = true; }
    bool IsChanged() const { return m_Changed; }

    // Nearest panel on this object or above (null: drawn at panel depth 0 without clipping).
    UIPanel* GetPanel() const;
    // True when active, enabled and its final alpha is above zero.
    bool IsVisible() const;

    // The geometry in local units, rebuilt when changed.
    const std::vector<UIQuad>& Geometry();

protected:
    virtual void OnFill(std::vector<UIQuad>& out) = 0;
    void SetDimensionsRaw(int w, int h);
    int m_Depth = 0;
    Color m_Color = Color::White();
    int m_Width = 100, m_Height = 100;
    Pivot m_Pivot = Pivot::Center;
    AspectRatioSource m_KeepAspect = AspectRatioSource::Free;
    float m_Aspect = 1;
    bool m_Changed = true;

private:
    std::vector<UIQuad> m_Geometry;
};

// An empty rectangle: a container with a size, depth and alpha, drawing nothing.
class UIContainer : public UIWidget
{
protected:
    void OnFill(std::vector<UIQuad>&) override {}
};

// Groups the widgets below it: depth among panels, alpha for the whole group, clipping.
// The clip region is centred (x, y) and sized (width, height) in the panel's local units and
// moves by the clip offset (scroll views shift the panel and the offset in opposite directions,
// so the window stays and the content moves). Soft clipping cuts at the rectangle; the softness
// is kept for the fitting code and drawn as a hard edge.
class UIPanel : public UIRect
{
public:
    enum class Clipping
    {
        None,
        SoftClip,
        ConstrainButDontClip,
    };
    struct ClipRegion
    {
        float x = 0, y = 0, width = 0, height = 0;
    };

    int GetDepth() const { return m_Depth; }
    void SetDepth(int d) { m_Depth = d; }
    float GetAlpha() const override { return m_Alpha; }
    void SetAlpha(float a) override { m_Alpha = a; }

    Clipping GetClipping() const { return m_Clipping; }
    void SetClipping(Clipping c) { m_Clipping = c; }
    bool HasClipping() const { return m_Clipping == Clipping::SoftClip; }
    ClipRegion GetBaseClipRegion() const { return m_BaseClip; }
    void SetBaseClipRegion(ClipRegion r) { m_BaseClip = r; }
    Vec2 GetClipOffset() const { return m_ClipOffset; }
    void SetClipOffset(Vec2 o) { m_ClipOffset = o; }
    Vec2 GetClipSoftness() const { return m_ClipSoftness; }
    void SetClipSoftness(Vec2 s) { m_ClipSoftness = s; }
    // The clip region with the offset applied (panel-local).
    ClipRegion FinalClipRegion() const;
    // Corners of the final clip region in world space (bottom-left, top-left, top-right, bottom-right).
    std::array<Vec2, 4> WorldClipCorners() const;
    // A world point inside this panel's clip rectangle and every clipping panel above (true when
    // nothing clips).
    bool IsVisible(Vec2 world) const;

    UIPanel* ParentPanel() const;
    // Nearest panel on the object or above, or null.
    static UIPanel* Find(const GameObject* go);

private:
    int m_Depth = 0;
    float m_Alpha = 1;
    Clipping m_Clipping = Clipping::None;
    ClipRegion m_BaseClip{0, 0, 300, 200};
    Vec2 m_ClipOffset{};
    Vec2 m_ClipSoftness{};
};
}  // namespace platform::ui

/*
 * Keeps the size, colour and pivot state of widgets and the clip regions of panels, and reads both
 * from templates. Setters that alter a widget's look set `m_Changed`, and the next call to
 * `Geometry()` refills the cached quads through `OnFill`. Size requests pass through the aspect
 * mode first and end in `SetDimensionsRaw`. Alpha, panel lookup and clipping are not cached: they
 * are worked out by walking up the parent objects at each call.
 */
#include "platform/ui/UIWidget.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/ui/UITemplateReader.h"

namespace platform::ui
{
Vec2 PivotOffset(Pivot p)
{
    switch (p)
    {
        case Pivot::TopLeft: return {0, 1};
        case Pivot::Top: return {0.5f, 1};
        case Pivot::TopRight: return {1, 1};
        case Pivot::Left: return {0, 0.5f};
        case Pivot::Center: return {0.5f, 0.5f};
        case Pivot::Right: return {1, 0.5f};
        case Pivot::BottomLeft: return {0, 0};
        case Pivot::Bottom: return {0.5f, 0};
        case Pivot::BottomRight: return {1, 0};
    }
    return {0.5f, 0.5f};
}

// The search starts at the parent object, so another UIRect on the same object is not found here.
UIRect* UIRect::ParentRect() const
{
    GameObject* go = GetGameObject();
    if (!go) return nullptr;
    for (GameObject* g = go->GetParent(); g; g = g->GetParent())
        if (UIRect* r = g->GetComponent<UIRect>()) return r;
    return nullptr;
}

float UIRect::FinalAlpha() const
{
    float a = GetAlpha();
    GameObject* go = GetGameObject();
    if (!go) return a;
    // A widget and a panel on one object: the panel's alpha applies to the widget too.
    if (dynamic_cast<const UIWidget*>(this))
        if (auto* p = go->GetComponent<UIPanel>()) a *= p->GetAlpha();
    // Multiplies in every UIRect on each ancestor, so an object holding both a widget and a panel
    // counts twice. Own alpha 0.5 under a panel of 0.8 gives 0.4. A product of zero ends the walk
    // early.
    for (GameObject* g = go->GetParent(); g; g = g->GetParent())
    {
        for (UIRect* r : g->GetComponents<UIRect>()) a *= r->GetAlpha();
        if (a <= 0) return 0;
    }
    return a;
}

// Depth does not mark the widget as changed, so the cached quads stay as they are.
void UIWidget::SetDepth(int d) { m_Depth = d; }

void UIWidget::SetColor(Color c)
{
    if (c == m_Color) return;
    m_Color = c;
    m_Changed = true;
}

void UIWidget::SetAlpha(float a)
{
    if (a == m_Color.a) return;
    m_Color.a = a;
    m_Changed = true;
}

// Stores a size without consulting the aspect mode. Negative sides become 0, and an unchanged size
// keeps the cached geometry.
void UIWidget::SetDimensionsRaw(int w, int h)
{
    w = std::max(0, w);
    h = std::max(0, h);
    if (w == m_Width && h == m_Height) return;
    m_Width = w;
    m_Height = h;
    m_Changed = true;
}

void UIWidget::SetWidth(int w)
{
    if (m_KeepAspect == AspectRatioSource::BasedOnHeight) return;  // the height decides
    int h = m_Height;
    // With an aspect of 2, a width of 200 sets the height to 100.
    if (m_KeepAspect == AspectRatioSource::BasedOnWidth && m_Aspect > 0)
        h = static_cast<int>(std::lround(w / m_Aspect));
    SetDimensionsRaw(w, h);
}

void UIWidget::SetHeight(int h)
{
    if (m_KeepAspect == AspectRatioSource::BasedOnWidth) return;
    int w = m_Width;
    if (m_KeepAspect == AspectRatioSource::BasedOnHeight) w = static_cast<int>(std::lround(h * m_Aspect));
    SetDimensionsRaw(w, h);
}

// Under an aspect mode one argument is overridden: BasedOnHeight ignores `w`, and BasedOnWidth
// ignores `h` while the aspect is positive.
void UIWidget::SetDimensions(int w, int h)
{
    if (m_KeepAspect == AspectRatioSource::BasedOnHeight)
        w = static_cast<int>(std::lround(h * m_Aspect));
    else if (m_KeepAspect == AspectRatioSource::BasedOnWidth && m_Aspect > 0)
        h = static_cast<int>(std::lround(w / m_Aspect));
    SetDimensionsRaw(w, h);
}

void UIWidget::SetPivot(Pivot p)
{
    if (p == m_Pivot) return;
    m_Pivot = p;
    m_Changed = true;
}

void UIWidget::SetKeepAspectRatio(AspectRatioSource k)
{
    m_KeepAspect = k;
    if (k != AspectRatioSource::Free && m_Height > 0 && m_Aspect <= 0)
        m_Aspect = static_cast<float>(m_Width) / m_Height;
    // Switching the mode resizes at once from the stored ratio. With an aspect of 2, a 300 x 100
    // widget becomes 200 x 100 when based on height and 300 x 150 when based on width.
    if (k == AspectRatioSource::BasedOnHeight) SetDimensionsRaw(static_cast<int>(std::lround(m_Height * m_Aspect)), m_Height);
    if (k == AspectRatioSource::BasedOnWidth && m_Aspect > 0)
        SetDimensionsRaw(m_Width, static_cast<int>(std::lround(m_Width / m_Aspect)));
}

void UIWidget::SetAspectRatio(float a)
{
    if (a <= 0) return;
    m_Aspect = a;
    // Setting the same mode again refits the dependent side to the new ratio; in Free mode the
    // ratio is stored and the size stays.
    SetKeepAspectRatio(m_KeepAspect);
}

Rect UIWidget::LocalRect() const
{
    // The pivot lands on the local origin. For Top at 200 x 80 the offset is (0.5, 1), so the
    // rectangle runs from x -100 to 100 and y -80 to 0.
    Vec2 po = PivotOffset(m_Pivot);
    return {-po.x * m_Width, -po.y * m_Height, static_cast<float>(m_Width), static_cast<float>(m_Height)};
}

std::array<Vec2, 4> UIWidget::WorldCorners() const
{
    Rect r = LocalRect();
    Affine2D m = GetTransform().WorldMatrix();
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y + r.h}),
            m.Apply({r.x + r.w, r.y})};
}

void UIWidget::MakePixelPerfect()
{
    Vec2 n = NaturalSize();
    if (n.x <= 0 || n.y <= 0) return;
    // The ratio is updated along with the size, so a later `SetWidth` or `SetHeight` keeps the
    // picture's proportions instead of the earlier ones.
    if (m_KeepAspect != AspectRatioSource::Free) m_Aspect = n.x / n.y;
    SetDimensionsRaw(static_cast<int>(std::lround(n.x)), static_cast<int>(std::lround(n.y)));
}

UIPanel* UIWidget::GetPanel() const { return UIPanel::Find(GetGameObject()); }

bool UIWidget::IsVisible() const { return IsActiveAndEnabled() && FinalAlpha() > 0.001f; }

const std::vector<UIQuad>& UIWidget::Geometry()
{
    if (m_Changed)
    {
        m_Geometry.clear();
        OnFill(m_Geometry);
        // Cleared after `OnFill`, so a setter called while filling does not cause another rebuild.
        // The returned reference shows the new quads after the next rebuild, so callers should not
        // hold on to its elements.
        m_Changed = false;
    }
    return m_Geometry;
}

UIPanel::ClipRegion UIPanel::FinalClipRegion() const
{
    return {m_BaseClip.x + m_ClipOffset.x, m_BaseClip.y + m_ClipOffset.y, m_BaseClip.width, m_BaseClip.height};
}

std::array<Vec2, 4> UIPanel::WorldClipCorners() const
{
    ClipRegion r = FinalClipRegion();
    // The region is stored by its centre: {0, 0, 400, 300} spans -200 to 200 by -150 to 150.
    float l = r.x - r.width / 2, b = r.y - r.height / 2, rt = r.x + r.width / 2, t = r.y + r.height / 2;
    Affine2D m = GetTransform().WorldMatrix();
    return {m.Apply({l, b}), m.Apply({l, t}), m.Apply({rt, t}), m.Apply({rt, b})};
}

bool UIPanel::IsVisible(Vec2 world) const
{
    // The point is converted into each panel's own space, so a rotated or scaled panel tests
    // against its own axes. Points on the edge count as inside. ConstrainButDontClip panels are
    // passed over, but the panels above them are still tested.
    for (const UIPanel* p = this; p; p = p->ParentPanel())
    {
        if (!p->HasClipping()) continue;
        Vec2 local = p->GetTransform().InverseTransformPoint(world);
        ClipRegion r = p->FinalClipRegion();
        if (std::fabs(local.x - r.x) > r.width / 2 || std::fabs(local.y - r.y) > r.height / 2) return false;
    }
    return true;
}

UIPanel* UIPanel::ParentPanel() const
{
    GameObject* go = GetGameObject();
    // Starting at the parent object keeps a panel from finding itself, which the upward loop in
    // `IsVisible` needs in order to advance.
    return go && go->GetParent() ? Find(go->GetParent()) : nullptr;
}

UIPanel* UIPanel::Find(const GameObject* go)
{
    for (const GameObject* g = go; g; g = g->GetParent())
        if (auto* p = g->GetComponent<UIPanel>()) return p;
    return nullptr;
}

// ---- template readers

namespace tpl
{
void ReadWidget(UITemplateReader& r, UIWidget* w, const Json& p)
{
    GameObject* go = w->GetGameObject();
    std::string where = r.Where(go);
    w->SetPivot(Enum(p, "pivot", w->GetPivot(), kPivots, where));
    w->SetKeepAspectRatio(Enum(p, "keepAspect", w->GetKeepAspectRatio(),
                               {{"Free", UIWidget::AspectRatioSource::Free},
                                {"BasedOnWidth", UIWidget::AspectRatioSource::BasedOnWidth},
                                {"BasedOnHeight", UIWidget::AspectRatioSource::BasedOnHeight}},
                               where));
    if (p.contains("aspect")) w->SetAspectRatio(F(p, "aspect", 1));
    int width = I(p, "width", w->Width()), height = I(p, "height", w->Height());
    // The template's width and height are stored as written under Free, then restoring the mode
    // refits the dependent side. With an aspect of 2 and BasedOnWidth, 200 x 50 ends as 200 x 100.
    auto keep = w->GetKeepAspectRatio();
    w->SetKeepAspectRatio(UIWidget::AspectRatioSource::Free);
    w->SetDimensions(width, height);
    w->SetKeepAspectRatio(keep);
    w->SetDepth(I(p, "depth", 0));
    if (p.contains("color"))
    {
        if (auto c = ParseColor(p["color"]))
            w->SetColor(*c);
        else
            Log::Error(where + ": bad colour");
    }
    // Must follow the colour, because `SetColor` replaces the alpha too; an explicit "alpha"
    // therefore wins.
    if (p.contains("alpha")) w->SetAlpha(F(p, "alpha", 1));
    if (!B(p, "enabled", true)) w->SetEnabled(false);
}
}  // namespace tpl

void RegisterWidgetReaders()
{
    using namespace tpl;
    UITemplate::RegisterComponentType("Panel", [](UITemplateReader& r, GameObject* go, const Json& p) {
        std::string where = r.Where(go);
        auto* c = go->AddComponent<UIPanel>();
        c->SetDepth(I(p, "depth", 0));
        c->SetAlpha(F(p, "alpha", 1));
        c->SetClipping(Enum(p, "clipping", UIPanel::Clipping::None,
                            {{"None", UIPanel::Clipping::None},
                             {"SoftClip", UIPanel::Clipping::SoftClip},
                             {"ConstrainButDontClip", UIPanel::Clipping::ConstrainButDontClip}},
                            where));
        // A region that is not an array of four leaves the panel's initial {0, 0, 300, 200} in
        // place.
        if (auto it = p.find("clipRegion"); it != p.end() && it->is_array() && it->size() == 4)
            c->SetBaseClipRegion({(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()});
        if (auto v = V(p, "clipOffset")) c->SetClipOffset({v->x, v->y});
        if (auto v = V(p, "clipSoftness")) c->SetClipSoftness({v->x, v->y});
        ReadEnabled(c, p);
    });
    UITemplate::RegisterComponentType("Widget", [](UITemplateReader& r, GameObject* go, const Json& p) {
        // UIWidget is abstract, so a plain "Widget" becomes a container that has a size but draws
        // nothing.
        auto* w = go->AddComponent<UIContainer>();
        ReadWidget(r, w, p);
    });
}
}  // namespace platform::ui

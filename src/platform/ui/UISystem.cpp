// Drawing of the UI through its cameras, and touch routing.
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "platform/render/Renderer.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Input.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UITriggers.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITemplateReader.h"
#include "platform/ui/UIWidget.h"

namespace platform::ui
{
namespace
{
// A zero id means not installed. Install and Uninstall test g_RouteHook alone, so the three ids
// must be set and cleared together.
Engine::HookId g_RouteHook = 0, g_DrawHook = 0, g_TriggerHook = 0;

// Order for both drawing and touches: panel depth first, then widget depth, then place in the tree
// walk. {1, 0, 9} beats {0, 50, 20}, because a widget's depth counts only among panels of equal
// depth. The larger key is drawn later, so it is on top, and HitWalk picks it for a touch.
struct SortKey
{
    int panelDepth = 0;
    int depth = 0;
    int order = 0;
    bool operator<(const SortKey& o) const
    {
        if (panelDepth != o.panelDepth) return panelDepth < o.panelDepth;
        if (depth != o.depth) return depth < o.depth;
        return order < o.order;
    }
};

// No value in `a` means no clipping at all, which differs from an empty rectangle that hides
// everything. Rectangles that do not meet give size 0 and not a negative one: spans 0..100 and
// 150..200 give l = 150, r = 100 and a width of max(0, -50) = 0.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b)
{
    if (!a) return b;
    float l = std::max(a->x, b.x), t = std::max(a->y, b.y);
    float r = std::min(a->x + a->w, b.x + b.w), bt = std::min(a->y + a->h, b.y + b.h);
    return Rect{l, t, std::max(0.f, r - l), std::max(0.f, bt - t)};
}

// The upright box around four transformed corners. A rotated panel therefore clips to its bounding
// box in pixels, not to its slanted outline.
Rect PixelBounds(const std::array<Vec2, 4>& worldCorners, const Affine2D& m)
{
    float l = 1e30f, t = 1e30f, r = -1e30f, b = -1e30f;
    for (Vec2 c : worldCorners)
    {
        Vec2 p = m.Apply(c);
        l = std::min(l, p.x);
        r = std::max(r, p.x);
        t = std::min(t, p.y);
        b = std::max(b, p.y);
    }
    return {l, t, r - l, b - t};
}

// Run before drawing and before any conversion between screen and world, so both use the current
// root scale.
void UpdateRoots()
{
    for (UIRoot* r : GameObject::FindObjectsOfType<UIRoot>())
        if (r->IsActiveAndEnabled()) r->UpdateScale();
}

struct Pending
{
    SortKey key;
    render::DrawItem item;
};

// Collects what one camera shows: Walk gathers quads from each root object, then Finish sorts them
// and hands them over. m_Order grows across all the roots, so one instance must serve one camera
// for one frame.
class CameraDraw
{
public:
    CameraDraw(const UICamera& cam) : m_Cam(cam), m_M(cam.WorldToScreenMatrix()), m_Size(cam.TargetSize()) {}

    // Panel, alpha and clip are passed down by value, so a change made for one branch does not
    // leak into its siblings. An inactive object ends the walk for its whole subtree.
    void Walk(GameObject* go, UIPanel* panel, float alpha, std::optional<Rect> clip)
    {
        if (!go->IsActiveSelf() || go->IsDestroying()) return;
        int panelDepth = panel ? panel->GetDepth() : 0;
        if (auto* p = go->GetComponent<UIPanel>())
        {
            panel = p;
            panelDepth = p->GetDepth();
            alpha *= p->GetAlpha();
            // Nested clips narrow each other, so a child panel cannot show more than the panels
            // around it.
            if (p->HasClipping()) clip = Intersect(clip, PixelBounds(p->WorldClipCorners(), m_M));
        }
        // A nearly transparent panel hides everything below it, so the subtree is not visited.
        if (alpha <= 0.001f) return;
        float childAlpha = alpha;
        bool drawn = m_Cam.Draws(go->GetLayer());
        for (UIWidget* w : go->GetComponents<UIWidget>())
        {
            // Multiplied in before the skip below, so a widget that is disabled or on a layer this
            // camera ignores still fades its children. With a panel at 0.5 and a widget at 0.5,
            // the widget is drawn at 0.25 and its children start from 0.25.
            childAlpha *= w->GetAlpha();
            if (!drawn || !w->IsEnabled()) continue;
            float a = alpha * w->GetAlpha();
            if (a > 0.001f) Emit(w, {panelDepth, w->GetDepth(), m_Order++}, a, clip);
        }
        for (size_t i = 0; i < go->ChildCount(); ++i) Walk(go->GetChild(i), panel, childAlpha, clip);
    }

    // Turns a widget's local quads into pixel quads. They all share one key, so the stable sort in
    // Finish keeps them in the order the widget produced them.
    void Emit(UIWidget* w, SortKey key, float alpha, const std::optional<Rect>& clip)
    {
        if (clip && (clip->w <= 0 || clip->h <= 0)) return;
        const auto& geo = w->Geometry();
        if (geo.empty()) return;
        Affine2D m = m_M * w->GetTransform().WorldMatrix();
        Color tint = w->GetColor();
        for (const UIQuad& q : geo)
        {
            Pending p;
            p.key = key;
            render::DrawItem& it = p.item;
            it.texture = q.texture;
            it.clip = clip;
            Color c = q.color;
            // The tint changes red, green and blue only. The widget's alpha is already part of
            // `alpha`, and taking it from the tint too would apply it twice.
            if (q.tinted) c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a};
            c.a *= alpha;
            float l = 1e30f, r = -1e30f, t = 1e30f, b = -1e30f;
            for (int k = 0; k < 4; ++k)
            {
                Vec2 px = m.Apply(q.pos[k]);
                it.quad[k] = {px, q.uv[k], c};
                l = std::min(l, px.x);
                r = std::max(r, px.x);
                t = std::min(t, px.y);
                b = std::max(b, px.y);
            }
            // Off the target or outside the clip: nothing to draw.
            if (r < 0 || b < 0 || l > m_Size.x || t > m_Size.y) continue;
            // Items that merely touch the clip are kept with it.clip set, since this test drops
            // just those lying wholly outside.
            if (clip && (r < clip->x || l > clip->x + clip->w || b < clip->y || t > clip->y + clip->h)) continue;
            m_Items.push_back(std::move(p));
        }
    }

    std::vector<render::DrawItem> Finish()
    {
        for (const auto& cb : m_Cam.RenderCallbacks())
        {
            std::vector<render::DrawItem> extra;
            auto fn = cb.second;
            fn(m_Cam, extra);
            for (auto& e : extra)
            {
                Pending p;
                // Callback items sort by the whole part of their depth as a panel depth, with
                // INT_MAX as widget depth. An item at 2.7 becomes {2, INT_MAX, n}: above the
                // ordinary widgets of panel depth 2 and below those of panel depth 3.
                p.key = {static_cast<int>(std::floor(e.depth)), INT_MAX, m_Order++};
                p.item = std::move(e);
                m_Items.push_back(std::move(p));
            }
        }
        // Must be stable, because the quads of one widget compare equal and their order decides
        // which lies on top.
        std::stable_sort(m_Items.begin(), m_Items.end(),
                         [](const Pending& a, const Pending& b) { return a.key < b.key; });
        std::vector<render::DrawItem> out;
        out.reserve(m_Items.size());
        for (auto& p : m_Items) out.push_back(std::move(p.item));
        return out;
    }

private:
    const UICamera& m_Cam;
    Affine2D m_M;
    Vec2 m_Size;
    int m_Order = 0;
    std::vector<Pending> m_Items;
};

// Draws one frame. Cameras with a target texture render into it at once, while the others submit
// to the screen with depths that rise from camera to camera.
void DrawAll()
{
    auto& renderer = render::Renderer::Get();
    if (!renderer.IsReady()) return;
    UpdateRoots();
    auto cams = UICamera::All();
    std::stable_sort(cams.begin(), cams.end(), [](UICamera* a, UICamera* b) {
        bool ta = a->m_TargetTexture != nullptr, tb = b->m_TargetTexture != nullptr;
        if (ta != tb) return ta;  // texture cameras first: the screen shows this frame's picture
        return a->m_Depth < b->m_Depth;
    });
    float base = 0;
    for (UICamera* cam : cams)
    {
        CameraDraw d(*cam);
        for (GameObject* root : Engine::Get().Roots()) d.Walk(root, nullptr, 1, std::nullopt);
        auto items = d.Finish();
        if (cam->m_TargetTexture)
        {
            if (cam->m_TargetTexture->IsTarget())
                renderer.DrawIntoTarget(cam->m_TargetTexture, items,
                                        cam->m_ClearTarget ? cam->m_ClearColor : Color::Clear());
            continue;
        }
        for (size_t i = 0; i < items.size(); ++i)
        {
            // The position in the sorted list replaces the item's own depth. If the first screen
            // camera has 3 items they get 0, 1 and 2, and the next camera starts at 4, so a later
            // camera lies wholly above an earlier one.
            items[i].depth = base + static_cast<float>(i);
            renderer.Submit(items[i]);
        }
        base += static_cast<float>(items.size()) + 1;
    }
}

// ---- Hit testing ----

int DeepestWidgetDepth(const GameObject* go, const UIPanel* panel, bool& any)
{
    // INT_MIN is only a start value for max. When no enabled widget is found `any` stays false,
    // and the caller must then ignore the result.
    int best = INT_MIN;
    for (UIWidget* w : go->GetComponents<UIWidget>())
        if (w->IsEnabled())
        {
            best = std::max(best, w->GetDepth());
            any = true;
        }
    for (size_t i = 0; i < go->ChildCount(); ++i)
    {
        const GameObject* c = go->GetChild(i);
        if (!c->IsActiveSelf() || c->GetComponent<UIPanel>()) continue;
        // Widgets under another panel are left out, since their depths are not comparable with
        // those of this one.
        if (UIPanel::Find(c) != panel) continue;
        best = std::max(best, DeepestWidgetDepth(c, panel, any));
    }
    return best;
}

// Finds the topmost collider under a point for one camera, using the same key as drawing. `order`
// grows parent first and then child by child, so on equal depths the object later in the tree
// wins.
struct HitWalk
{
    const UICamera& cam;
    Vec2 world;
    int order = 0;
    BoxCollider* best = nullptr;
    SortKey bestKey;

    void Walk(GameObject* go, UIPanel* panel)
    {
        if (!go->IsActiveSelf() || go->IsDestroying()) return;
        if (auto* p = go->GetComponent<UIPanel>()) panel = p;
        if (panel && panel->FinalAlpha() <= 0.001f) return;
        ++order;
        if (cam.Draws(go->GetLayer()))
        {
            for (BoxCollider* c : go->GetComponents<BoxCollider>())
            {
                // Trigger areas report overlaps; they never take touches.
                if (!c->IsEnabled() || c->m_IsTrigger || !c->ContainsWorldPoint(world)) continue;
                // A point the panel does not show takes no touch, even if the collider reaches
                // there.
                if (panel && !panel->IsVisible(world)) continue;
                bool any = false;
                int depth = 0;
                if (UIWidget* w = go->GetComponent<UIWidget>())
                    depth = w->GetDepth();
                else
                {
                    // A collider without a widget on its own object takes the highest depth among
                    // the widgets below it. A button whose children have depths 3 and 7 is tested
                    // at depth 7, or at 0 if there are none.
                    int d = DeepestWidgetDepth(go, panel, any);
                    depth = any ? d : 0;
                }
                SortKey k{panel ? panel->GetDepth() : 0, depth, order};
                if (!best || bestKey < k)
                {
                    best = c;
                    bestKey = k;
                }
            }
        }
        for (size_t i = 0; i < go->ChildCount(); ++i) Walk(go->GetChild(i), panel);
    }
};

// Cameras that draw to the screen and accept touches, highest depth first, so the one drawn on top
// is asked before those under it.
std::vector<UICamera*> TouchCameras()
{
    std::vector<UICamera*> cams;
    for (UICamera* c : UICamera::All())
        if (!c->m_TargetTexture && c->m_ReceivesTouches) cams.push_back(c);
    std::stable_sort(cams.begin(), cams.end(), [](UICamera* a, UICamera* b) { return a->m_Depth > b->m_Depth; });
    return cams;
}

// Calls fn on every active touch handler of an object. The list is taken as handles beforehand and
// each is looked up again just before its call, because a handler may destroy or disable its
// neighbours. Handlers added during the loop are not called. A null object is allowed and does
// nothing.
template <class Fn>
void ForHandlers(GameObject* go, Fn fn)
{
    if (!go) return;
    std::vector<Handle<Component>> list;
    for (auto& c : go->Components()) list.emplace_back(c.get());
    for (auto& h : list)
    {
        Component* c = h.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (auto* th = dynamic_cast<UITouchHandler*>(c)) fn(th);
    }
}

// The search starts at the object itself and climbs, so with nested scroll views the innermost
// active one gets the drag.
UIScrollView* ScrollAbove(GameObject* go)
{
    for (GameObject* g = go; g; g = g->GetParent())
        if (auto* s = g->GetComponent<UIScrollView>(); s && s->IsActiveAndEnabled()) return s;
    return nullptr;
}

// Feeds a drag into the input queue frame by frame.
class DragFeeder : public Component
{
public:
    Vec2 m_From{}, m_To{};
    int m_Steps = 1;

protected:
    void Update() override
    {
        Input& in = Input::Get();
        if (m_Frame == 0)
            in.PushTouch(TouchPhase::Began, m_From);
        else if (m_Frame <= m_Steps)
        {
            float t = static_cast<float>(m_Frame) / m_Steps;
            in.PushTouch(TouchPhase::Moved, m_From + (m_To - m_From) * t);
        }
        else
        {
            in.PushTouch(TouchPhase::Ended, m_To);
            GameObject::Destroy(GetGameObject());
        }
        ++m_Frame;
    }

private:
    int m_Frame = 0;
};
}  // namespace

// ---- BoxCollider ----

void BoxCollider::Awake() { UIEventSystem::Install(); }

// Copies the widget's rectangle once; later changes of the widget do not follow. Without a widget
// nothing changes.
void BoxCollider::ResizeToWidget()
{
    if (auto* w = GetGameObject()->GetComponent<UIWidget>())
    {
        Rect r = w->LocalRect();
        m_Center = {r.x + r.w / 2, r.y + r.h / 2};
        m_Size = {r.w, r.h};
    }
}

// With neither side above zero the collider follows the widget's current rectangle. A size of {0,
// 50} does not count as unset and gives an empty area, which ContainsWorldPoint refuses.
Rect BoxCollider::LocalRect() const
{
    if (m_Size.x <= 0 && m_Size.y <= 0)
        if (auto* w = GetGameObject()->GetComponent<UIWidget>()) return w->LocalRect();
    return {m_Center.x - m_Size.x / 2, m_Center.y - m_Size.y / 2, m_Size.x, m_Size.y};
}

// Tested in the object's local space, so rotation and scale are respected.
bool BoxCollider::ContainsWorldPoint(Vec2 world) const
{
    Vec2 local = GetTransform().InverseTransformPoint(world);
    Rect r = LocalRect();
    return r.w > 0 && r.h > 0 && r.Contains(local);
}

// Adds the listener on first use, so callers get one for any object that is not null.
UIEventListener* UIEventListener::Get(GameObject* go)
{
    if (!go) return nullptr;
    if (auto* l = go->GetComponent<UIEventListener>()) return l;
    return go->AddComponent<UIEventListener>();
}

// ---- UIEventSystem ----

UIEventSystem& UIEventSystem::Get()
{
    // Created on first use and not destroyed at exit, so code that runs late in shutdown can still
    // reach it.
    static UIEventSystem* s = new UIEventSystem();
    return *s;
}

// May be called repeatedly: each BoxCollider does so as it awakes. Touches are routed early in the
// frame, triggers step after the updates, and drawing comes in its own phase.
void UIEventSystem::Install()
{
    if (g_RouteHook) return;
    g_RouteHook = Engine::Get().AddFrameHook(FramePhase::EarlyUpdate, [] { Get().Route(); });
    g_TriggerHook = Engine::Get().AddFrameHook(FramePhase::PostUpdate, [] { UITriggerSystem::Get().Step(); });
    g_DrawHook = Engine::Get().AddFrameHook(FramePhase::Draw, [] { DrawAll(); });
}

void UIEventSystem::Uninstall()
{
    if (!g_RouteHook) return;
    Engine::Get().RemoveFrameHook(g_RouteHook);
    Engine::Get().RemoveFrameHook(g_DrawHook);
    Engine::Get().RemoveFrameHook(g_TriggerHook);
    g_RouteHook = g_DrawHook = g_TriggerHook = 0;
    // Open presses are dropped without telling their handlers.
    Get().Reset();
    UITriggerSystem::Get().Reset();
}

// The first camera with any hit wins, whatever the depths under the cameras below it. Within a
// camera HitWalk compares the keys.
GameObject* UIEventSystem::HitTest(Vec2 screen) const
{
    UpdateRoots();
    for (UICamera* cam : TouchCameras())
    {
        HitWalk w{*cam, cam->ScreenToWorldPoint(screen)};
        for (GameObject* root : Engine::Get().Roots()) w.Walk(root, nullptr);
        if (w.best) return w.best->GetGameObject();
    }
    return nullptr;
}

GameObject* UIEventSystem::PressedObject() const
{
    for (auto& p : m_Presses)
        if (p.finger == 0) return p.target.Get();
    return nullptr;
}

// The middle of the collider, or else of the widget, or else the object's origin. The collider
// comes first because it is what HitTest checks, so TapObject aims at the touchable area.
Vec2 UIEventSystem::ScreenPointOf(const GameObject* go)
{
    if (!go) return {};
    UpdateRoots();
    Vec2 local{};
    if (auto* c = go->GetComponent<BoxCollider>())
    {
        Rect r = c->LocalRect();
        local = {r.x + r.w / 2, r.y + r.h / 2};
    }
    else if (auto* w = go->GetComponent<UIWidget>())
    {
        Rect r = w->LocalRect();
        local = {r.x + r.w / 2, r.y + r.h / 2};
    }
    return WorldToScreen(go->GetTransform().TransformPoint(local));
}

// The result points into m_Presses. It must be looked up again after any handler call, since a
// handler may cause presses to be added or removed.
UIEventSystem::Press* UIEventSystem::Find(int finger)
{
    for (auto& p : m_Presses)
        if (p.finger == finger) return &p;
    return nullptr;
}

void UIEventSystem::Reset() { m_Presses.clear(); }

void UIEventSystem::Begin(int finger, Vec2 p)
{
    if (Find(finger)) End(finger, p);  // a lost release
    OnTouchBegin.Invoke(p);
    GameObject* target = HitTest(p);
    // Touching anything but the selected input field, empty space included, ends its selection
    // before the new press is reported.
    if (UIInput::selection && (!target || target != UIInput::selection->GetGameObject()))
        UIInput::selection->SetSelected(false);
    Press press;
    press.finger = finger;
    press.target = target;
    press.start = press.last = p;
    // A touch that hits nothing is not recorded, so its moves are ignored and its end raises
    // OnTouchEnd alone.
    if (target)
    {
        UIScrollView* sv = ScrollAbove(target);
        press.scroll = sv;
        // Stored before the handlers run, so PressedObject already answers with this target inside
        // OnPress.
        m_Presses.push_back(press);
        ForHandlers(target, [](UITouchHandler* h) { h->OnPress(true); });
        if (sv) sv->Press(true);
    }
}

void UIEventSystem::Move(int finger, Vec2 p)
{
    Press* pr = Find(finger);
    if (!pr) return;
    // Both points are converted and then subtracted, which gives the movement in UI units. The
    // drag threshold below is measured in screen units instead.
    Vec2 delta = ScreenToUI(p) - ScreenToUI(pr->last);
    pr->last = p;
    GameObject* target = pr->target.Get();
    // Measured from where the press began, not from the last move, so a slow drag counts too. With
    // a threshold of 10, three moves of 4 in one direction start the drag at the third. The flag
    // stays set until release, even if the finger returns.
    if (!pr->dragging && (p - pr->start).Length() > m_DragThreshold)
    {
        pr->dragging = true;
        ForHandlers(target, [](UITouchHandler* h) { h->OnDragStart(); });
        if (pr->scroll) pr->scrolling = true;
        pr = Find(finger);
        if (!pr) return;
    }
    ForHandlers(target, [delta](UITouchHandler* h) { h->OnDrag(delta); });
    pr = Find(finger);
    if (!pr) return;
    if (pr->scrolling)
        if (auto* sv = static_cast<UIScrollView*>(pr->scroll.Get())) sv->Drag(delta);
}

void UIEventSystem::End(int finger, Vec2 p)
{
    auto it = std::find_if(m_Presses.begin(), m_Presses.end(), [finger](const Press& x) { return x.finger == finger; });
    if (it == m_Presses.end())
    {
        OnTouchEnd.Invoke(p);
        return;
    }
    // Copied and erased before any handler runs, so a handler that resets the system or starts a
    // new press cannot invalidate what is used below.
    Press pr = *it;
    m_Presses.erase(it);
    GameObject* target = pr.target.Get();
    ForHandlers(target, [](UITouchHandler* h) { h->OnPress(false); });
    if (pr.dragging) ForHandlers(pr.target.Get(), [](UITouchHandler* h) { h->OnDragEnd(); });
    if (auto* sv = static_cast<UIScrollView*>(pr.scroll.Get())) sv->Press(false);
    // A click needs a press that never became a drag, a target that survived OnPress(false), and a
    // release over that same object. The target is fetched anew for this reason.
    if (!pr.dragging && pr.target.Get() && HitTest(p) == pr.target.Get())
        ForHandlers(pr.target.Get(), [](UITouchHandler* h) { h->OnClick(); });
    OnTouchEnd.Invoke(p);
}

void UIEventSystem::Route()
{
    Input& in = Input::Get();
    // Read before the touch check, so the back button works while touches are disabled.
    if (in.BackPressed()) OnBack.Invoke();
    if (!m_TouchEnabled)
    {
        // Turning touches off releases every held target without a click, so none is left looking
        // pressed.
        for (auto& pr : m_Presses)
            ForHandlers(pr.target.Get(), [](UITouchHandler* h) { h->OnPress(false); });
        m_Presses.clear();
        return;
    }
    // A copy, so handlers that push new touches do not disturb this loop.
    std::vector<TouchEvent> touches = in.Touches();
    for (const TouchEvent& t : touches)
    {
        m_Current = t.position;
        switch (t.phase)
        {
            case TouchPhase::Began: Begin(t.finger, t.position); break;
            case TouchPhase::Moved: Move(t.finger, t.position); break;
            case TouchPhase::Ended: End(t.finger, t.position); break;
        }
    }
}

// With no move in between, the press cannot become a drag and ends as a click if both hits find
// the same object.
void TapScreen(Vec2 screen)
{
    Input::Get().PushTouch(TouchPhase::Began, screen);
    Input::Get().PushTouch(TouchPhase::Ended, screen);
}

void TapObject(const GameObject* go) { TapScreen(UIEventSystem::ScreenPointOf(go)); }

void QueueDrag(Vec2 from, Vec2 to, int steps)
{
    GameObject* go = GameObject::Create("UIDragFeeder");
    auto* f = go->AddComponent<DragFeeder>();
    f->m_From = from;
    f->m_To = to;
    // At least one Moved event is needed, or the press would end without having travelled.
    f->m_Steps = std::max(1, steps);
}

// ---- template readers

void RegisterColliderReader()
{
    using namespace tpl;
    UITemplate::RegisterComponentType("BoxCollider", [](UITemplateReader&, GameObject* go, const Json& p) {
        auto* c = go->AddComponent<BoxCollider>();
        if (auto v = V(p, "center")) c->SetCenter({v->x, v->y});
        // V also accepts a single number, so "size": 40 gives a 40 by 40 box. A missing key leaves
        // the collider's default.
        if (auto v = V(p, "size")) c->SetSize({v->x, v->y});
        c->m_IsTrigger = B(p, "isTrigger", false);
        ReadEnabled(c, p);
    });
    UITemplate::RegisterComponentType("TriggerBody", [](UITemplateReader&, GameObject* go, const Json&) {
        go->AddComponent<TriggerBody>();
    });
}
}  // namespace platform::ui

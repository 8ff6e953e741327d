/*
 * Implements the interactive widgets (button, scroll view, grid, slider, toggle, tab group, text
 * input) and the readers that build them from JSON templates. Input callbacks such as OnPress,
 * OnClick and OnDrag change a control's state, a refresh step copies that state to the linked
 * widgets, and events then tell the listeners. Setters like SetValue and Select stay silent, while
 * player actions raise the events. Listeners may destroy the control, so several paths keep a
 * handle and test it afterwards. Two statics, UIButton::current and UIInput::selection, are shared
 * by all instances.
 */
#include "platform/ui/UIControls.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/runtime/Clock.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Input.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplateReader.h"

namespace platform::ui
{
// ---- UIButton ----

UIButton* UIButton::current = nullptr;

// Fixes the tween target and the normal colour once, before any state tint is applied. Read later,
// the widget might already carry the pressed or disabled colour, which would then become the
// normal one. A default colour set explicitly is kept.
void UIButton::Init()
{
    if (m_Inited) return;
    m_Inited = true;
    if (!m_TweenTarget) m_TweenTarget = GetGameObject()->GetComponent<UIWidget>();
    if (!m_DefaultColorSet)
        if (UIWidget* w = m_TweenTarget.Get()) m_DefaultColor = w->GetColor();
}

void UIButton::Start()
{
    Init();
    m_Started = true;
    ApplyState(GetIsEnabled() ? State::Normal : State::Disabled);
}

void UIButton::OnEnable()
{
    // Before Start has run, enabling leaves the widget alone; Start then applies the first state
    // itself.
    if (m_Started) ApplyState(GetIsEnabled() ? State::Normal : State::Disabled);
}

// A button counts as enabled when both the component and its BoxCollider are on; without a
// collider it is disabled.
bool UIButton::GetIsEnabled() const
{
    auto* c = GetGameObject()->GetComponent<BoxCollider>();
    return IsEnabled() && c && c->IsEnabled();
}

void UIButton::SetIsEnabled(bool on)
{
    // Switches the collider and not the component, so the button component keeps running while it
    // is disabled for input.
    if (auto* c = GetGameObject()->GetComponent<BoxCollider>()) c->SetEnabled(on);
    Init();
    ApplyState(on ? State::Normal : State::Disabled);
}

void UIButton::ApplyState(State s)
{
    Init();
    m_State = s;
    UIWidget* w = m_TweenTarget.Get();
    if (!w) return;
    if (m_UseColors)
    {
        Color c = s == State::Pressed ? m_PressedColor : s == State::Disabled ? m_DisabledColor : m_DefaultColor;
        // The widget's current alpha is kept, so a state change does not disturb a fade in
        // progress.
        c.a = w->GetColor().a;
        w->SetColor(c);
    }
    if (auto* sp = dynamic_cast<UISprite*>(w))
    {
        // A state without its own sprite falls back to the normal one; if that is empty as well,
        // the sprite stays as it is.
        const std::string& name = s == State::Pressed ? m_PressedSprite : s == State::Disabled ? m_DisabledSprite : m_NormalSprite;
        if (!name.empty()) sp->SetSpriteName(name);
        else if (!m_NormalSprite.empty()) sp->SetSpriteName(m_NormalSprite);
    }
}

void UIButton::OnPress(bool pressed)
{
    // If the button is disabled while held down, the release is ignored and the disabled look
    // stays.
    if (!GetIsEnabled()) return;
    ApplyState(pressed ? State::Pressed : State::Normal);
}

void UIButton::OnClick()
{
    if (!GetIsEnabled()) return;
    Handle<GameObject> self(GetGameObject());
    // Copied before onClick, because a listener may destroy the button. The message goes out last,
    // and is dropped if the object is gone.
    std::string message = m_OnClickMessage;
    // Saved and restored so that a click triggered from inside another click's listener leaves the
    // outer `current` intact.
    UIButton* prev = current;
    current = this;
    onClick.Invoke();
    current = prev;
    if (!message.empty() && self) SendMessage(self.Get(), message);
}

// ---- UIScrollView ----

UIPanel* UIScrollView::Panel() const { return GetGameObject()->GetComponent<UIPanel>(); }

// Encloses the enabled widgets below this object, in this object's local space, so the result
// compares directly with the panel's clip region. Widgets on the object itself are left out.
// Without any widget the result is an empty rectangle.
Rect UIScrollView::Bounds() const
{
    GameObject* go = GetGameObject();
    const Transform& tr = go->GetTransform();
    // Inverted start values make the first corner set all four edges.
    float l = 1e30f, b = 1e30f, r = -1e30f, t = -1e30f;
    bool any = false;
    go->VisitSelfAndDescendants(false, [&](const GameObject* g) {
        if (g == go) return true;
        for (UIWidget* w : g->GetComponents<UIWidget>())
        {
            if (!w->IsEnabled()) continue;
            for (Vec2 c : w->WorldCorners())
            {
                Vec2 p = tr.InverseTransformPoint(c);
                l = std::min(l, p.x);
                r = std::max(r, p.x);
                b = std::min(b, p.y);
                t = std::max(t, p.y);
                any = true;
            }
        }
        return true;
    });
    if (!any) return {};
    return {l, b, r - l, t - b};
}

bool UIScrollView::ShouldMove() const
{
    if (!m_DisableDragIfFits) return true;
    UIPanel* p = Panel();
    if (!p) return true;
    Rect bounds = Bounds();
    auto clip = p->FinalClipRegion();
    // Half a unit of tolerance: content 300.4 wide in a window of 300 counts as fitting.
    bool h = bounds.w > clip.width + 0.5f, v = bounds.h > clip.height + 0.5f;
    if (m_Movement == Movement::Horizontal) return h;
    if (m_Movement == Movement::Vertical) return v;
    return h || v;
}

// All scrolling passes through here. The object moves by d and the clip offset by -d, so the
// window stays in place on screen while the content slides under it. Changing one without the
// other would drag the window along. The axis the movement mode excludes is dropped here as well.
void UIScrollView::MoveRelative(Vec2 d)
{
    if (m_Movement == Movement::Horizontal) d.y = 0;
    if (m_Movement == Movement::Vertical) d.x = 0;
    if (d.x == 0 && d.y == 0) return;
    Transform& tr = GetTransform();
    Vec3 p = tr.LocalPosition();
    tr.SetLocalPosition({p.x + d.x, p.y + d.y, p.z});
    if (UIPanel* panel = Panel())
    {
        Vec2 o = panel->GetClipOffset();
        panel->SetClipOffset({o.x - d.x, o.y - d.y});
    }
}

namespace
{
// How far the content must move so the clip window lies inside the bounds (start edges first when
// the content is smaller than the window).
Vec2 Constrain(const Rect& bounds, const UIPanel::ClipRegion& clip)
{
    // The clip region is given by its centre, the bounds by their lower left corner, so both are
    // first turned into edges.
    float cl = clip.x - clip.width / 2, cr = clip.x + clip.width / 2;
    float cb = clip.y - clip.height / 2, ct = clip.y + clip.height / 2;
    float bl = bounds.x, br = bounds.x + bounds.w, bb = bounds.y, bt = bounds.y + bounds.h;
    Vec2 d{};
    // Example: bounds from 0 to 100 and a window from -50 to 150 give d.x = -50. The content goes
    // 50 left, the window 50 right in local space, and both left edges are at 0.
    if (bounds.w <= clip.width)
        d.x = cl - bl;  // left edges meet
    else if (cl < bl)
        d.x = cl - bl;
    else if (cr > br)
        d.x = cr - br;
    // With y up, the start edge is the top: a window top at 20 over a content top at 0 gives d.y =
    // 20.
    if (bounds.h <= clip.height)
        d.y = ct - bt;  // top edges meet
    else if (ct > bt)
        d.y = ct - bt;
    else if (cb < bb)
        d.y = cb - bb;
    // Content moving by d moves the clip window by -d in the panel's space.
    return d;
}
}  // namespace

void UIScrollView::RestrictWithinBounds(bool instant)
{
    UIPanel* p = Panel();
    if (!p) return;
    Rect bounds = Bounds();
    // No content, nothing to align.
    if (bounds.w <= 0 && bounds.h <= 0) return;
    Vec2 d = Constrain(bounds, p->FinalClipRegion());
    if (m_Movement == Movement::Horizontal) d.y = 0;
    if (m_Movement == Movement::Vertical) d.x = 0;
    if (std::fabs(d.x) < 0.01f && std::fabs(d.y) < 0.01f) return;
    if (instant)
    {
        MoveRelative(d);
        m_Momentum = {};
    }
    else
    {
        // An exponential step makes the spring independent of the frame rate: at 1/60 s it covers
        // about 19% of the distance, and two steps of 1/120 s cover the same.
        float k = 1 - std::exp(-13.f * static_cast<float>(Clock::Get().UnscaledDeltaTime()));
        Vec2 step = d * k;
        // The easing alone would approach the edge without reaching it, so the last half unit is
        // done in one go.
        if (std::fabs(d.x) < 0.5f && std::fabs(d.y) < 0.5f) step = d;
        MoveRelative(step);
    }
}

void UIScrollView::ResetPosition()
{
    UIPanel* p = Panel();
    if (!p) return;
    m_Momentum = {};
    Rect bounds = Bounds();
    auto clip = p->FinalClipRegion();
    float cl = clip.x - clip.width / 2, ct = clip.y + clip.height / 2;
    // Brings the left and top edges of window and content together; MoveRelative drops the axis
    // that may not scroll.
    Vec2 d{cl - bounds.x, ct - (bounds.y + bounds.h)};
    MoveRelative(d);
}

// 0 shows the left or top end, 1 the right or bottom end. Content 500 wide in a window of 200
// leaves 300 to scroll, so x = 0.5 puts the window's left edge 150 into the content. An axis that
// fits has no range and stays at its start edge.
void UIScrollView::SetDragAmount(float x, float y)
{
    UIPanel* p = Panel();
    if (!p) return;
    x = std::clamp(x, 0.f, 1.f);
    y = std::clamp(y, 0.f, 1.f);
    m_Momentum = {};
    Rect bounds = Bounds();
    auto clip = p->FinalClipRegion();
    float wantL = bounds.x + std::max(0.f, bounds.w - clip.width) * x;
    float wantT = bounds.y + bounds.h - std::max(0.f, bounds.h - clip.height) * y;
    float cl = clip.x - clip.width / 2, ct = clip.y + clip.height / 2;
    MoveRelative({cl - wantL, ct - wantT});
}

// The inverse of SetDragAmount, but not clamped: content pulled past an edge reads below 0 or
// above 1. An axis without scroll range reads 0.
Vec2 UIScrollView::GetDragAmount() const
{
    UIPanel* p = Panel();
    if (!p) return {};
    Rect bounds = Bounds();
    auto clip = p->FinalClipRegion();
    float cl = clip.x - clip.width / 2, ct = clip.y + clip.height / 2;
    float ex = bounds.w - clip.width, ey = bounds.h - clip.height;
    return {ex > 0 ? (cl - bounds.x) / ex : 0, ey > 0 ? (bounds.y + bounds.h - ct) / ey : 0};
}

void UIScrollView::Press(bool pressed)
{
    m_Pressed = pressed;
    if (pressed)
    {
        // Touching the content stops its glide.
        m_Momentum = {};
        return;
    }
    // A press that never became a drag ends without onDragFinished.
    if (m_Dragging)
    {
        m_Dragging = false;
        onDragFinished.Invoke();
    }
}

// Called with each movement of the finger. The first one that may move the content raises
// onDragStarted; the movement is then damped past an edge, applied, and blended into the momentum
// that LateUpdate uses after release.
void UIScrollView::Drag(Vec2 d)
{
    if (!ShouldMove()) return;
    if (m_Movement == Movement::Horizontal) d.y = 0;
    if (m_Movement == Movement::Vertical) d.x = 0;
    if (!m_Dragging)
    {
        m_Dragging = true;
        onDragStarted.Invoke();
    }
    if (m_RestrictWithinPanel && m_DragEffect == DragEffect::MomentumAndSpring)
    {
        UIPanel* p = Panel();
        Rect bounds = Bounds();
        if (p)
        {
            Vec2 off = Constrain(bounds, p->FinalClipRegion());
            // Past an edge the content follows the finger at half speed.
            if ((off.x != 0 && off.x * d.x < 0) || (off.y != 0 && off.y * d.y < 0)) d = d * 0.5f;
        }
    }
    MoveRelative(d);
    // The floor avoids division by zero and keeps a very short frame from producing a huge speed.
    float dt = std::max(static_cast<float>(Clock::Get().UnscaledDeltaTime()), 1.f / 240.f);
    // Averages the old speed with the newest one, in units per second. Moves of 10 at 1/60 s give
    // 300 after the first and approach 600.
    m_Momentum = m_Momentum * 0.5f + d * (0.5f / dt);
    m_Moving = true;
}

// Runs the motion after release: glide on momentum, pull back inside the bounds, and report once
// when both have ended. While the finger is down, Drag alone moves the content.
void UIScrollView::LateUpdate()
{
    if (m_Pressed) return;
    float dt = static_cast<float>(Clock::Get().UnscaledDeltaTime());
    if (dt <= 0) return;
    bool moved = false;
    // Below 5 units per second the glide is cut off, since the decay would never bring it to
    // exactly 0.
    if (m_DragEffect != DragEffect::None && m_Momentum.Length() > 5.f)
    {
        MoveRelative(m_Momentum * dt);
        // A larger m_MomentumAmount glides longer: at 100 about a tenth of the speed is left after
        // one second, at 50 about a hundredth. The floor of 1 prevents division by zero.
        float decay = std::exp(-(100.f / std::max(1.f, m_MomentumAmount)) * 0.25f * 9.f * dt);
        m_Momentum = m_Momentum * decay;
        moved = true;
    }
    else
    {
        m_Momentum = {};
    }
    if (m_RestrictWithinPanel && m_DragEffect == DragEffect::MomentumAndSpring)
    {
        UIPanel* p = Panel();
        if (p)
        {
            Vec2 off = Constrain(Bounds(), p->FinalClipRegion());
            // An excluded axis must not count, because MoveRelative could not correct it and the
            // view would never come to rest.
            if (m_Movement == Movement::Horizontal) off.y = 0;
            if (m_Movement == Movement::Vertical) off.x = 0;
            if (std::fabs(off.x) > 0.01f || std::fabs(off.y) > 0.01f)
            {
                // Outside the bounds the momentum is halved each frame so the spring soon wins
                // over the glide.
                m_Momentum = m_Momentum * 0.5f;
                RestrictWithinBounds(false);
                moved = true;
            }
        }
    }
    // m_Moving is set by Drag, so moves made from code do not lead to onStoppedMoving.
    if (m_Moving && !moved)
    {
        m_Moving = false;
        onStoppedMoving.Invoke();
    }
}

// ---- UIGrid ----

std::vector<GameObject*> UIGrid::GetChildList() const
{
    std::vector<GameObject*> list;
    GameObject* go = GetGameObject();
    for (size_t i = 0; i < go->ChildCount(); ++i)
    {
        GameObject* c = go->GetChild(i);
        if (c->IsDestroying()) continue;
        if (m_HideInactive && !c->IsActiveSelf()) continue;
        list.push_back(c);
    }
    // Names compare as plain text, so "item10" comes before "item2"; equal names keep their child
    // order.
    if (m_Sorting == Sorting::Alphabetic)
        std::stable_sort(list.begin(), list.end(),
                         [](GameObject* a, GameObject* b) { return a->GetName() < b->GetName(); });
    return list;
}

void UIGrid::Reposition()
{
    // Cleared first, so a request made by an onReposition listener survives until the next
    // LateUpdate.
    m_RepositionNow = false;
    auto list = GetChildList();
    int n = static_cast<int>(list.size());
    // Must come before the division below: with no limit per line, `per` would be 0.
    if (n == 0)
    {
        onReposition.Invoke();
        return;
    }
    int per = m_MaxPerLine > 0 ? m_MaxPerLine : n;
    // Rounds up: 5 children at 2 per line need 3 lines. Arranged horizontally that is 2 columns
    // and 3 rows.
    int lines = (n + per - 1) / per;
    int along = std::min(n, per);
    int cols = m_Arrangement == Arrangement::Horizontal ? along : lines;
    int rows = m_Arrangement == Arrangement::Horizontal ? lines : along;
    Vec2 po = PivotOffset(m_Pivot);
    // Shifts the whole grid by its pivot. With po.x at 0.5, 3 columns and a cell width of 100, the
    // columns lie at -100, 0 and 100.
    float ox = -po.x * (cols - 1) * m_CellWidth;
    float oy = (1 - po.y) * (rows - 1) * m_CellHeight;
    for (int i = 0; i < n; ++i)
    {
        // `a` counts along the line and `b` is the line: at 2 per line, child 4 gets a = 0 and b =
        // 2, so column 0 and row 2 when horizontal.
        int a = i % per, b = i / per;
        int col = m_Arrangement == Arrangement::Horizontal ? a : b;
        int row = m_Arrangement == Arrangement::Horizontal ? b : a;
        Transform& tr = list[i]->GetTransform();
        float z = tr.LocalPosition().z;
        tr.SetLocalPosition({ox + col * m_CellWidth, oy - row * m_CellHeight, z});
    }
    onReposition.Invoke();
}

void UIGrid::Start() { Reposition(); }

// Setting m_RepositionNow several times in a frame costs a single layout.
void UIGrid::LateUpdate()
{
    if (m_RepositionNow) Reposition();
}

// ---- UISlider ----

void UISlider::Start()
{
    if (UIWidget* fg = m_Foreground.Get(); fg && !dynamic_cast<UISprite*>(fg))
        m_FullSize = static_cast<float>(m_FillDirection == FillDirection::LeftToRight ||
                                                m_FillDirection == FillDirection::RightToLeft
                                            ? fg->Width()
                                            : fg->Height());
    Apply();
}

// Clamps, snaps and redraws without raising onChange; SetFromScreen raises it for the player.
void UISlider::SetValue(float v)
{
    v = std::clamp(v, 0.f, 1.f);
    // Steps include both ends: with 5 steps, 0.6 becomes round(2.4) / 4 = 0.5. At 1 or less the
    // value is continuous, which also avoids dividing by 0.
    if (m_NumberOfSteps > 1) v = std::round(v * (m_NumberOfSteps - 1)) / (m_NumberOfSteps - 1);
    m_Value = v;
    Apply();
}

// Shows the value in one of two ways: a filled sprite gets a fill amount and keeps its size, while
// another foreground is resized along the fill axis. The thumb, if there is one, is then placed at
// the matching point.
void UISlider::Apply()
{
    bool horizontal = m_FillDirection == FillDirection::LeftToRight || m_FillDirection == FillDirection::RightToLeft;
    bool inverted = m_FillDirection == FillDirection::RightToLeft || m_FillDirection == FillDirection::TopToBottom;
    if (UIWidget* fg = m_Foreground.Get())
    {
        if (auto* sp = dynamic_cast<UISprite*>(fg); sp && sp->GetType() == UISprite::Type::Filled)
        {
            sp->SetFillDirection(horizontal ? UISprite::FillDirection::Horizontal : UISprite::FillDirection::Vertical);
            sp->SetInvert(inverted);
            sp->SetFillAmount(m_Value);
        }
        else
        {
            // Negative means not measured yet. The size is not read again on later calls, since by
            // then the widget already has its scaled size.
            if (m_FullSize < 0) m_FullSize = static_cast<float>(horizontal ? fg->Width() : fg->Height());
            int size = static_cast<int>(std::lround(m_FullSize * m_Value));
            if (horizontal)
                fg->SetWidth(size);
            else
                fg->SetHeight(size);
        }
    }
    if (GameObject* thumb = m_Thumb.Get())
    {
        Rect r{};
        if (auto* w = GetGameObject()->GetComponent<UIWidget>())
            r = w->LocalRect();
        else if (auto* c = GetGameObject()->GetComponent<BoxCollider>())
            r = c->LocalRect();
        // Reversed directions count from the far end: right to left at 0.25 puts the thumb at
        // three quarters of the width.
        float t = inverted ? 1 - m_Value : m_Value;
        Vec2 local = horizontal ? Vec2{r.x + r.w * t, r.y + r.h / 2} : Vec2{r.x + r.w / 2, r.y + r.h * t};
        // Goes through world space because the thumb may have a different parent; its depth is
        // kept.
        Vec2 world = GetTransform().TransformPoint(local);
        Vec3 wp = thumb->GetTransform().Position();
        thumb->GetTransform().SetPosition({world.x, world.y, wp.z});
    }
}

// Turns a touch point into a value. The collider's rectangle is preferred here, the widget's in
// Apply. Points beyond the ends are clamped by SetValue.
void UISlider::SetFromScreen(Vec2 screen)
{
    Rect r{};
    if (auto* c = GetGameObject()->GetComponent<BoxCollider>())
        r = c->LocalRect();
    else if (auto* w = GetGameObject()->GetComponent<UIWidget>())
        r = w->LocalRect();
    // An empty rectangle has no position to measure and would divide by zero.
    if (r.w <= 0 || r.h <= 0) return;
    Vec2 local = GetTransform().InverseTransformPoint(ScreenToWorld(screen));
    bool horizontal = m_FillDirection == FillDirection::LeftToRight || m_FillDirection == FillDirection::RightToLeft;
    bool inverted = m_FillDirection == FillDirection::RightToLeft || m_FillDirection == FillDirection::TopToBottom;
    float v = horizontal ? (local.x - r.x) / r.w : (local.y - r.y) / r.h;
    if (inverted) v = 1 - v;
    float before = m_Value;
    SetValue(v);
    // Compared after clamping and snapping, so dragging within one step raises nothing.
    if (m_Value != before) onChange.Invoke(m_Value);
}

void UISlider::OnPress(bool pressed)
{
    // A press jumps straight to the touched point; a release changes nothing.
    if (pressed) SetFromScreen(UIEventSystem::Get().CurrentTouchPosition());
}

void UISlider::OnDrag(Vec2) { SetFromScreen(UIEventSystem::Get().CurrentTouchPosition()); }

// ---- UIToggle ----

void UIToggle::Awake()
{
    m_Value = m_StartsActive || m_Value;
    if (UIWidget* w = m_ActiveSprite.Get()) w->SetAlpha(m_Value ? 1.f : 0.f);
}

// Shared by taps (notify true) and SetValue (notify false). A change in a nonzero group turns off
// the other active toggles of that group, wherever they are, before this one reports. Setting the
// present value again does nothing. The radio rule below applies to taps, so code can still clear
// a group.
void UIToggle::Set(bool on, bool notify)
{
    if (on == m_Value) return;
    if (!on && notify && m_Group != 0 && !m_OptionCanBeNone) return;  // a radio stays on when tapped again
    // Stored before any event, so listeners of the other toggles already see this one on.
    m_Value = on;
    if (UIWidget* w = m_ActiveSprite.Get()) w->SetAlpha(on ? 1.f : 0.f);
    Handle<UIToggle> self(this);
    if (on && m_Group != 0)
    {
        for (UIToggle* t : GameObject::FindObjectsOfType<UIToggle>(true))
            if (t != this && t->m_Group == m_Group && t->m_Value)
            {
                t->m_Value = false;
                if (UIWidget* w = t->m_ActiveSprite.Get()) w->SetAlpha(0.f);
                if (notify) t->onChange.Invoke(false);
            }
    }
    // A listener of another toggle may have destroyed this one.
    if (notify && self) onChange.Invoke(on);
}

void UIToggle::SetValue(bool on) { Set(on, false); }

UIToggle* UIToggle::GetActiveToggle(int group)
{
    for (UIToggle* t : GameObject::FindObjectsOfType<UIToggle>())
        if (t->m_Group == group && t->m_Value) return t;
    return nullptr;
}

void UIToggle::OnClick() { Set(!m_Value, true); }

// ---- UITabGroup ----

void UITabGroup::Start()
{
    // Start may run again; a second subscription would handle each tap twice.
    if (!m_Bound)
    {
        m_Bound = true;
        // The subscriptions live in the toggles and may outlive this group, hence the handle.
        Handle<UITabGroup> self(this);
        for (size_t i = 0; i < m_Tabs.size(); ++i)
        {
            UIToggle* t = m_Tabs[i].Get();
            if (!t) continue;
            // The index is bound here, so the order and length of m_Tabs must not change after
            // Start.
            int index = static_cast<int>(i);
            t->onChange.Subscribe([self, index](bool on) {
                UITabGroup* g = self.Get();
                if (!g) return;
                if (on)
                    g->Apply(index, true);
                else if (index == g->m_Selected)
                    if (UIToggle* tab = g->m_Tabs[index].Get()) tab->SetValue(true);  // the open tab stays open
            });
        }
    }
    Apply(m_Selected, false);
}

void UITabGroup::Select(int index) { Apply(index, false); }

// Brings toggles and pages in line with the index. Toggles are set silently, so this does not come
// back through the subscription above. Choosing the open tab again reapplies the states without
// onChange.
void UITabGroup::Apply(int index, bool notify)
{
    // The longer list sets the limit, so a tab without a page, or a page without a tab, can still
    // be chosen. Other indexes are ignored.
    int n = static_cast<int>(std::max(m_Tabs.size(), m_Pages.size()));
    if (index < 0 || index >= n) return;
    bool changed = index != m_Selected;
    m_Selected = index;
    for (size_t i = 0; i < m_Tabs.size(); ++i)
        if (UIToggle* t = m_Tabs[i].Get()) t->SetValue(static_cast<int>(i) == index);
    for (size_t i = 0; i < m_Pages.size(); ++i)
        if (GameObject* p = m_Pages[i].Get()) p->SetActive(static_cast<int>(i) == index);
    if (notify && changed) onChange.Invoke(index);
}

// ---- UIInput ----

UIInput* UIInput::selection = nullptr;

UIInput::~UIInput()
{
    // Keeps the static pointer from outliving the object.
    if (selection == this) selection = nullptr;
}

void UIInput::Start()
{
    if (!m_Label) m_Label = GetGameObject()->GetComponentInChildren<UILabel>();
    // What the player types is shown as typed, never read as markup.
    if (UILabel* l = m_Label.Get()) l->SetSupportEncoding(false);
    Refresh();
}

// Cuts the text to the limit and does not raise onChange.
void UIInput::SetValue(const std::string& utf8)
{
    m_Value = m_CharacterLimit > 0 ? utf8::Left(utf8, static_cast<size_t>(m_CharacterLimit)) : utf8;
    Refresh();
}

void UIInput::SetSelected(bool on)
{
    if (on == m_Selected) return;
    m_Selected = on;
    if (on)
    {
        // The old field must go first: its deselection stops SDL text input, so the other way
        // round would switch it off for the new field.
        if (selection && selection != this) selection->SetSelected(false);
        selection = this;
        // Without SDL video there is no text input to start, but selection still works.
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
    }
    else
    {
        if (selection == this) selection = nullptr;
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    }
    Refresh();
}

void UIInput::OnClick() { SetSelected(true); }

void UIInput::OnDisable()
{
    // A hidden field must not go on receiving the keyboard.
    if (m_Selected) SetSelected(false);
}

// Appends at the end, as far as the limit allows, and raises onChange once for the whole batch.
// With a limit of 5, "abcd" plus "xyz" gives "abcdx".
void UIInput::Insert(const std::string& text)
{
    std::string before = m_Value;
    size_t count = utf8::Length(m_Value);
    for (char32_t cp : utf8::Decode(text))
    {
        // Control characters, line breaks and tabs among them, are dropped and do not count
        // towards the limit.
        if (cp < 0x20 || cp == 0x7F) continue;
        if (m_CharacterLimit > 0 && count >= static_cast<size_t>(m_CharacterLimit)) break;
        m_Value += utf8::Encode(cp);
        ++count;
    }
    if (m_Value != before)
    {
        Refresh();
        onChange.Invoke(m_Value);
    }
}

void UIInput::Update()
{
    if (!m_Selected) return;
    Input& in = Input::Get();
    if (!in.Text().empty()) Insert(in.Text());
    Handle<UIInput> self(this);
    for (KeyCode k : in.Keys())
    {
        // Tested for every key, because a listener may have destroyed or deselected the field.
        // After a Return that deselects, the remaining keys are dropped.
        if (!self || !m_Selected) return;
        if (k == KeyCode::Backspace && !m_Value.empty())
        {
            // Removes a whole code point; dropping a byte would leave broken UTF-8 after a letter
            // such as é.
            auto cps = utf8::Decode(m_Value);
            cps.pop_back();
            m_Value = utf8::Encode(cps);
            Refresh();
            onChange.Invoke(m_Value);
        }
        else if (k == KeyCode::Return)
        {
            // Copied first, so listeners get the text as it was at Return even if the field
            // changes meanwhile.
            std::string v = m_Value;
            if (m_HideOnReturn) SetSelected(false);
            onSubmit.Invoke(v);
        }
    }
}

void UIInput::Refresh()
{
    UILabel* l = m_Label.Get();
    if (!l) return;
    // The default text disappears on selection, even before anything is typed.
    if (m_Value.empty() && !m_Selected)
    {
        l->SetText(m_DefaultText);
        l->SetColor(m_DefaultColor);
    }
    else
    {
        l->SetText(m_Value);
        l->SetColor(m_ActiveColor);
    }
}

// ---- template readers

void RegisterControlReaders()
{
    using namespace tpl;
    // The readers share a pattern: plain values are set at once, references to other objects are
    // resolved in r.Link, and calls that act on linked objects go through r.Post. The callbacks
    // hold handles because the component may be gone when they run.
    UITemplate::RegisterComponentType("Button", [](UITemplateReader& r, GameObject* go, const Json& p) {
        auto* b = go->AddComponent<UIButton>();
        Handle<UIButton> hb(b);
        r.Link([&r, hb, go, p] {
            if (GameObject* t = r.Resolve(go, p, "target"); t && hb) hb->m_TweenTarget = t->GetComponent<UIWidget>();
        });
        // A colour that cannot be parsed leaves the default in place.
        if (p.contains("normalColor"))
            if (auto c = ParseColor(p["normalColor"])) b->SetDefaultColor(*c);
        if (p.contains("pressedColor"))
            if (auto c = ParseColor(p["pressedColor"])) b->m_PressedColor = *c;
        if (p.contains("disabledColor"))
            if (auto c = ParseColor(p["disabledColor"])) b->m_DisabledColor = *c;
        b->m_NormalSprite = S(p, "normalSprite");
        b->m_PressedSprite = S(p, "pressedSprite");
        b->m_DisabledSprite = S(p, "disabledSprite");
        b->m_UseColors = B(p, "useColors", true);
        b->m_OnClickMessage = S(p, "onClick");
        if (p.contains("enabled"))
        {
            bool on = B(p, "enabled", true);
            Handle<UIButton> h(b);
            // SetIsEnabled runs Init, which fixes target and colour, so it is posted rather than
            // called before the target is linked.
            r.Post([h, on] {
                if (h) h->SetIsEnabled(on);
            });
        }
    });
    UITemplate::RegisterComponentType("ScrollView", [](UITemplateReader& r, GameObject* go, const Json& p) {
        std::string where = r.Where(go);
        auto* s = go->AddComponent<UIScrollView>();
        s->m_Movement = Enum(p, "movement", UIScrollView::Movement::Vertical,
                             {{"Horizontal", UIScrollView::Movement::Horizontal},
                              {"Vertical", UIScrollView::Movement::Vertical},
                              {"Unrestricted", UIScrollView::Movement::Unrestricted}},
                             where);
        s->m_DragEffect = Enum(p, "dragEffect", UIScrollView::DragEffect::MomentumAndSpring,
                               {{"None", UIScrollView::DragEffect::None},
                                {"Momentum", UIScrollView::DragEffect::Momentum},
                                {"MomentumAndSpring", UIScrollView::DragEffect::MomentumAndSpring}},
                               where);
        s->m_MomentumAmount = F(p, "momentum", s->m_MomentumAmount);
        s->m_RestrictWithinPanel = B(p, "restrict", true);
        s->m_DisableDragIfFits = B(p, "disableDragIfFits", false);
        // Only logged: the component stays, and its methods return early or skip clipping without
        // a panel.
        if (!go->GetComponent<UIPanel>()) Log::Error(where + ": a scroll view needs a panel on its object");
        ReadEnabled(s, p);
    });
    UITemplate::RegisterComponentType("Grid", [](UITemplateReader& r, GameObject* go, const Json& p) {
        std::string where = r.Where(go);
        auto* g = go->AddComponent<UIGrid>();
        g->m_Arrangement = Enum(p, "arrangement", UIGrid::Arrangement::Horizontal,
                                {{"Horizontal", UIGrid::Arrangement::Horizontal},
                                 {"Vertical", UIGrid::Arrangement::Vertical}},
                                where);
        g->m_CellWidth = F(p, "cellWidth", g->m_CellWidth);
        g->m_CellHeight = F(p, "cellHeight", g->m_CellHeight);
        // 0 puts all children on a single line.
        g->m_MaxPerLine = I(p, "maxPerLine", 0);
        g->m_Pivot = Enum(p, "pivot", Pivot::TopLeft, kPivots, where);
        g->m_Sorting = Enum(p, "sorting", UIGrid::Sorting::None,
                            {{"None", UIGrid::Sorting::None}, {"Alphabetic", UIGrid::Sorting::Alphabetic}}, where);
        g->m_HideInactive = B(p, "hideInactive", true);
        ReadEnabled(g, p);
    });
    UITemplate::RegisterComponentType("Slider", [](UITemplateReader& r, GameObject* go, const Json& p) {
        std::string where = r.Where(go);
        auto* s = go->AddComponent<UISlider>();
        Handle<UISlider> hs(s);
        r.Link([&r, hs, go, p] {
            if (!hs) return;
            if (GameObject* f = r.Resolve(go, p, "foreground")) hs->m_Foreground = f->GetComponent<UIWidget>();
            if (GameObject* t = r.Resolve(go, p, "thumb")) hs->m_Thumb = t;
        });
        s->m_FillDirection = Enum(p, "fillDirection", UISlider::FillDirection::LeftToRight,
                                  {{"LeftToRight", UISlider::FillDirection::LeftToRight},
                                   {"RightToLeft", UISlider::FillDirection::RightToLeft},
                                   {"BottomToTop", UISlider::FillDirection::BottomToTop},
                                   {"TopToBottom", UISlider::FillDirection::TopToBottom}},
                                  where);
        s->m_NumberOfSteps = I(p, "steps", 0);
        float v = F(p, "value", 1);
        Handle<UISlider> h(s);
        // SetValue resizes the foreground and moves the thumb, both of which come from the link
        // step.
        r.Post([h, v] {
            if (h) h->SetValue(v);
        });
        ReadEnabled(s, p);
    });
    UITemplate::RegisterComponentType("Toggle", [](UITemplateReader& r, GameObject* go, const Json& p) {
        auto* t = go->AddComponent<UIToggle>();
        // Group 0 means the toggle stands alone; equal nonzero numbers form a radio group.
        t->m_Group = I(p, "group", 0);
        Handle<UIToggle> ht(t);
        r.Link([&r, ht, go, p] {
            if (GameObject* a = r.Resolve(go, p, "activeSprite"); a && ht) ht->m_ActiveSprite = a->GetComponent<UIWidget>();
        });
        t->m_StartsActive = B(p, "value", false);
        t->m_OptionCanBeNone = B(p, "optionCanBeNone", false);
        ReadEnabled(t, p);
    });
    UITemplate::RegisterComponentType("TabGroup", [](UITemplateReader& r, GameObject* go, const Json& p) {
        auto* g = go->AddComponent<UITabGroup>();
        auto paths = [&r, go, &p = p](const char* key, auto fn) {
            auto it = p.find(key);
            if (it == p.end() || !it->is_array()) return;
            for (const auto& e : *it)
            {
                if (!e.is_string()) continue;
                // Resolve looks a path up by key in an object, so each array entry is wrapped in a
                // small object of its own.
                Json one = {{key, e}};
                fn(r.Resolve(go, one, key));
            }
        };
        Handle<UITabGroup> hg(g);
        r.Link([&r, hg, go, p, paths] {
            if (!hg) return;
            // An unresolved tab is kept as an empty handle, so later tabs still match their pages
            // by index.
            paths("tabs", [&](GameObject* t) { hg->m_Tabs.emplace_back(t ? t->GetComponent<UIToggle>() : nullptr); });
            paths("pages", [&](GameObject* t) { hg->m_Pages.emplace_back(t); });
        });
        int sel = I(p, "selected", 0);
        Handle<UITabGroup> h(g);
        // Select is silent, so opening the initial tab raises no onChange.
        r.Post([h, sel] {
            if (h) h->Select(sel);
        });
        ReadEnabled(g, p);
    });
    UITemplate::RegisterComponentType("Input", [](UITemplateReader& r, GameObject* go, const Json& p) {
        auto* in = go->AddComponent<UIInput>();
        Handle<UIInput> hi(in);
        r.Link([&r, hi, go, p] {
            if (GameObject* l = r.Resolve(go, p, "label"); l && hi)
            {
                hi->m_Label = l->GetComponent<UILabel>();
                // Typed text keeps the label's own colour (white text vanished on a light field).
                if (UILabel* label = hi->m_Label.Get()) hi->m_ActiveColor = label->GetColor();
            }
        });
        in->m_CharacterLimit = I(p, "characterLimit", 0);
        in->m_DefaultText = S(p, "defaultText");
        std::string v = S(p, "value");
        Handle<UIInput> h(in);
        // Goes through SetValue so that the character limit, set above, also applies to the
        // initial text.
        r.Post([h, v] {
            if (h) h->SetValue(v);
        });
        ReadEnabled(in, p);
    });
}
}  // namespace platform::ui

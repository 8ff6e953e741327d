/*
 * Finds collider pairs that have stopped overlapping and tells the handlers on both objects. Each
 * step walks the active scene from its roots, sorts enabled colliders into bodies and areas, and
 * compares their world rectangles. The overlapping pairs are kept as handles until the next step,
 * which reports the remembered pairs that are gone.
 */
#include "platform/ui/UITriggers.h"

#include <algorithm>

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"

namespace platform::ui
{
namespace
{
Rect WorldBounds(const BoxCollider& c)
{
    // All four corners are transformed because the object may be turned: a 100 by 100 square at 45
    // degrees gives bounds about 141 wide.
    const Rect r = c.LocalRect();
    const Transform& t = c.GetTransform();
    const Vec2 corners[] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}};
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (size_t i = 0; i < 4; ++i)
    {
        const Vec2 p = t.TransformPoint(corners[i]);
        x0 = i ? std::min(x0, p.x) : p.x;
        y0 = i ? std::min(y0, p.y) : p.y;
        x1 = i ? std::max(x1, p.x) : p.x;
        y1 = i ? std::max(y1, p.y) : p.y;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Live(const BoxCollider* c)
{
    return c && c->IsEnabled() && c->GetGameObject()->IsActiveInHierarchy() && !c->GetGameObject()->IsDestroying();
}

void Collect(GameObject* go, std::vector<BoxCollider*>& bodies, std::vector<BoxCollider*>& areas)
{
    // Stopping here drops the whole subtree, so children of an inactive object are never visited.
    if (!go->IsActiveSelf() || go->IsDestroying()) return;
    for (BoxCollider* c : go->GetComponents<BoxCollider>())
    {
        // A trigger collider on an object with a TriggerBody lands in both lists.
        if (!c->IsEnabled()) continue;
        if (c->m_IsTrigger) areas.push_back(c);
        if (go->GetComponent<TriggerBody>()) bodies.push_back(c);
    }
    for (size_t i = 0; i < go->ChildCount(); ++i) Collect(go->GetChild(i), bodies, areas);
}

void Report(GameObject* go, BoxCollider* other)
{
    for (Component* c : go->GetComponents<Component>())
        if (auto* h = dynamic_cast<UITriggerHandler*>(c)) h->OnTriggerExit2D(other);
}
}  // namespace

bool CollidersOverlap(const BoxCollider& a, const BoxCollider& b)
{
    const Rect ra = WorldBounds(a), rb = WorldBounds(b);
    // A collider flattened to zero width or height overlaps nothing. Touching edges do count
    // below: 0..10 and 10..20 overlap.
    if (ra.w <= 0 || ra.h <= 0 || rb.w <= 0 || rb.h <= 0) return false;
    return ra.x <= rb.x + rb.w && rb.x <= ra.x + ra.w && ra.y <= rb.y + rb.h && rb.y <= ra.y + ra.h;
}

UITriggerSystem& UITriggerSystem::Get()
{
    static UITriggerSystem* s = new UITriggerSystem();
    return *s;
}

void UITriggerSystem::Step()
{
    std::vector<BoxCollider*> bodies, areas;
    for (GameObject* root : Engine::Get().Roots()) Collect(root, bodies, areas);

    std::vector<Pair> now;
    for (BoxCollider* body : bodies)
        for (BoxCollider* area : areas)
            if (area->GetGameObject() != body->GetGameObject() && CollidersOverlap(*body, *area))
                now.push_back({Handle<BoxCollider>(body), Handle<BoxCollider>(area)});

    // Pairs that overlapped last frame and do not now, both still there, have come apart.
    std::vector<std::pair<Handle<BoxCollider>, Handle<BoxCollider>>> exits;
    for (const Pair& was : m_Overlaps)
    {
        auto* body = was.body.Get();
        auto* area = was.area.Get();
        // A pair with a destroyed, disabled or inactive side is forgotten without an exit.
        if (!Live(body) || !Live(area)) continue;
        const bool still = std::any_of(now.begin(), now.end(), [&](const Pair& p) {
            return p.body.Get() == body && p.area.Get() == area;
        });
        if (!still) exits.emplace_back(was.body, was.area);
    }
    // Replaced before handlers run, so a Reset called from one clears the new list.
    m_Overlaps = std::move(now);
    // Handlers may destroy objects: each pair is looked up again before it is reported.
    for (auto& [b, a] : exits)
    {
        auto* body = b.Get();
        auto* area = a.Get();
        if (!body || !area) continue;
        Report(area->GetGameObject(), body);
        // The area's handlers may have destroyed either collider, hence the second lookup.
        if ((body = b.Get()) && (area = a.Get()))
            Report(body->GetGameObject(), area);
    }
}
}  // namespace platform::ui

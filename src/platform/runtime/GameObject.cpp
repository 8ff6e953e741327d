/*
 * Implements the scene tree: transforms computed by walking up parents, activation callbacks
 * pushed down, and name, path and tag lookup. Ownership runs through unique_ptr lists, with roots
 * handed to Engine, so raw pointers seen here never own anything. Structural changes compare
 * effective activity before and after and call PropagateActivation only when it differs.
 * Destruction marks objects first and leaves deletion to Engine's queue.
 */
#include "platform/runtime/GameObject.h"

#include <algorithm>

#include "platform/runtime/Component.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"

namespace platform
{
Transform* Transform::GetParent() const
{
    GameObject* p = m_Owner->GetParent();
    return p ? &p->GetTransform() : nullptr;
}

Affine2D Transform::LocalMatrix() const
{
    return Affine2D::TRS(m_LocalPosition.XY(), m_LocalRotation, {m_LocalScale.x, m_LocalScale.y});
}

// Ancestors multiply from the left, so the nearest parent applies first. A child at (3,0) under an
// unrotated parent at (10,0) with scale 2 lands at (16,0).
Affine2D Transform::WorldMatrix() const
{
    Affine2D m = LocalMatrix();
    for (Transform* p = GetParent(); p; p = p->GetParent()) m = p->LocalMatrix() * m;
    return m;
}

Vec3 Transform::Position() const
{
    Vec2 p = WorldMatrix().Apply({0, 0});
    // z is a plain sum up the chain, untouched by scale or rotation: parent 5 and child 2 give 7.
    float z = m_LocalPosition.z;
    for (Transform* t = GetParent(); t; t = t->GetParent()) z += t->m_LocalPosition.z;
    return {p.x, p.y, z};
}

// Inverse of Position: x and y go through the parent's inverse matrix, and ancestor z values are
// subtracted, so world z 7 under a parent at 5 stores 2.
void Transform::SetPosition(Vec3 world)
{
    Transform* parent = GetParent();
    Vec2 local = parent ? parent->InverseTransformPoint(world.XY()) : world.XY();
    float z = world.z;
    for (Transform* t = parent; t; t = t->GetParent()) z -= t->m_LocalPosition.z;
    m_LocalPosition = {local.x, local.y, z};
}

float Transform::Rotation() const
{
    float r = m_LocalRotation;
    for (Transform* t = GetParent(); t; t = t->GetParent()) r += t->m_LocalRotation;
    return r;
}

// Per-axis product of the scales up the chain. Rotation is ignored, so under a rotated, unevenly
// scaled parent this only approximates the real matrix.
Vec2 Transform::LossyScale() const
{
    Vec2 s{m_LocalScale.x, m_LocalScale.y};
    for (Transform* t = GetParent(); t; t = t->GetParent())
    {
        s.x *= t->m_LocalScale.x;
        s.y *= t->m_LocalScale.y;
    }
    return s;
}

GameObject::GameObject(const std::string& name) : m_Name(name), m_Transform(this) {}

GameObject::~GameObject()
{
    // Children first, then components: a component's destructor may still look at its object.
    m_Children.clear();
    // Both clears are explicit because members die in reverse declaration order, which would take
    // the components before the children.
    m_Components.clear();
}

// The returned pointer is non-owning; the parent's child list or the engine holds the object.
GameObject* GameObject::Create(const std::string& name, GameObject* parent)
{
    std::unique_ptr<GameObject> obj(new GameObject(name));
    GameObject* raw = obj.get();
    if (parent)
    {
        raw->m_Parent = parent;
        parent->m_Children.push_back(std::move(obj));
    }
    else
    {
        Engine::Get().AddRoot(std::move(obj));
    }
    return raw;
}

bool GameObject::IsActiveInHierarchy() const
{
    for (const GameObject* g = this; g; g = g->m_Parent)
        if (!g->m_ActiveSelf) return false;
    return true;
}

// Under an inactive ancestor only the flag changes and no callbacks run, since effective activity
// stays false.
void GameObject::SetActive(bool active)
{
    if (m_ActiveSelf == active) return;
    bool before = IsActiveInHierarchy();
    m_ActiveSelf = active;
    bool after = IsActiveInHierarchy();
    if (before != after) PropagateActivation(after);
}

// Callbacks may destroy or toggle anything, so this works on handle snapshots of components and
// children and rechecks them after user code has run.
void GameObject::PropagateActivation(bool nowActive)
{
    Handle<GameObject> self(this);
    std::vector<Handle<Component>> comps;
    for (auto& c : m_Components) comps.emplace_back(c.get());
    for (auto& h : comps)
    {
        Component* c = h.Get();
        if (!c || c->IsDestroying() || !self) continue;
        // The nested SetActive already propagated the newer state through the subtree, so carrying
        // on would deliver stale callbacks.
        if (IsActiveInHierarchy() != nowActive) return;  // a callback flipped it back
        if (nowActive)
        {
            if (!c->m_Awoken)
            {
                // Set before the call, so a re-entrant activation cannot run Awake twice.
                c->m_Awoken = true;
                c->Awake();
            }
            if (h && c->m_Enabled && !c->m_EnabledCalled)
            {
                c->m_EnabledCalled = true;
                c->OnEnable();
            }
        }
        else
        {
            // Tasks stop even for a component that is not enabled, and reactivation does not
            // restart them here.
            Engine::Get().StopTasksOf(c);
            if (c->m_EnabledCalled)
            {
                c->m_EnabledCalled = false;
                c->OnDisable();
            }
        }
    }
    if (!self) return;
    std::vector<Handle<GameObject>> kids;
    for (auto& k : m_Children) kids.emplace_back(k.get());
    // A child whose own flag is off was inactive before and stays so, hence its subtree is
    // skipped.
    for (auto& k : kids)
        if (GameObject* g = k.Get(); g && g->m_ActiveSelf) g->PropagateActivation(nowActive);
}

// Owner and registration are in place before Awake runs. On an inactive object Awake waits for the
// first activation in PropagateActivation.
void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component* c = component.get();
    c->m_GameObject = this;
    m_Components.push_back(std::move(component));
    Engine::Get().RegisterComponent(c);
    if (IsActiveInHierarchy())
    {
        Handle<Component> h(c);
        c->m_Awoken = true;
        c->Awake();
        // Awake may have destroyed the component, deactivated the object, or already triggered
        // OnEnable through a nested activation.
        if (h && c->m_Enabled && !c->m_EnabledCalled && IsActiveInHierarchy())
        {
            c->m_EnabledCalled = true;
            c->OnEnable();
        }
    }
}

GameObject* GameObject::GetChild(size_t index) const
{
    return index < m_Children.size() ? m_Children[index].get() : nullptr;
}

int GameObject::GetSiblingIndex() const
{
    if (!m_Parent)
    {
        auto roots = Engine::Get().Roots();
        auto it = std::find(roots.begin(), roots.end(), this);
        return it == roots.end() ? -1 : static_cast<int>(it - roots.begin());
    }
    for (size_t i = 0; i < m_Parent->m_Children.size(); ++i)
        if (m_Parent->m_Children[i].get() == this) return static_cast<int>(i);
    return -1;
}

// Roots are left alone. The index counts positions after removal: in [A,B,C], moving A to 2 gives
// [B,C] and then [B,C,A].
void GameObject::SetSiblingIndex(int index)
{
    if (!m_Parent) return;
    auto& list = m_Parent->m_Children;
    int cur = GetSiblingIndex();
    if (cur < 0) return;
    auto self = std::move(list[cur]);
    list.erase(list.begin() + cur);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling()
{
    // The size is one past the last slot once this object is removed; the clamp brings it back to
    // the end.
    if (m_Parent) SetSiblingIndex(static_cast<int>(m_Parent->m_Children.size()));
}

// Hands ownership to the caller, who must store the result or the object is deleted.
std::unique_ptr<GameObject> GameObject::DetachFromParent()
{
    if (!m_Parent) return Engine::Get().TakeRoot(this);
    auto& list = m_Parent->m_Children;
    for (auto it = list.begin(); it != list.end(); ++it)
    {
        if (it->get() == this)
        {
            auto self = std::move(*it);
            list.erase(it);
            m_Parent = nullptr;
            return self;
        }
    }
    return nullptr;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays)
{
    if (parent == m_Parent) return;
    // The walk starts at the new parent itself, so parenting an object to itself is refused too.
    for (GameObject* p = parent; p; p = p->m_Parent)
    {
        if (p == this)
        {
            Log::Error("SetParent: an object cannot become its own descendant: " + m_Name);
            return;
        }
    }
    // Must be read before detaching, while the old ancestors still count. Only position is
    // preserved; rotation and scale stay local.
    Vec3 world = m_Transform.Position();
    bool before = IsActiveInHierarchy();
    auto self = DetachFromParent();
    if (!self) return;
    if (parent)
    {
        m_Parent = parent;
        parent->m_Children.push_back(std::move(self));
    }
    else
    {
        Engine::Get().AddRoot(std::move(self));
    }
    if (worldPositionStays) m_Transform.SetPosition(world);
    bool after = IsActiveInHierarchy();
    if (before != after) PropagateActivation(after);
}

// Each path part matches direct children only, inactive ones included. The first match is followed
// without backtracking: with two children named Panel, "Panel/Title" looks only in the first.
GameObject* GameObject::FindChild(const std::string& path) const
{
    const GameObject* cur = this;
    size_t start = 0;
    while (cur && start <= path.size())
    {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (auto& c : cur->m_Children)
        {
            if (c->m_Name == part && !c->IsDestroying())
            {
                next = c.get();
                break;
            }
        }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

GameObject* GameObject::FindDescendant(const std::string& name) const
{
    for (auto& c : m_Children)
    {
        if (c->IsDestroying()) continue;
        if (c->m_Name == name) return c.get();
        if (GameObject* g = c->FindDescendant(name)) return g;
    }
    return nullptr;
}

std::string GameObject::GetPath() const
{
    std::string path = m_Name;
    for (const GameObject* p = m_Parent; p; p = p->m_Parent) path = p->m_Name + "/" + path;
    return path;
}

// Preorder walk on an explicit stack of raw pointers, so the visitor must not delete objects in
// the subtree.
void GameObject::VisitSelfAndDescendants(bool includeInactive,
                                         const std::function<bool(const GameObject*)>& visit) const
{
    std::vector<const GameObject*> stack{this};
    while (!stack.empty())
    {
        const GameObject* g = stack.back();
        stack.pop_back();
        if (g->IsDestroying()) continue;
        if (!includeInactive && !g->m_ActiveSelf) continue;
        // Ancestors need checking only for the starting object; everything below is reached
        // through active parents.
        if (!includeInactive && g == this && !g->IsActiveInHierarchy()) continue;
        if (!visit(g)) return;
        // Pushed in reverse so the first child is popped first.
        for (auto it = g->m_Children.rbegin(); it != g->m_Children.rend(); ++it) stack.push_back(it->get());
    }
}

// The flag lives on the root, so the call affects the whole tree, and a reparented object takes on
// its new root's setting.
void GameObject::SetPersistent(bool persistent)
{
    GameObject* root = this;
    while (root->m_Parent) root = root->m_Parent;
    if (root != this) Log::Warning("SetPersistent applies to the scene root of " + m_Name);
    root->m_Persistent = persistent;
}

bool GameObject::IsPersistent() const
{
    const GameObject* root = this;
    while (root->m_Parent) root = root->m_Parent;
    return root->m_Persistent;
}

void GameObject::Destroy(GameObject* object)
{
    if (!object || object->IsDestroying()) return;
    // Mark the whole subtree first so that queries stop seeing it at once.
    std::vector<GameObject*> stack{object};
    while (!stack.empty())
    {
        GameObject* g = stack.back();
        stack.pop_back();
        g->MarkDestroying();
        for (auto& c : g->m_Components) c->MarkDestroying();
        for (auto& k : g->m_Children) stack.push_back(k.get());
    }
    // Only the top object is queued, because deleting it deletes the subtree it owns.
    Engine::Get().QueueDestroy(object);
}

void GameObject::Destroy(Component* component)
{
    if (!component || component->IsDestroying()) return;
    component->MarkDestroying();
    Engine::Get().QueueDestroy(component);
}

// The flush runs even if the object was already marked, and it is not limited to this object.
void GameObject::DestroyImmediate(GameObject* object)
{
    if (!object) return;
    Destroy(object);
    Engine::Get().FlushDestroyed();
}

GameObject* GameObject::FindWithTag(const std::string& tag)
{
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag)
{
    std::vector<GameObject*> out;
    for (GameObject* root : Engine::Get().Roots())
    {
        root->VisitSelfAndDescendants(false, [&](const GameObject* g) {
            if (g->m_Tag == tag) out.push_back(const_cast<GameObject*>(g));
            return true;
        });
    }
    return out;
}

// With a slash, the first part must name a root: "UI/Panel/Title" searches root UI for
// "Panel/Title". A plain name is searched through each active tree in root order.
GameObject* GameObject::Find(const std::string& nameOrPath)
{
    size_t slash = nameOrPath.find('/');
    for (GameObject* root : Engine::Get().Roots())
    {
        if (root->IsDestroying() || !root->m_ActiveSelf) continue;
        if (slash != std::string::npos)
        {
            if (root->m_Name != nameOrPath.substr(0, slash)) continue;
            GameObject* g = root->FindChild(nameOrPath.substr(slash + 1));
            // FindChild also returns inactive objects, so activity is checked here.
            if (g && g->IsActiveInHierarchy()) return g;
            continue;
        }
        GameObject* found = nullptr;
        root->VisitSelfAndDescendants(false, [&](const GameObject* g) {
            if (g->m_Name == nameOrPath) found = const_cast<GameObject*>(g);
            return found == nullptr;
        });
        if (found) return found;
    }
    return nullptr;
}
}  // namespace platform

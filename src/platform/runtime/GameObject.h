#pragma once
// Scene objects: a name, a tag, an active flag, a parent and children, a 2D transform and
// components. Objects are owned by their parent (or by the scene when they are roots) and
// are deleted at the end of the frame in which Destroy was called.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Object.h"

namespace platform
{
class Component;
class GameObject;

class Transform
{
public:
    explicit Transform(GameObject* owner) : m_Owner(owner) {}

    GameObject* GetGameObject() const { return m_Owner; }
    Transform* GetParent() const;

    Vec3 LocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(Vec3 p) { m_LocalPosition = p; }
    void SetLocalPosition(float x, float y) { m_LocalPosition = {x, y, m_LocalPosition.z}; }
    Vec3 LocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vec3 s) { m_LocalScale = s; }
    void SetLocalScale(float s) { m_LocalScale = {s, s, 1}; }
    float LocalRotation() const { return m_LocalRotation; }  // degrees, counter-clockwise about z
    void SetLocalRotation(float deg) { m_LocalRotation = deg; }

    Affine2D LocalMatrix() const;
    Affine2D WorldMatrix() const;
    Vec3 Position() const;  // world
    void SetPosition(Vec3 world);
    float Rotation() const;  // world, degrees
    Vec2 LossyScale() const;
    Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }

private:
    GameObject* m_Owner;
    Vec3 m_LocalPosition{};
    Vec3 m_LocalScale{1, 1, 1};
    float m_LocalRotation = 0;
};

class GameObject final : public Object
{
public:
    // Creates an object under `parent`, or a scene root when parent is null.
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }
    const std::string& GetTag() const { return m_Tag; }
    void SetTag(const std::string& tag) { m_Tag = tag; }
    bool CompareTag(const std::string& tag) const { return m_Tag == tag; }
    int GetLayer() const { return m_Layer; }
    void SetLayer(int layer) { m_Layer = layer; }

    bool IsActiveSelf() const { return m_ActiveSelf; }
    bool IsActiveInHierarchy() const;
    void SetActive(bool active);

    Transform& GetTransform() { return m_Transform; }
    const Transform& GetTransform() const { return m_Transform; }

    GameObject* GetParent() const { return m_Parent; }
    // Moves this object under `parent` (null: a scene root). Keeps the local transform.
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    size_t ChildCount() const { return m_Children.size(); }
    GameObject* GetChild(size_t index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // A descendant by name or by a path of names separated by '/'.
    GameObject* FindChild(const std::string& path) const;
    // Depth-first search of the whole subtree (this object excluded) by name.
    GameObject* FindDescendant(const std::string& name) const;
    std::string GetPath() const;

    // Persistent objects survive Engine::ResetScene.
    void SetPersistent(bool persistent);
    bool IsPersistent() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args)
    {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const
    {
        for (auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        T* found = nullptr;
        VisitSelfAndDescendants(includeInactive, [&](const GameObject* g) {
            if (!found) found = g->GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        VisitSelfAndDescendants(includeInactive, [&](const GameObject* g) {
            for (T* t : g->GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() const
    {
        for (const GameObject* g = this; g; g = g->m_Parent)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

    // Visits this object and its descendants depth first; the visitor returns false to stop.
    void VisitSelfAndDescendants(bool includeInactive,
                                 const std::function<bool(const GameObject*)>& visit) const;

    // Deferred destruction of an object (with its subtree) or of one component.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Immediate destruction; never call it on an object whose code is running.
    static void DestroyImmediate(GameObject* object);

    // Scene queries (active objects only, unless stated).
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    static GameObject* Find(const std::string& nameOrPath);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

private:
    explicit GameObject(const std::string& name);
    void Attach(std::unique_ptr<Component> component);
    void PropagateActivation(bool nowActive);
    std::unique_ptr<GameObject> DetachFromParent();
    friend class Engine;
    friend class Component;

    std::string m_Name;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_Persistent = false;
    Transform m_Transform;
    GameObject* m_Parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
};
}  // namespace platform

#include "platform/runtime/Engine.h"

namespace platform
{
template <class T>
T* GameObject::FindObjectOfType(bool includeInactive)
{
    for (GameObject* root : Engine::Get().Roots())
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive)
{
    std::vector<T*> out;
    for (GameObject* root : Engine::Get().Roots())
        for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}
}  // namespace platform

/*
 * Reuses hidden SObject instances instead of creating a new one for each use. A PoolObjects fills
 * its queue from a template or a path, Pop hands out the front object and creates one when none is
 * waiting, and Push hides an object and puts it back. PoolManager finds the pool for a component
 * type and supplies a default parent. Waiting objects are held by handles, because they can be
 * destroyed while in the queue.
 */
#include "frame/PoolManager.h"

#include <algorithm>

#include "frame/FrameBridge.h"
#include "platform/ui/UITemplate.h"

// ---------------------------------------------------------------- PoolObjects

PoolObjects::PoolObjects(platform::Transform* parent, const std::string& path, int count)
    : m_PrefabPath(path), m_Parent(parent ? parent->GetGameObject() : nullptr)
{
    LoadResource(path, count);
}

PoolObjects::PoolObjects(platform::Transform* parent, std::shared_ptr<const platform::ui::UITemplate> prefab,
                         int count)
    : m_PrefabObject(prefab), m_Parent(parent ? parent->GetGameObject() : nullptr)
{
    LoadResource(prefab, count);
}

platform::Transform* PoolObjects::Root() const
{
    platform::GameObject* go = m_Parent.Get();
    return go ? &go->GetTransform() : nullptr;
}

void PoolObjects::LoadResource(const std::string& path, int count)
{
    if (path.empty())
    {
        platform::Log::Info("프리팹 패스 스트링값이 비어있음");
        return;
    }
    // A path with no registered template is loaded as a template and passed to the other overload.
    // m_PrefabObject stays unset, so later refills come through this path again.
    if (!frame_detail::HasRegisteredTemplate(path))
    {
        LoadResource(frame_detail::LoadTemplate(path), count);
        return;
    }
    for (int i = 0; i < count; ++i) Adopt(frame_detail::InstantiateTemplate(path, m_Parent.Get()));
}

void PoolObjects::Adopt(platform::GameObject* instance)
{
    if (!instance)
    {
        platform::Log::Error("Failed to instantiate prefab.");
        return;
    }
    SObject* obj = instance->GetComponent<SObject>();
    if (!obj)
    {
        platform::Log::Error("SObject component not found.");
        // Without an SObject the instance cannot be queued, so it is destroyed rather than left in
        // the scene.
        platform::GameObject::Destroy(instance);
        return;
    }
    obj->Hide();
    m_Queue.emplace_back(obj);
}

void PoolObjects::LoadResource(std::shared_ptr<const platform::ui::UITemplate> prefab, int count)
{
    if (!prefab)
    {
        platform::Log::Error("Prefab is null.");
        return;
    }
    for (int i = 0; i < count; ++i) Adopt(frame_detail::InstantiateTemplate(*prefab, m_Parent.Get()));
}

bool PoolObjects::IsWaiting(const SObject* obj) const
{
    return std::any_of(m_Queue.begin(), m_Queue.end(),
                       [&](const platform::Handle<SObject>& h) { return h.Get() == obj; });
}

void PoolObjects::Push(SObject* obj)
{
    // Queuing an object twice would let Pop give it to two users at once. The check scans the
    // whole queue, so its cost grows with the number waiting.
    if (!obj || obj->IsDestroying() || IsWaiting(obj)) return;
    obj->Hide();
    obj->GetGameObject()->SetParent(m_Parent.Get());
    m_Queue.emplace_back(obj);
}

SObject* PoolObjects::TakeFront()
{
    // Objects destroyed by their users while waiting are skipped.
    std::erase_if(m_Queue, [](const platform::Handle<SObject>& h) { return !h.IsLive(); });
    // Refills only when nothing is waiting, and by a single object. Creating it can fail, which is
    // why the queue is tested again afterwards.
    if (m_Queue.empty())
    {
        if (!m_PrefabObject && !m_PrefabPath.empty())
            LoadResource(m_PrefabPath, 1);
        else if (m_PrefabObject)
            LoadResource(m_PrefabObject, 1);
    }
    if (m_Queue.empty()) return nullptr;
    SObject* obj = m_Queue.front().Get();
    m_Queue.pop_front();
    return obj;
}

void PoolObjects::Place(SObject* obj, platform::Transform* parent)
{
    // The parent is set before the local values, so position, scale and rotation are reset
    // relative to the new parent.
    obj->GetGameObject()->SetParent(parent ? parent->GetGameObject() : nullptr);
    platform::Transform* t = obj->CacheTransform();
    t->SetLocalPosition(platform::Vec3{0, 0, 0});
    t->SetLocalScale(platform::Vec3{1, 1, 1});
    t->SetLocalRotation(0);
}

SObject* PoolObjects::Pop(platform::Transform* parent)
{
    SObject* obj = TakeFront();
    if (!obj) return nullptr;
    Place(obj, parent);
    return obj;
}

void PoolObjects::Clear()
{
    // The queue is moved aside first, so code that reaches this pool during the destruction finds
    // it empty. Objects already handed out are not in the queue and are left alone.
    auto queue = std::move(m_Queue);
    m_Queue.clear();
    for (auto& h : queue)
        if (SObject* o = h.Get()) platform::GameObject::Destroy(o->GetGameObject());
}

// ---------------------------------------------------------------- PoolManager

void PoolManager::Initialization(Enum defaultRootTag)
{
    // If no object has the tag, the default parent stays empty and objects popped without a parent
    // are placed under none.
    platform::GameObject* root = platform::GameObject::FindWithTag(defaultRootTag.Name());
    m_DefaultParent = root;
}

platform::Transform* PoolManager::GetDefaultParent() const
{
    platform::GameObject* go = m_DefaultParent.Get();
    return go ? &go->GetTransform() : nullptr;
}

PoolObjects* PoolManager::Get(std::type_index type) const
{
    auto it = m_DicObject.find(type);
    return it == m_DicObject.end() ? nullptr : it->second.get();
}

// A type without a pool gives null; no pool is created here. The default parent is used only when
// the caller passes none.
SObject* PoolManager::Pop(std::type_index type, platform::Transform* parent)
{
    PoolObjects* pool = Get(type);
    if (!pool) return nullptr;
    return pool->Pop(parent ? parent : GetDefaultParent());
}

void PoolManager::Clear()
{
    auto pools = std::move(m_DicObject);
    m_DicObject.clear();
    for (auto& [type, pool] : pools) pool->Clear();
}

void PoolManager::DisposeObject()
{
    // Waiting objects are destroyed before the base class disposes of the manager, while the pools
    // still exist.
    Clear();
    m_DefaultParent.Reset();
    SingletonGameObject<PoolManager>::DisposeObject();
}

// Drops the pools without calling their Clear, so this method does not itself destroy the waiting
// objects.
void PoolManager::OnDestroy() { m_DicObject.clear(); }

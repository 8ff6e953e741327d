#pragma once
// Pools of ready-made scene objects, one per component type: filled in advance from a template,
// objects handed out reparented and reset, taken back hidden, one more made when a pool runs dry.
#include <deque>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "frame/Enum.h"
#include "frame/SObject.h"
#include "frame/Singleton.h"
#include "platform/runtime/Log.h"

namespace platform::ui
{
class UITemplate;
}

class PoolObjects
{
public:
    PoolObjects(platform::Transform* parent, const std::string& path, int count);
    PoolObjects(platform::Transform* parent, std::shared_ptr<const platform::ui::UITemplate> prefab, int count);

    void LoadResource(const std::string& path, int count);
    void LoadResource(std::shared_ptr<const platform::ui::UITemplate> prefab, int count);
    // Takes `obj` back; an object already waiting here is ignored.
    void Push(SObject* obj);
    // Plain take: null parent means the scene root.
    SObject* Pop(platform::Transform* parent);
    template <class T>
    T* Pop(platform::Transform* parent);
    void Clear();

    size_t WaitingCount() const { return m_Queue.size(); }
    bool IsWaiting(const SObject* obj) const;
    platform::Transform* Root() const;

private:
    SObject* TakeFront();
    void Adopt(platform::GameObject* instance);
    static void Place(SObject* obj, platform::Transform* parent);

    std::deque<platform::Handle<SObject>> m_Queue;
    std::string m_PrefabPath;
    std::shared_ptr<const platform::ui::UITemplate> m_PrefabObject;
    platform::Handle<platform::GameObject> m_Parent;
};

class PoolManager : public SingletonGameObject<PoolManager>
{
public:
    void Initialization(Enum defaultRootTag);

    template <class T>
    void Create(const std::string& prefabPath, int count)
    {
        if (HasKey<T>()) return;
        m_DicObject.emplace(std::type_index(typeid(T)),
                            std::make_unique<PoolObjects>(&GetTransform(), prefabPath, count));
    }
    template <class T>
    void Create(std::shared_ptr<const platform::ui::UITemplate> prefab, int count)
    {
        if (HasKey<T>()) return;
        m_DicObject.emplace(std::type_index(typeid(T)), std::make_unique<PoolObjects>(&GetTransform(), prefab, count));
    }
    template <class T>
    bool HasKey() const
    {
        return m_DicObject.count(std::type_index(typeid(T))) > 0;
    }

    // Takes one object under the default parent (the UI root).
    template <class T>
    T* Pop()
    {
        return Pop<T>(GetDefaultParent());
    }
    // Takes one object under `parent`; a null parent means the pool root.
    template <class T>
    T* Pop(platform::Transform* parent)
    {
        PoolObjects* pool = Get(typeid(T));
        if (!pool) return nullptr;
        T* obj = pool->template Pop<T>(parent ? parent : pool->Root());
        if (!obj) platform::Log::Info("[ERROR!] PoolManager_Pop의 결과 null");
        return obj;
    }
    SObject* Pop(std::type_index type, platform::Transform* parent);

    template <class T>
    void Push(std::initializer_list<SObject*> objects)
    {
        PoolObjects* pool = Get(typeid(T));
        if (!pool) return;
        for (SObject* o : objects)
            if (o) pool->Push(o);
    }
    template <class T>
    void Push(SObject* object)
    {
        Push<T>({object});
    }

    template <class T>
    void Clear()
    {
        auto it = m_DicObject.find(std::type_index(typeid(T)));
        if (it == m_DicObject.end()) return;
        it->second->Clear();
        m_DicObject.erase(it);
    }
    void Clear();
    void DisposeObject() override;

    PoolObjects* Get(std::type_index type) const;
    platform::Transform* GetDefaultParent() const;

protected:
    void OnDestroy() override;

private:
    // Ordered by type so that Clear walks the pools in a fixed order.
    std::map<std::type_index, std::unique_ptr<PoolObjects>> m_DicObject;
    platform::Handle<platform::GameObject> m_DefaultParent;
};

template <class T>
T* PoolObjects::Pop(platform::Transform* parent)
{
    // The parent is checked before anything is taken, so a bad call never loses an object.
    if (!parent)
    {
        platform::Log::Error("Parent transform is null.");
        return nullptr;
    }
    SObject* obj = TakeFront();
    if (!obj)
    {
        platform::Log::Warning("Dequeued object is null.");
        return nullptr;
    }
    Place(obj, parent);
    if (T* t = dynamic_cast<T*>(obj)) return t;
    return obj->GetGameObject()->template GetComponent<T>();
}

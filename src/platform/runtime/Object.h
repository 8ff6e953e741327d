#pragma once
// Base of everything that lives in the scene, and the handles that hold such objects:
// a handle reads empty as soon as its object has been deleted.
#include <cstdint>
#include <memory>
#include <type_traits>

namespace platform
{
class Object
{
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t InstanceId() const { return m_Id; }
    // Destroy was requested; the object goes away at the end of the frame.
    bool IsDestroying() const { return m_Destroying; }

    std::weak_ptr<void> LifeToken() const { return m_Life; }

protected:
    void MarkDestroying() { m_Destroying = true; }
    friend class Engine;
    friend class GameObject;

private:
    uint64_t m_Id;
    bool m_Destroying = false;
    std::shared_ptr<char> m_Life;
};

template <class T>
class Handle
{
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object)
    {
        if (object)
        {
            m_Ptr = object;
            m_Life = static_cast<const Object*>(object)->LifeToken();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get()))
    {
    }

    T* Get() const { return (m_Ptr && !m_Life.expired()) ? m_Ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Alive and not on its way out.
    bool IsLive() const
    {
        T* p = Get();
        return p && !static_cast<const Object*>(p)->IsDestroying();
    }
    void Reset()
    {
        m_Ptr = nullptr;
        m_Life.reset();
    }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    T* m_Ptr = nullptr;
    std::weak_ptr<void> m_Life;
};
}  // namespace platform

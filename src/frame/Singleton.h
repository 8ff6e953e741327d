#pragma once
// Process-wide managers. SingletonGameObject<T>: a component on a persistent scene object,
// found in the scene or created on first use, gone after DisposeObject (the next Instance()
// is a fresh manager). SingletonObject<T>: a plain object created on first use that lives
// for the whole process.
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "frame/SObject.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Object.h"

namespace frame_detail
{
inline std::string TypeName(const std::type_info& type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    return name;
}
}  // namespace frame_detail

template <class T>
class SingletonGameObject : public SObject
{
public:
    static T* Instance()
    {
        if (T* live = m_Instance.Get(); live && !live->IsDestroying()) return live;
        // A manager the scene already holds is adopted rather than duplicated.
        if (T* found = platform::GameObject::FindObjectOfType<T>())
        {
            m_Instance = found;
            return found;
        }
        auto* go = platform::GameObject::Create(frame_detail::TypeName(typeid(T)));
        go->SetPersistent(true);
        T* created = go->template AddComponent<T>();
        m_Instance = created;
        return created;
    }

    // True when a live manager exists; does not create one.
    static bool HasInstance()
    {
        T* live = m_Instance.Get();
        return live && !live->IsDestroying();
    }

    void DisposeObject() override
    {
        m_Instance.Reset();
        // Nothing of this object may be touched after the destroy.
        platform::GameObject::DestroyImmediate(GetGameObject());
    }

protected:
    static inline platform::Handle<T> m_Instance;
};

template <class T>
class SingletonObject
{
public:
    static T* Instance()
    {
        if (!m_Instance) m_Instance = new T();  // lives for the whole process
        return m_Instance;
    }

protected:
    static inline T* m_Instance = nullptr;
};

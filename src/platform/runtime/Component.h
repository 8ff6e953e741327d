#pragma once
// A component attached to a scene object, with the engine's lifecycle:
// Awake (when its object is first active), OnEnable, Start (before its first Update),
// Update / FixedUpdate / LateUpdate every frame while active and enabled, OnDisable, OnDestroy.
#include <functional>
#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Task.h"

namespace platform
{
class GameObject;
class Transform;

class Component : public Object
{
public:
    ~Component() override = default;

    GameObject* GetGameObject() const { return m_GameObject; }
    Transform& GetTransform() const;
    const std::string& GetName() const;

    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Starts a per-frame task owned by this component; it runs at once up to its first wait.
    TaskId StartCoroutine(Task task);
    void StopCoroutine(TaskId id);
    void StopAllCoroutines();
    bool IsCoroutineRunning(TaskId id) const;

    // Calls `fn` after `delay` seconds of game time, under a name that CancelInvoke and IsInvoking
    // use. A repeat rate > 0 calls it again at that interval. Dropped when this component goes away.
    void Invoke(const std::string& name, float delay, std::function<void()> fn, float repeatRate = 0);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    // Application events, sent to every component of an active object.
    virtual void OnApplicationFocus(bool /*focus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    Component() = default;
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* m_GameObject = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_EnabledCalled = false;  // OnEnable ran without a matching OnDisable
};
}  // namespace platform

/*
 * Passes coroutine and timer calls on to the one Engine, which keeps the records and finds them
 * again by this component's address. The enabled flag is kept here, along with the bookkeeping
 * that pairs OnEnable with OnDisable.
 */
#include "platform/runtime/Component.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"

namespace platform
{
Transform& Component::GetTransform() const { return m_GameObject->GetTransform(); }

const std::string& Component::GetName() const { return m_GameObject->GetName(); }

bool Component::IsActiveAndEnabled() const
{
    return m_Enabled && !IsDestroying() && m_GameObject && m_GameObject->IsActiveInHierarchy();
}

void Component::SetEnabled(bool enabled)
{
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    // On an inactive object, or before Awake, only the flag changes and no callback runs.
    if (!m_GameObject || !m_GameObject->IsActiveInHierarchy() || !m_Awoken) return;
    if (enabled && !m_EnabledCalled)
    {
        // Set before the callback, so a SetEnabled(false) made inside OnEnable sees the pair as
        // open and runs OnDisable.
        m_EnabledCalled = true;
        OnEnable();
    }
    else if (!enabled && m_EnabledCalled)
    {
        m_EnabledCalled = false;
        OnDisable();
    }
}

TaskId Component::StartCoroutine(Task task) { return Engine::Get().StartTask(this, std::move(task)); }

// The id alone decides, so this also stops a task that another component started.
void Component::StopCoroutine(TaskId id) { Engine::Get().StopTask(id); }

void Component::StopAllCoroutines() { Engine::Get().StopTasksOf(this); }

bool Component::IsCoroutineRunning(TaskId id) const { return Engine::Get().IsTaskRunning(id); }

void Component::Invoke(const std::string& name, float delay, std::function<void()> fn, float repeatRate)
{
    Engine::Get().AddInvoke(this, name, delay, std::move(fn), repeatRate);
}

void Component::CancelInvoke(const std::string& name) { Engine::Get().CancelInvoke(this, &name); }

void Component::CancelInvoke() { Engine::Get().CancelInvoke(this, nullptr); }

bool Component::IsInvoking(const std::string& name) const { return Engine::Get().IsInvoking(this, name); }
}  // namespace platform

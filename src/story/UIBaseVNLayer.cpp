/*
 * Gives story layers their shared life cycle: one coroutine handle, a busy flag and an end
 * callback. Starting a task stops the one before it, and EndDirection closes a task that ran to
 * its end.
 */
#include "story/UIBaseVNLayer.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/GameObject.h"

void UIBaseVNLayer::Initialization()
{
    SLayer::Initialization();
    SetIsEscapeEvent(false);
    SetIsTopCheckable(false);
}

void UIBaseVNLayer::SetEnableDirection(bool on)
{
    // Listeners run before the flag is written, so during the event they still read its old value.
    if (!on) OnFinishDirectionEvent.Invoke();
    m_IsEnableDirection = on;
}

bool UIBaseVNLayer::IsEnableDirection() const
{
    return m_IsEnableDirection && GetGameObject() && GetGameObject()->IsActiveInHierarchy();
}

void UIBaseVNLayer::ExecuteEndCallback()
{
    if (!m_EndCallback) return;
    // Taken out first: the callback may hand this layer its next callback.
    auto callback = std::move(m_EndCallback);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly for the test
    // above to work next time.
    m_EndCallback = nullptr;
    callback();
}

void UIBaseVNLayer::StopVNCoroutine()
{
    if (!m_Coroutine) return;
    platform::TaskId id = m_Coroutine;
    m_Coroutine = {};
    StopCoroutine(id);
}

bool UIBaseVNLayer::HasRunningTask() const { return m_Coroutine && IsCoroutineRunning(m_Coroutine); }

void UIBaseVNLayer::StartVNCoroutine(platform::Task task)
{
    StopVNCoroutine();
    m_Coroutine = StartCoroutine(std::move(task));
    // A task that ended inside its first step leaves no handle behind.
    if (m_Coroutine && !IsCoroutineRunning(m_Coroutine)) m_Coroutine = {};
}

void UIBaseVNLayer::EndDirection()
{
    SetEnableDirection(false);
    m_Coroutine = {};
    ExecuteEndCallback();
}

platform::Task UIBaseVNLayer::TimedStep(float duration, bool endless, std::function<void(float)> apply)
{
    double d = endless ? 1.0 : ResolveDuration(duration);
    // An endless step has a negative e / d, so apply keeps receiving 0 after clamping.
    double e = endless ? kLIMITED_TIME : 0.0;
    while (e < d)
    {
        e += platform::Clock::Get().DeltaTime();
        double t = e / d;
        if (t < 0) t = 0;
        if (t > 1) t = 1;
        if (apply) apply(static_cast<float>(t));
        co_await platform::NextFrame{};
    }
}

#pragma once
// Base of every story layer: one running animation task, a busy flag, and an end callback that
// runs exactly once per animation (by the task's own end or by FinishDirection).
#include <functional>

#include "frame/SLayer.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Task.h"

class UIBaseVNLayer : public SLayer
{
public:
    // Raised every time any layer's busy flag is written false.
    static inline platform::Event<> OnFinishDirectionEvent;

    static constexpr float kDURATION = 1.0f;
    static constexpr float kLIMITED = -1.0f;
    static constexpr float kLIMITED_TIME = -1000000000.0f;

    void Initialization() override;
    virtual void FinishDirection() = 0;

    bool GetEnableDirection() const { return m_IsEnableDirection; }
    void SetEnableDirection(bool on);
    // Busy and shown: a hidden layer never counts as busy.
    bool IsEnableDirection() const;

    void UpdateEndCallback(std::function<void()> callback) { m_EndCallback = std::move(callback); }
    void ExecuteEndCallback();
    void StopVNCoroutine();
    bool HasRunningTask() const;

    // DURATION 0 means the default second; everything else is seconds.
    static float ResolveDuration(float duration) { return duration == 0 ? kDURATION : duration; }

protected:
    // Starts the layer's one task (stopping a previous one) and keeps its handle.
    void StartVNCoroutine(platform::Task task);
    // The shared timed step: calls apply(t) once per frame with t = e / d in [0, 1] until e >= d;
    // `endless` starts e far below 0 so only FinishDirection ends it.
    static platform::Task TimedStep(float duration, bool endless, std::function<void(float)> apply);
    // Busy off, handle cleared, callback: the end of a task that ran to its end.
    void EndDirection();

    platform::TaskId m_Coroutine;
    std::function<void()> m_EndCallback;
    bool m_IsEnableDirection = false;
};

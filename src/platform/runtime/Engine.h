#pragma once
// The frame loop and the scene. One main thread; every frame:
//   PollInput hooks -> clock -> EarlyUpdate hooks (touch routing) -> Start / Update -> fixed steps
//   -> tasks -> delayed calls -> PostUpdate hooks (HTTP, SDK queues) -> LateUpdate
//   -> deferred destruction -> Draw hooks -> Present hooks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Event.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Task.h"

namespace platform
{
class GameObject;
class Component;

enum class FramePhase
{
    PollInput,
    EarlyUpdate,
    PostUpdate,
    Draw,
    Present,
};

class Engine
{
public:
    static Engine& Get();

    // One frame. `realDelta` is the measured frame time (ignored by a stepped clock).
    void RunFrame(double realDelta = 0);
    // Tests: n frames of exactly dt seconds each (dt <= 0: the clock's own step).
    void RunFrames(int n, double dt = 0);
    // Runs frames until `predicate` holds or `maxFrames` ran; true when it held.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames = 100000, double dt = 0);

    void RequestQuit() { m_QuitRequested = true; }
    bool QuitRequested() const { return m_QuitRequested; }

    // Focus, pause and quit, as the window (or a test) reports them.
    void SetFocus(bool focus);
    void SetPause(bool paused);
    void SendQuit();
    bool HasFocus() const { return m_Focus; }
    // Tests: the app goes away for `seconds` of real time and comes back.
    // `whileAway` runs between the pause and the resume (a wall clock moved on, say).
    void SimulateAway(double seconds, const std::function<void()>& whileAway = nullptr);
    // Raised after the components heard it; the second argument is the real time spent away
    // (on focus gain, 0 on loss).
    Event<bool, double> OnFocusChanged;
    Event<bool, double> OnPauseChanged;
    Event<> OnQuit;

    using HookId = uint64_t;
    HookId AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(HookId id);

    // Scene roots, in creation order.
    std::vector<GameObject*> Roots() const;
    // Destroys every object that is not persistent (a fresh scene).
    void ResetScene();
    // Destroys everything, including persistent objects, and drops tasks, calls and hooks
    // registered by components. Frame hooks stay.
    void DestroyAll();

    // Task and delayed-call bookkeeping (used through Component).
    TaskId StartTask(Component* owner, Task task);
    void StopTask(TaskId id);
    void StopTasksOf(const Component* owner);
    bool IsTaskRunning(TaskId id) const;
    size_t RunningTaskCount() const;
    void AddInvoke(Component* owner, const std::string& name, double delay, std::function<void()> fn,
                   double repeat);
    void CancelInvoke(const Component* owner, const std::string* name);
    bool IsInvoking(const Component* owner, const std::string& name) const;

    int64_t FrameCount() const;

    // Internal: scene membership.
    void AddRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> TakeRoot(GameObject* root);
    void RegisterComponent(Component* c);
    void QueueDestroy(Object* object);
    void FlushDestroyed();

private:
    Engine();
    ~Engine();
    void RunHooks(FramePhase phase);
    void RunStarts();
    void RunUpdates(int which);
    void RunTasks();
    void RunInvokes();
    void BroadcastApplication(int kind, bool value);

    struct TaskRecord;
    struct InvokeRecord;
    struct Hook
    {
        HookId id;
        FramePhase phase;
        std::function<void()> fn;
    };

    std::vector<std::unique_ptr<GameObject>> m_Roots;
    std::vector<Handle<Component>> m_Components;
    std::vector<std::unique_ptr<TaskRecord>> m_Tasks;
    std::vector<std::unique_ptr<InvokeRecord>> m_Invokes;
    std::vector<Hook> m_Hooks;
    std::vector<Handle<Object>> m_DestroyQueue;
    uint64_t m_NextTaskId = 1;
    HookId m_NextHook = 1;
    double m_FixedAccumulator = 0;
    bool m_QuitRequested = false;
    bool m_Focus = true;
    bool m_Paused = false;
    double m_FocusLostAt = 0;
    double m_PausedAt = 0;
};
}  // namespace platform

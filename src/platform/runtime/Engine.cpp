/*
 * Drives the game frame by frame and owns the lists behind it: root objects, registered
 * components, tasks, timers, hooks and the destroy queue. RunFrame goes through them in a fixed
 * order. Game callbacks may change the lists midway, so the passes work with counts taken
 * beforehand, copies or handles, and finished tasks and timers are marked dead and swept later.
 * Destruction is split in the same way: QueueDestroy only notes an object, and FlushDestroyed runs
 * its last callbacks and deletes it.
 */
#include "platform/runtime/Engine.h"

#include <algorithm>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"

namespace platform
{
// One started coroutine. While `running` is set its body is on the call stack and its frame must
// not be destroyed, so a stop only sets `killed` and the code that resumed it finishes the job. A
// dead record has no frame and waits in the list to be swept.
struct Engine::TaskRecord
{
    TaskId id;
    Handle<Component> owner;
    // Only compared, never dereferenced, so records can be matched to an owner without asking
    // whether it still exists.
    const Component* ownerKey = nullptr;
    Task task;
    TaskWait wait;
    bool running = false;
    bool killed = false;
    bool dead = false;
};

struct Engine::InvokeRecord
{
    Handle<Component> owner;
    const Component* ownerKey = nullptr;
    std::string name;
    // In scaled game time, so a time scale of 0 holds pending delays back.
    double due = 0;
    double repeat = 0;
    std::function<void()> fn;
    bool dead = false;
};

Engine& Engine::Get()
{
    // Never destroyed: components must not run during static destruction.
    static Engine* engine = new Engine();
    return *engine;
}

Engine::Engine() = default;
Engine::~Engine() = default;

int64_t Engine::FrameCount() const { return Clock::Get().FrameCount(); }

void Engine::AddRoot(std::unique_ptr<GameObject> root) { m_Roots.push_back(std::move(root)); }

std::unique_ptr<GameObject> Engine::TakeRoot(GameObject* root)
{
    for (auto it = m_Roots.begin(); it != m_Roots.end(); ++it)
    {
        if (it->get() == root)
        {
            auto r = std::move(*it);
            m_Roots.erase(it);
            return r;
        }
    }
    return nullptr;
}

std::vector<GameObject*> Engine::Roots() const
{
    std::vector<GameObject*> out;
    out.reserve(m_Roots.size());
    for (auto& r : m_Roots)
        if (!r->IsDestroying()) out.push_back(r.get());
    return out;
}

// Components are appended, so Start and the update calls run in order of registration.
void Engine::RegisterComponent(Component* c) { m_Components.emplace_back(c); }

void Engine::QueueDestroy(Object* object) { m_DestroyQueue.emplace_back(object); }

namespace
{
// Tear-down callbacks for one component that is about to be deleted.
void TearDown(Engine& engine, Component* c)
{
    engine.StopTasksOf(c);
    engine.CancelInvoke(c, nullptr);
}
}  // namespace

// Works in rounds: whatever the callbacks queue lands in the emptied queue and is handled before
// this returns. Entries are handles because one deletion can take a later entry with it, as when a
// child is queued after its parent; the child's handle then reads null and is skipped.
void Engine::FlushDestroyed()
{
    while (!m_DestroyQueue.empty())
    {
        auto queue = std::move(m_DestroyQueue);
        m_DestroyQueue.clear();
        for (auto& h : queue)
        {
            Object* o = h.Get();
            if (!o) continue;
            if (auto* g = dynamic_cast<GameObject*>(o))
            {
                // OnDisable and OnDestroy for every component of the subtree, leaves last.
                // (The subtree is already marked as destroying, so the usual visitors skip it.)
                std::vector<Handle<Component>> comps;
                // Children are pushed in reverse so that the first is visited first. For A with
                // children B and C, and D under B, the order is A, B, D, C.
                std::vector<GameObject*> stack{g};
                while (!stack.empty())
                {
                    GameObject* x = stack.back();
                    stack.pop_back();
                    for (auto& c : x->m_Components) comps.emplace_back(c.get());
                    for (auto it = x->m_Children.rbegin(); it != x->m_Children.rend(); ++it)
                        stack.push_back(it->get());
                }
                // Two passes, so that OnDisable has run across the whole subtree before the first
                // OnDestroy. Each flag is cleared before its callback, which keeps a nested call
                // from running it twice.
                for (auto& ch : comps)
                {
                    Component* c = ch.Get();
                    if (!c) continue;
                    TearDown(*this, c);
                    if (c->m_EnabledCalled)
                    {
                        c->m_EnabledCalled = false;
                        c->OnDisable();
                    }
                }
                for (auto& ch : comps)
                {
                    Component* c = ch.Get();
                    if (!c) continue;
                    if (c->m_Awoken)
                    {
                        c->m_Awoken = false;
                        c->OnDestroy();
                    }
                    // Repeated because OnDisable and OnDestroy may have added timers; AddInvoke
                    // does not refuse an owner that is going away.
                    TearDown(*this, c);
                }
                if (!h.Get()) continue;
                auto owned = g->DetachFromParent();
                owned.reset();
            }
            else if (auto* c = dynamic_cast<Component*>(o))
            {
                TearDown(*this, c);
                if (c->m_EnabledCalled)
                {
                    c->m_EnabledCalled = false;
                    c->OnDisable();
                }
                // OnDisable may have led to the deletion of `c`, so the handle is asked again
                // before `c` is touched.
                if (h.Get() && c->m_Awoken)
                {
                    c->m_Awoken = false;
                    c->OnDestroy();
                }
                if (!h.Get()) continue;
                TearDown(*this, c);
                GameObject* owner = c->m_GameObject;
                auto& list = owner->m_Components;
                for (auto it = list.begin(); it != list.end(); ++it)
                {
                    if (it->get() == c)
                    {
                        // Moved out before the erase, so the component's destructor runs when the
                        // list is already consistent again.
                        auto owned = std::move(*it);
                        list.erase(it);
                        break;
                    }
                }
            }
        }
    }
    std::erase_if(m_Components, [](const Handle<Component>& h) { return !h; });
}

TaskId Engine::StartTask(Component* owner, Task task)
{
    if (!task.Valid()) return {};
    if (!owner || owner->IsDestroying() || !owner->GetGameObject() ||
        !owner->GetGameObject()->IsActiveInHierarchy())
    {
        Log::Warning("a task cannot start on an inactive or destroyed object");
        return {};
    }
    auto rec = std::make_unique<TaskRecord>();
    TaskRecord* r = rec.get();
    r->id = TaskId{m_NextTaskId++};
    r->owner = Handle<Component>(owner);
    r->ownerKey = owner;
    r->task = std::move(task);
    // The coroutine reports what it waits for through this pointer, so it has to be set before the
    // first resume.
    r->task.Raw().promise().wait = &r->wait;
    // Listed before the first resume so that a StopAllCoroutines inside the body finds it. `r`
    // stays valid when the list grows, since each record has its own allocation.
    m_Tasks.push_back(std::move(rec));
    r->running = true;
    r->task.Raw().resume();
    r->running = false;
    TaskId id = r->id;
    // A task that ends or is stopped in its first run still returns its id; IsTaskRunning then
    // answers false.
    if (r->wait.done || r->killed)
    {
        r->dead = true;
        r->task = Task();
        return id;
    }
    return id;
}

void Engine::StopTask(TaskId id)
{
    for (auto& r : m_Tasks)
    {
        if (r->id == id && !r->dead)
        {
            if (r->running)
                r->killed = true;
            else
            {
                r->dead = true;
                r->task = Task();
            }
        }
    }
}

void Engine::StopTasksOf(const Component* owner)
{
    // A task whose frame is being destroyed may stop others from its destructors: index loop.
    for (size_t i = 0; i < m_Tasks.size(); ++i)
    {
        TaskRecord* r = m_Tasks[i].get();
        if (r->ownerKey != owner || r->dead) continue;
        if (r->running)
            r->killed = true;
        else
        {
            r->dead = true;
            // The frame's destructors run at the end of this block, after `dead` is set, so a
            // nested stop skips this record.
            Task doomed = std::move(r->task);
        }
    }
}

bool Engine::IsTaskRunning(TaskId id) const
{
    for (auto& r : m_Tasks)
        if (r->id == id) return !r->dead && !r->killed;
    return false;
}

size_t Engine::RunningTaskCount() const
{
    size_t n = 0;
    for (auto& r : m_Tasks)
        if (!r->dead && !r->killed) ++n;
    return n;
}

void Engine::RunTasks()
{
    Clock& clock = Clock::Get();
    // Tasks started during the pass lie beyond this count and are first looked at in the next one.
    size_t n = m_Tasks.size();
    for (size_t i = 0; i < n && i < m_Tasks.size(); ++i)
    {
        TaskRecord* r = m_Tasks[i].get();
        if (r->dead) continue;
        Component* owner = r->owner.Get();
        // An inactive object ends its tasks for good instead of pausing them. A component that is
        // merely disabled keeps its tasks running.
        if (!owner || owner->IsDestroying() || !owner->GetGameObject()->IsActiveInHierarchy())
        {
            r->dead = true;
            Task doomed = std::move(r->task);
            continue;
        }
        bool ready = false;
        switch (r->wait.kind)
        {
            case WaitKind::None:
            // With wait.frame at 10 the task is ready from frame 11 on, so it cannot resume twice
            // in one frame.
            case WaitKind::NextFrame: ready = clock.FrameCount() > r->wait.frame; break;
            case WaitKind::GameTime: ready = clock.Time() >= r->wait.until; break;
            case WaitKind::Realtime: ready = clock.RealtimeSinceStartup() >= r->wait.until; break;
            case WaitKind::Until:
                ready = clock.FrameCount() > r->wait.frame && (!r->wait.predicate || r->wait.predicate());
                break;
        }
        // The predicate may itself have stopped this task, so `dead` is read again before the
        // resume.
        if (!ready || r->dead) continue;
        if (r->killed)
        {
            r->dead = true;
            Task doomed = std::move(r->task);
            continue;
        }
        // The handle is copied and the wait cleared before resuming, because the body writes its
        // next wait into the same record; clearing afterwards would erase it.
        auto leaf = r->wait.leaf;
        r->wait.kind = WaitKind::None;
        r->wait.predicate = nullptr;
        r->running = true;
        leaf.resume();
        r->running = false;
        if (r->wait.done || r->killed)
        {
            r->dead = true;
            Task doomed = std::move(r->task);
        }
    }
    std::erase_if(m_Tasks, [](const std::unique_ptr<TaskRecord>& r) { return r->dead; });
}

void Engine::AddInvoke(Component* owner, const std::string& name, double delay, std::function<void()> fn,
                       double repeat)
{
    auto rec = std::make_unique<InvokeRecord>();
    rec->owner = Handle<Component>(owner);
    rec->ownerKey = owner;
    rec->name = name;
    rec->due = Clock::Get().Time() + std::max(0.0, delay);
    rec->repeat = repeat;
    rec->fn = std::move(fn);
    m_Invokes.push_back(std::move(rec));
}

void Engine::CancelInvoke(const Component* owner, const std::string* name)
{
    // A null name matches all of the owner's timers. Records are only marked, so a cancel made
    // inside a timer callback leaves the indexes of RunInvokes valid.
    for (auto& r : m_Invokes)
        if (r->ownerKey == owner && (!name || r->name == *name)) r->dead = true;
}

bool Engine::IsInvoking(const Component* owner, const std::string& name) const
{
    for (auto& r : m_Invokes)
        if (!r->dead && r->ownerKey == owner && r->name == name && r->owner) return true;
    return false;
}

void Engine::RunInvokes()
{
    double now = Clock::Get().Time();
    size_t n = m_Invokes.size();
    for (size_t i = 0; i < n && i < m_Invokes.size(); ++i)
    {
        InvokeRecord* r = m_Invokes[i].get();
        if (r->dead) continue;
        // Unlike RunTasks, this pass does not look at whether the owner's object is active.
        if (!r->owner.IsLive())
        {
            r->dead = true;
            continue;
        }
        if (now < r->due) continue;
        // The next due time counts from the last one, not from now, so the rate does not drift. A
        // late timer catches up one call per pass: due at 1.0 with repeat 0.5 and now at 2.2, it
        // fires in this pass and the next two, then waits for 2.5.
        if (r->repeat > 0)
            r->due += r->repeat;
        else
            r->dead = true;
        auto fn = r->fn;  // the call may cancel and drop its own record
        fn();
    }
    std::erase_if(m_Invokes, [](const std::unique_ptr<InvokeRecord>& r) { return r->dead; });
}

Engine::HookId Engine::AddFrameHook(FramePhase phase, std::function<void()> hook)
{
    HookId id = m_NextHook++;
    m_Hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void Engine::RemoveFrameHook(HookId id)
{
    std::erase_if(m_Hooks, [id](const Hook& h) { return h.id == id; });
}

void Engine::RunHooks(FramePhase phase)
{
    // Hooks may add or remove hooks, so ids are gathered first and each is looked up again: one
    // removed meanwhile is not called, and one added waits for the next run of the phase.
    std::vector<HookId> ids;
    for (auto& h : m_Hooks)
        if (h.phase == phase) ids.push_back(h.id);
    for (HookId id : ids)
    {
        for (auto& h : m_Hooks)
        {
            if (h.id == id)
            {
                // Called through a copy, since a hook that removes itself would destroy the
                // function being run. The break is needed because the call may have invalidated
                // the loop's iterators.
                auto fn = h.fn;
                fn();
                break;
            }
        }
    }
}

void Engine::RunStarts()
{
    size_t n = m_Components.size();
    for (size_t i = 0; i < n && i < m_Components.size(); ++i)
    {
        Component* c = m_Components[i].Get();
        if (!c || c->m_Started || !c->IsActiveAndEnabled()) continue;
        // Set before the call so that Start runs once even if it leads back here. A component
        // registered during this pass gets its Start in the next one, and RunUpdates skips it
        // until then.
        c->m_Started = true;
        c->Start();
    }
}

void Engine::RunUpdates(int which)
{
    size_t n = m_Components.size();
    for (size_t i = 0; i < n && i < m_Components.size(); ++i)
    {
        Component* c = m_Components[i].Get();
        if (!c || !c->m_Started || !c->IsActiveAndEnabled()) continue;
        switch (which)
        {
            case 0: c->Update(); break;
            case 1: c->FixedUpdate(); break;
            default: c->LateUpdate(); break;
        }
    }
}

// The order is part of the contract: input arrives before the clock moves, Start precedes the
// first update of any kind, LateUpdate sees what tasks, timers and PostUpdate hooks did, and
// queued objects are gone before drawing.
void Engine::RunFrame(double realDelta)
{
    RunHooks(FramePhase::PollInput);
    Clock& clock = Clock::Get();
    clock.BeginFrame(realDelta);
    RunHooks(FramePhase::EarlyUpdate);
    RunStarts();
    m_FixedAccumulator += clock.DeltaTime();
    int steps = 0;
    // With a fixed step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over to the next
    // frame.
    while (m_FixedAccumulator >= clock.FixedDeltaTime() && steps < 8)
    {
        m_FixedAccumulator -= clock.FixedDeltaTime();
        RunUpdates(1);
        ++steps;
    }
    // At the cap the backlog is dropped, so slow fixed updates cannot pile up ever more work. A
    // frame of 1/3 s holds 16 steps of 0.02, of which 8 run.
    if (steps == 8) m_FixedAccumulator = 0;
    RunUpdates(0);
    RunTasks();
    RunInvokes();
    RunHooks(FramePhase::PostUpdate);
    RunUpdates(2);
    FlushDestroyed();
    RunHooks(FramePhase::Draw);
    RunHooks(FramePhase::Present);
}

void Engine::RunFrames(int n, double dt)
{
    for (int i = 0; i < n && !m_QuitRequested; ++i)
    {
        // Without a positive `dt` the clock decides: stepped mode uses its own step, and real-time
        // mode gets a delta of 0.
        if (dt > 0) Clock::Get().SetNextStep(dt);
        RunFrame(dt > 0 ? dt : 0);
    }
}

// The predicate is tested before each frame and once after the last, so a condition that already
// holds runs no frame, and it wins over a pending quit.
bool Engine::RunUntil(const std::function<bool()>& predicate, int maxFrames, double dt)
{
    for (int i = 0; i < maxFrames; ++i)
    {
        if (predicate()) return true;
        if (m_QuitRequested) return false;
        RunFrames(1, dt);
    }
    return predicate();
}

void Engine::BroadcastApplication(int kind, bool value)
{
    // A copy, so callbacks may register or delete components; new ones miss this event. Disabled
    // components on active objects are included.
    std::vector<Handle<Component>> comps = m_Components;
    for (auto& h : comps)
    {
        Component* c = h.Get();
        if (!c || c->IsDestroying() || !c->GetGameObject()->IsActiveInHierarchy()) continue;
        if (kind == 0) c->OnApplicationFocus(value);
        if (kind == 1) c->OnApplicationPause(value);
        if (kind == 2) c->OnApplicationQuit();
    }
}

void Engine::SetFocus(bool focus)
{
    // Repeated events are dropped, so a second loss of focus does not restart the time away.
    if (m_Focus == focus) return;
    m_Focus = focus;
    double away = 0;
    double now = Clock::Get().RealtimeSinceStartup();
    if (!focus)
        m_FocusLostAt = now;
    else
        away = std::max(0.0, now - m_FocusLostAt);
    BroadcastApplication(0, focus);
    OnFocusChanged.Invoke(focus, away);
}

void Engine::SetPause(bool paused)
{
    if (m_Paused == paused) return;
    m_Paused = paused;
    double away = 0;
    double now = Clock::Get().RealtimeSinceStartup();
    if (paused)
        m_PausedAt = now;
    else
        away = std::max(0.0, now - m_PausedAt);
    BroadcastApplication(1, paused);
    OnPauseChanged.Invoke(paused, away);
}

void Engine::SendQuit()
{
    BroadcastApplication(2, true);
    OnQuit.Invoke();
    // RunFrames stops on this flag before its next frame; DestroyAll clears it.
    m_QuitRequested = true;
}

void Engine::SimulateAway(double seconds, const std::function<void()>& whileAway)
{
    SetFocus(false);
    SetPause(true);
    // Added between the loss and the return, so the pause and focus events both count `seconds` as
    // time away.
    Clock::Get().AddRealtime(seconds);
    if (whileAway) whileAway();
    SetPause(false);
    SetFocus(true);
}

void Engine::ResetScene()
{
    for (auto& r : m_Roots)
        if (!r->m_Persistent) GameObject::Destroy(r.get());
    FlushDestroyed();
}

// Persistent roots go too, unlike in ResetScene. The quit flag is cleared so that RunFrames works
// again, while frame hooks and the clock stay as they are.
void Engine::DestroyAll()
{
    for (auto& r : m_Roots) GameObject::Destroy(r.get());
    FlushDestroyed();
    std::erase_if(m_Tasks, [](const std::unique_ptr<TaskRecord>& r) { return r->dead || !r->owner; });
    std::erase_if(m_Invokes, [](const std::unique_ptr<InvokeRecord>& r) { return r->dead || !r->owner; });
    m_QuitRequested = false;
    m_FixedAccumulator = 0;
}
}  // namespace platform

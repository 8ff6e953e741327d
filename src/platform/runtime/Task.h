#pragma once
// Per-frame tasks as C++20 coroutines. A task is started by a component (Component::StartCoroutine),
// runs synchronously up to its first suspension and is then resumed by the engine once per frame
// when its wait is over. It ends without running its tail when its owner is deactivated or
// destroyed, or when it is stopped by handle.
//
//   platform::Task Fade(float seconds) {
//       for (double t = 0; t < seconds; t += Clock::Get().DeltaTime()) { ...; co_await NextFrame{}; }
//       co_await WaitSeconds{0.5};
//       co_await OtherTask();         // nested: waits until it ends
//   }
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace platform
{
struct NextFrame
{
};
struct WaitSeconds  // scaled game time
{
    double seconds = 0;
};
struct WaitRealtimeSeconds  // unaffected by the time scale
{
    double seconds = 0;
};
struct WaitUntil  // checked once per frame, from the next frame on
{
    std::function<bool()> predicate;
};
struct WaitWhile
{
    std::function<bool()> predicate;
};

enum class WaitKind
{
    None,
    NextFrame,
    GameTime,
    Realtime,
    Until,
};

// What a chain of nested tasks is waiting for; shared by every level of the chain.
struct TaskWait
{
    WaitKind kind = WaitKind::None;
    int64_t frame = 0;      // the frame the wait started in
    double until = 0;       // for GameTime / Realtime
    std::function<bool()> predicate;
    std::coroutine_handle<> leaf;  // innermost suspended coroutine, the one to resume
    bool done = false;
};

struct TaskAwaiter;

class Task
{
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type
    {
        TaskWait* wait = nullptr;
        std::coroutine_handle<> continuation;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter
        {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept
            {
                auto& p = h.promise();
                if (p.continuation) return p.continuation;
                if (p.wait) p.wait->done = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct WaitAwaiter
        {
            promise_type* self;
            WaitKind kind;
            double seconds;
            std::function<bool()> predicate;
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle h);
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(NextFrame) { return {this, WaitKind::NextFrame, 0, {}}; }
        WaitAwaiter await_transform(WaitSeconds w) { return {this, WaitKind::GameTime, w.seconds, {}}; }
        WaitAwaiter await_transform(WaitRealtimeSeconds w)
        {
            return {this, WaitKind::Realtime, w.seconds, {}};
        }
        WaitAwaiter await_transform(WaitUntil w) { return {this, WaitKind::Until, 0, std::move(w.predicate)}; }
        WaitAwaiter await_transform(WaitWhile w)
        {
            auto p = std::move(w.predicate);
            return {this, WaitKind::Until, 0, [p] { return !p(); }};
        }

        TaskAwaiter await_transform(Task&& t);
    };

    Task() = default;
    Task(Task&& o) noexcept : m_Handle(std::exchange(o.m_Handle, {})) {}
    Task& operator=(Task&& o) noexcept
    {
        if (this != &o)
        {
            if (m_Handle) m_Handle.destroy();
            m_Handle = std::exchange(o.m_Handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task()
    {
        if (m_Handle) m_Handle.destroy();
    }

    bool Valid() const { return static_cast<bool>(m_Handle); }
    Handle Raw() const { return m_Handle; }

private:
    friend struct TaskAwaiter;
    explicit Task(Handle h) : m_Handle(h) {}
    Handle m_Handle;
};

// co_await of a nested task: the child shares the parent's wait and resumes the parent when done.
struct TaskAwaiter
{
    Task task;
    bool await_ready() const noexcept { return !task.m_Handle || task.m_Handle.done(); }
    std::coroutine_handle<> await_suspend(Task::Handle parent)
    {
        auto& child = task.m_Handle.promise();
        child.wait = parent.promise().wait;
        child.continuation = parent;
        return task.m_Handle;
    }
    void await_resume() const noexcept {}
};

inline TaskAwaiter Task::promise_type::await_transform(Task&& t) { return TaskAwaiter{std::move(t)}; }

// Identifies a started task; 0 is "none".
struct TaskId
{
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const TaskId&) const = default;
};
}  // namespace platform

/*
 * Handles a task's escaped exceptions and records what a suspended task waits for.
 */
#include "platform/runtime/Task.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/Log.h"

namespace platform
{
// The coroutine then reaches its final suspend, so a parent awaiting it carries on as after a
// normal end.
void Task::promise_type::unhandled_exception()
{
    // A task that throws ends; the exception never crosses into the frame loop.
    try
    {
        throw;
    }
    catch (const std::exception& e)
    {
        Log::Error(std::string("task ended by an exception: ") + e.what());
    }
    catch (...)
    {
        Log::Error("task ended by an unknown exception");
    }
}

void Task::promise_type::WaitAwaiter::await_suspend(Handle h)
{
    // Nested tasks share one TaskWait, so the innermost suspension fills it in and becomes the
    // leaf to resume.
    TaskWait* w = self->wait;
    if (!w) return;
    Clock& clock = Clock::Get();
    w->kind = kind;
    w->frame = clock.FrameCount();
    w->leaf = h;
    w->predicate = std::move(predicate);
    if (kind == WaitKind::GameTime) w->until = clock.Time() + seconds;
    if (kind == WaitKind::Realtime) w->until = clock.RealtimeSinceStartup() + seconds;
}
}  // namespace platform

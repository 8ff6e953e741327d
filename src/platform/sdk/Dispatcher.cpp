/*
 * Collects callbacks and runs them from one engine hook per frame. Post fills the main-thread list
 * directly; PostFromAnyThread fills a second list under a mutex, and Pump merges that into the
 * first. Pump then pulls out what is due, sorts it by time and sequence, and runs it.
 */
#include "platform/sdk/Dispatcher.h"

#include <algorithm>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Log.h"

namespace platform::sdk
{
namespace
{
// Tells a weak pointer that never had an owner from one whose owner has died: both report expired,
// but only the latter differs from an empty one in ownership order.
bool IsBound(const std::weak_ptr<void>& w)
{
    std::weak_ptr<void> empty;
    return w.owner_before(empty) || empty.owner_before(w);
}
}  // namespace

Dispatcher& Dispatcher::Get()
{
    // Never destroyed, so late callers still find it. The first call must come from the main
    // thread, whose id the constructor records.
    static Dispatcher* d = new Dispatcher();
    return *d;
}

Dispatcher::Dispatcher() : m_MainThread(std::this_thread::get_id())
{
    m_Hook = Engine::Get().AddFrameHook(FramePhase::PostUpdate, [this] { Pump(); });
}

void Dispatcher::Post(std::weak_ptr<void> owner, double delaySeconds, std::function<void()> fn)
{
    if (!IsMainThread())
    {
        PostFromAnyThread(std::move(owner), std::move(fn));
        return;
    }
    Item item;
    item.bound = IsBound(owner);
    item.owner = std::move(owner);
    item.due = Clock::Get().UnscaledTime() + std::max(0.0, delaySeconds);
    item.postedFrame = Clock::Get().FrameCount();
    item.seq = ++m_Seq;
    item.fn = std::move(fn);
    m_Items.push_back(std::move(item));
}

void Dispatcher::PostFromAnyThread(std::weak_ptr<void> owner, std::function<void()> fn)
{
    std::lock_guard lock(m_ForeignMutex);
    Item item;
    item.bound = IsBound(owner);
    item.owner = std::move(owner);
    item.fn = std::move(fn);
    m_Foreign.push_back(std::move(item));
}

void Dispatcher::Pump()
{
    const double now = Clock::Get().UnscaledTime();
    const int64_t frame = Clock::Get().FrameCount();
    {
        std::lock_guard lock(m_ForeignMutex);
        for (auto& item : m_Foreign)
        {
            item.due = now;
            item.postedFrame = frame - 1;  // it arrived before this frame's pump: due now
            item.seq = ++m_Seq;
            m_Items.push_back(std::move(item));
        }
        m_Foreign.clear();
    }
    // Due items leave the queue, and the lock is released, before any runs, so a callback may post
    // again without disturbing this loop or deadlocking.
    std::vector<Item> ready;
    for (auto it = m_Items.begin(); it != m_Items.end();)
    {
        if (it->due <= now && it->postedFrame < frame)
        {
            ready.push_back(std::move(*it));
            it = m_Items.erase(it);
        }
        else
            ++it;
    }
    std::stable_sort(ready.begin(), ready.end(), [](const Item& a, const Item& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (auto& item : ready)
    {
        // Checked just before the call, since an earlier callback in this batch may have ended the
        // owner.
        if (item.bound && item.owner.expired()) continue;
        item.fn();
    }
}

size_t Dispatcher::Pending() const
{
    std::lock_guard lock(m_ForeignMutex);
    return m_Items.size() + m_Foreign.size();
}

void Dispatcher::Clear()
{
    std::lock_guard lock(m_ForeignMutex);
    m_Items.clear();
    m_Foreign.clear();
}
}  // namespace platform::sdk

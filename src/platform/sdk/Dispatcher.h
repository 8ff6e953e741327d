#pragma once
// The queue through which every SDK answers. Answers run on the main thread, once per frame
// (PostUpdate), never inside the call that asked: an answer posted during frame N runs in frame
// N + 1 at the earliest, and in posting order among answers that are due together. A completion
// on another thread only stores its answer here; the next frame delivers it.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/runtime/Engine.h"

namespace platform::sdk
{
class Dispatcher
{
public:
    static Dispatcher& Get();

    // `owner` expires with the object that posted: its answers are then dropped.
    // Main thread; `delaySeconds` of unscaled clock time.
    void Post(std::weak_ptr<void> owner, double delaySeconds, std::function<void()> fn);
    // Any thread.
    void PostFromAnyThread(std::weak_ptr<void> owner, std::function<void()> fn);

    // Runs what is due; the frame hook calls it, so callers rarely need to.
    void Pump();
    size_t Pending() const;
    void Clear();
    bool IsMainThread() const { return std::this_thread::get_id() == m_MainThread; }

private:
    Dispatcher();
    struct Item
    {
        std::weak_ptr<void> owner;
        bool bound = false;  // has an owner whose end drops it
        double due = 0;
        int64_t postedFrame = 0;
        uint64_t seq = 0;
        std::function<void()> fn;
    };
    std::vector<Item> m_Items;
    mutable std::mutex m_ForeignMutex;
    std::vector<Item> m_Foreign;
    uint64_t m_Seq = 0;
    Engine::HookId m_Hook = 0;
    std::thread::id m_MainThread;
};
}  // namespace platform::sdk

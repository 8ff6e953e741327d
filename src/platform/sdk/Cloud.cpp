/*
 * Simulates a cloud back end in memory: requests are noted at once, while answers arrive later.
 * Answers go through Deliver, except for function calls scripted for a worker thread, which sleep
 * on that thread and then post to the Dispatcher. ScriptFunction queues answers per function name
 * and CallFunction takes them, so an answer must be scripted before the call it is meant for.
 */
#include "platform/sdk/Cloud.h"

#include <chrono>

#include "platform/device/Device.h"
#include "platform/runtime/Log.h"

namespace platform::sdk
{
LocalCloud::~LocalCloud()
{
    // A joinable std::thread terminates the program when destroyed, so the workers are joined
    // first; a sleeping one holds this up for about five seconds at most.
    for (auto& t : m_Workers)
        if (t.joinable()) t.join();
}

void LocalCloud::CheckAndFixDependencies(std::function<void(DependencyStatus)> done)
{
    Record("check dependencies");
    DependencyStatus status = m_Dependencies;
    Deliver(DelayOr(kDefaultDelay), [status, done] {
        if (done) done(status);
    });
}

void LocalCloud::LogEvent(const std::string& name, const std::vector<EventParameter>& parameters)
{
    Record("event " + name);
    m_Events.push_back({name, parameters});
}

void LocalCloud::SubscribeTopic(const std::string& topic)
{
    Record("subscribe " + topic);
    m_Topics.insert(topic);
}

void LocalCloud::UnsubscribeTopic(const std::string& topic)
{
    Record("unsubscribe " + topic);
    m_Topics.erase(topic);
}

void LocalCloud::CallFunction(const std::string& name, const std::string& argument,
                              std::function<void(const FunctionResult&)> done)
{
    Record("call " + name);
    m_FunctionCalls.push_back({name, argument});
    // An unscripted name gets an empty script here, and the default result then stands in with its
    // worker flag false.
    auto [scripted, delay] = m_Functions[name].Next(Scripted{m_DefaultResult, false});
    double wait = DelayOr(delay);
    if (!scripted.worker)
    {
        Deliver(wait, [result = scripted.result, done] {
            if (done) done(result);
        });
        return;
    }
    // The completion runs elsewhere and only stores its result for the main thread.
    std::weak_ptr<void> life = Life();
    // The thread captures copies and a weak reference, not this, so it touches no member of the
    // object.
    m_Workers.emplace_back([life, wait, result = scripted.result, done] {
        std::this_thread::sleep_for(std::chrono::duration<double>(std::min(wait, 5.0)));
        Dispatcher::Get().PostFromAnyThread(life, [result, done] {
            if (done) done(result);
        });
    });
}

void LocalCloud::SignInAnonymously(std::function<void(bool ok, const std::string& message)> done)
{
    Record("sign in anonymously");
    Deliver(DelayOr(kDefaultDelay), [this, done] {
        // Repeated sign-ins keep the id; after SignOut clears it, the next sign-in makes a new
        // one.
        if (m_UserId.empty()) m_UserId = "local-" + device::NewUuid();
        if (done) done(true, "");
    });
}

void LocalCloud::SignOut()
{
    Record("sign out");
    m_UserId.clear();
}

void LocalCloud::ScriptFunction(const std::string& name, FunctionResult result, double delay, bool fromWorkerThread)
{
    m_Functions[name].Push(Scripted{std::move(result), fromWorkerThread}, delay);
}

void LocalCloud::SimulateMessage(const std::string& message)
{
    Deliver(0, [this, message] { OnMessageReceived.Invoke(message); });
}
}  // namespace platform::sdk

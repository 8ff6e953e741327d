#pragma once
// The cloud back end: a dependency check, analytics events, remote-message topics, callable
// functions by name with one argument, and the signed-in user's id.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/runtime/Event.h"
#include "platform/sdk/StandIn.h"

namespace platform::sdk
{
enum class DependencyStatus
{
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

struct EventParameter
{
    std::string name;
    std::variant<int64_t, double, std::string> value;
};

struct AnalyticsEvent
{
    std::string name;
    std::vector<EventParameter> parameters;
};

struct FunctionResult
{
    bool error = false;      // failed or cancelled
    bool cancelled = false;
    std::string data;        // what the function returned, as text
    std::string message;
};

class ICloud
{
public:
    virtual ~ICloud() = default;
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) = 0;
    virtual void SubscribeTopic(const std::string& topic) = 0;
    virtual void UnsubscribeTopic(const std::string& topic) = 0;
    Event<const std::string&> OnTokenReceived;
    Event<const std::string&> OnMessageReceived;
    // `done` runs on the main thread with the complete result.
    virtual void CallFunction(const std::string& name, const std::string& argument,
                              std::function<void(const FunctionResult&)> done) = 0;
    // Empty when no user is signed in.
    virtual std::string CurrentUserId() const = 0;
    virtual void SignInAnonymously(std::function<void(bool ok, const std::string& message)> done) = 0;
    virtual void SignOut() = 0;
};

class LocalCloud : public ICloud, public StandIn
{
public:
    ~LocalCloud() override;
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) override;
    void SubscribeTopic(const std::string& topic) override;
    void UnsubscribeTopic(const std::string& topic) override;
    void CallFunction(const std::string& name, const std::string& argument,
                      std::function<void(const FunctionResult&)> done) override;
    std::string CurrentUserId() const override { return m_UserId; }
    void SignInAnonymously(std::function<void(bool ok, const std::string& message)> done) override;
    void SignOut() override;

    // Scripting.
    void SetDependencyStatus(DependencyStatus status) { m_Dependencies = status; }
    // The next call of `name` answers `result`; `fromWorkerThread` completes it on a thread of its
    // own, as the real client may.
    void ScriptFunction(const std::string& name, FunctionResult result, double delay = kDefaultDelay,
                        bool fromWorkerThread = false);
    // The answer of a function without a script (default: success with "{}").
    void SetDefaultFunctionResult(FunctionResult result) { m_DefaultResult = std::move(result); }
    void SimulateMessage(const std::string& message);

    // What was asked.
    const std::vector<AnalyticsEvent>& Events() const { return m_Events; }
    const std::set<std::string>& Topics() const { return m_Topics; }
    struct FunctionCall
    {
        std::string name, argument;
    };
    const std::vector<FunctionCall>& FunctionCalls() const { return m_FunctionCalls; }

private:
    struct Scripted
    {
        FunctionResult result;
        bool worker = false;
    };
    DependencyStatus m_Dependencies = DependencyStatus::Available;
    std::map<std::string, Script<Scripted>> m_Functions;
    FunctionResult m_DefaultResult{false, false, "{}", ""};
    std::vector<AnalyticsEvent> m_Events;
    std::set<std::string> m_Topics;
    std::vector<FunctionCall> m_FunctionCalls;
    std::string m_UserId;
    std::vector<std::thread> m_Workers;
};
}  // namespace platform::sdk

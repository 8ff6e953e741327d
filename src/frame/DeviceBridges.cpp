/*
 * Passes requests to the host and routes its answers back through stored callbacks. On Android a
 * request stores its callback, then tries the host; without one it takes the callback back and
 * answers before returning. Otherwise the callback stays until the matching Receive method
 * delivers the answer. Boolean and string answers have separate slots, so one of each can be
 * pending. The iOS half stores and delivers in the same way.
 */
#include "frame/DeviceBridges.h"

#include "platform/runtime/Log.h"

void AndroidManager::Initialization()
{
    // No Android player hosts this build, so there is no activity to take; that is not an error.
    m_JavaObject.reset();
}

// Tells only whether an activity is set; name and arguments are not used here.
bool AndroidManager::Invoke(const std::string& /*methodName*/, const std::vector<Arg>& /*args*/)
{
    return m_JavaObject != nullptr;
}

void AndroidManager::CallMethod(const std::string& methodName) { Invoke(methodName, {}); }

void AndroidManager::CallMethod(const std::string& methodName, const std::vector<Arg>& args) { Invoke(methodName, args); }

void AndroidManager::CallMethod(const std::string& methodName, std::function<void(bool)> callback)
{
    // Stored before the call, so that an answer arriving during it finds its receiver. An older
    // unanswered callback is overwritten and does not run.
    m_ResultBoolean = std::move(callback);
    if (!Invoke(methodName, {}))
    {
        auto cb = std::move(m_ResultBoolean);
        // Emptied explicitly because a moved-from std::function has an unspecified state, and
        // before the call so that the callback can start a new request without having it wiped.
        m_ResultBoolean = nullptr;
        if (cb) cb(false);
    }
}

void AndroidManager::CallMethod(const std::string& methodName, const Arg& arg, std::function<void(bool)> callback)
{
    m_ResultBoolean = std::move(callback);
    if (!Invoke(methodName, {arg}))
    {
        auto cb = std::move(m_ResultBoolean);
        m_ResultBoolean = nullptr;
        if (cb) cb(false);
    }
}

void AndroidManager::CallMethod(const std::string& methodName, std::function<void(const std::string&)> callback)
{
    m_ResultString = std::move(callback);
    if (!Invoke(methodName, {}))
    {
        auto cb = std::move(m_ResultString);
        m_ResultString = nullptr;
        // An empty string can therefore mean either no host or an empty answer.
        if (cb) cb("");
    }
}

void AndroidManager::CallMethod(const std::string& methodName, const Arg& arg,
                                std::function<void(const std::string&)> callback)
{
    m_ResultString = std::move(callback);
    if (!Invoke(methodName, {arg}))
    {
        auto cb = std::move(m_ResultString);
        m_ResultString = nullptr;
        if (cb) cb("");
    }
}

void AndroidManager::RegistLocalPush(int uid, const std::string& title, const std::string& content, int64_t addSec)
{
    if (!Invoke("RegistLocalPush", {uid, title, content, addSec}))
        platform::Log::Error("AndroidManager: no Android activity for RegistLocalPush");
}

void AndroidManager::UnregistLocalPush(int uid)
{
    if (!Invoke("UnregistLocalPush", {uid})) platform::Log::Error("AndroidManager: no Android activity for UnregistLocalPush");
}

void AndroidManager::ReceiveBooleanCallback(const std::string& result)
{
    // A repeated or unrequested answer finds the slot empty and is ignored.
    if (!m_ResultBoolean) return;
    auto cb = std::move(m_ResultBoolean);
    m_ResultBoolean = nullptr;
    // Only the exact text counts: "true" gives true, while "True" or "1" gives false.
    cb(result == "true");
}

void AndroidManager::ReceiveStringCallback(const std::string& result)
{
    if (!m_ResultString) return;
    auto cb = std::move(m_ResultString);
    m_ResultString = nullptr;
    cb(result);
}

bool AndroidManager::IsInstalled(const std::string& /*bundleID*/)
{
    // Without the package manager no app can be found.
    return false;
}

// Pending callbacks are dropped without an answer.
void AndroidManager::DisposeObject()
{
    m_JavaObject.reset();
    m_ResultBoolean = nullptr;
    m_ResultString = nullptr;
    SingletonGameObject<AndroidManager>::DisposeObject();
}

void IOSManager::ResGameCenter(const std::string& uuid)
{
    // The slot is cleared before the call below, so the handler may sign in again from within.
    if (!m_SignInCallback) return;
    auto cb = std::move(m_SignInCallback);
    m_SignInCallback = nullptr;
    cb(uuid);
}

void IOSManager::ReqShareWithFacebook(std::function<void(bool)> resultCallback, const std::string& /*message*/,
                                      const std::string& /*hashTag*/, const void* /*texture*/)
{
    m_ResultCallback = std::move(resultCallback);
}

void IOSManager::ReceiveResult(const std::string& error)
{
    if (!m_ResultCallback) return;
    auto cb = std::move(m_ResultCallback);
    m_ResultCallback = nullptr;
    // An empty error text means success: "" gives true, "cancelled" gives false.
    cb(error.empty());
}

void IOSManager::DisposeObject()
{
    m_SignInCallback = nullptr;
    m_ResultCallback = nullptr;
    SingletonGameObject<IOSManager>::DisposeObject();
}

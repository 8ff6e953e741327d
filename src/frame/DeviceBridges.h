#pragma once
// Bridges to code of the host platform that is not part of the game: the Android activity's
// methods by name, and the iOS counterpart. This build runs on a desktop, where neither host
// exists: every call fails the way a missing host fails (results false / ""), and the iOS side
// is stubs. Each result callback waits for at most one answer; a new request replaces it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "frame/Singleton.h"

class AndroidManager : public SingletonGameObject<AndroidManager>
{
public:
    using Arg = std::variant<int, int64_t, bool, std::string>;

    // The host's activity object; stays empty where there is no Android host.
    std::shared_ptr<void> m_JavaObject;
    std::function<void(bool)> m_ResultBoolean;
    std::function<void(const std::string&)> m_ResultString;

    void Initialization();
    void CallMethod(const std::string& methodName);
    void CallMethod(const std::string& methodName, const std::vector<Arg>& args);
    void CallMethod(const std::string& methodName, std::function<void(bool)> callback);
    void CallMethod(const std::string& methodName, const Arg& arg, std::function<void(bool)> callback);
    void CallMethod(const std::string& methodName, std::function<void(const std::string&)> callback);
    void CallMethod(const std::string& methodName, const Arg& arg, std::function<void(const std::string&)> callback);
    void RegistLocalPush(int uid, const std::string& title, const std::string& content, int64_t addSec);
    void UnregistLocalPush(int uid);
    // Answers of the host, delivered on the main thread.
    void ReceiveBooleanCallback(const std::string& result);
    void ReceiveStringCallback(const std::string& result);
    bool IsInstalled(const std::string& bundleID);
    void DisposeObject() override;

private:
    // Calls an activity method; false when there is no activity to call.
    bool Invoke(const std::string& methodName, const std::vector<Arg>& args);
};

class IOSManager : public SingletonGameObject<IOSManager>
{
public:
    std::function<void(const std::string&)> m_SignInCallback;
    std::function<void(bool)> m_ResultCallback;

    void Initialization() {}
    void ReqSignOutWithGameCenter() {}
    void RegistLocalPush(int, const std::string&, const std::string&, int64_t) {}
    void UnregistLocalPush(int) {}
    void AppTrackingSetting() {}
    void ReqSignInWithGameCenter(std::function<void(const std::string&)> callback) { m_SignInCallback = std::move(callback); }
    void ResGameCenter(const std::string& uuid);
    // The picture is not used on this platform.
    void ReqShareWithFacebook(std::function<void(bool)> resultCallback, const std::string& message,
                              const std::string& hashTag, const void* texture);
    void ReceiveResult(const std::string& error);
    std::string GetNonce() const { return {}; }
    std::string GetIOSVersion() const { return {}; }
    void DisposeObject() override;
};

#pragma once
// The start-up version check.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Enum.h"
#include "frame/Singleton.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Task.h"

// Fetches the version file from its host and compares it with the app's own version; an app
// that is behind can only go to the store page or quit. Implemented in VersionCheckManager.cpp.
class VersionCheckManager : public SingletonObject<VersionCheckManager>
{
public:
    struct AppInfo
    {
        std::string version;
        bool review = false;
        std::string url;
    };

    // Calls `callback` only when the app is current. A failed fetch or an unreadable file offers
    // a retry through the offline popup.
    void CheckVersion(std::function<void()> callback);

    // The version file's address: the host setting + "APP_VERSION/app_version.json".
    static std::string REALjsonUrl();
    // Dot-separated whole numbers, compared part by part ("1.10" is newer than "1.9"); a text
    // that is not such a list reads as nothing.
    static std::optional<std::vector<long long>> ParseVersion(std::string_view text);
    // Whether `server` names a newer version than `app`; an unreadable server version never does.
    static bool IsNewer(std::string_view app, std::string_view server);
    static std::optional<AppInfo> ParseAppInfo(std::string_view text);

    std::function<void()> m_AfterCallback;

private:
    void OnAnswer(long status, const std::string& error, const std::string& body);
    void NewVersionMessageBox(const std::string& url);
    void OfferRetry();
};

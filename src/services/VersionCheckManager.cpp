/*
 * Decides at start-up whether the game may go on, by downloading a JSON file and comparing its
 * version with the app's. CheckVersion keeps the continuation in m_AfterCallback, shows the
 * loading layer and sends the request. OnAnswer hides that layer, then runs the continuation,
 * offers a retry or shows the update box. A retry goes through CheckVersion again with the stored
 * continuation. The parsing and comparing helpers are static and keep no state.
 */
#include <charconv>

#include "data/Constants.h"
#include "frame/GameManager.h"
#include "frame/TextManager.h"
#include "frame/UINetworkLoading.h"
#include "frame/UtilManager.h"
#include "platform/device/Launcher.h"
#include "platform/http/HttpClient.h"
#include "platform/json/Json.h"
#include "platform/resources/Settings.h"
#include "platform/runtime/Log.h"
#include "services/ServiceManagers.h"
#include "shell/PopupManager.h"

std::string VersionCheckManager::REALjsonUrl()
{
    std::string host = platform::Settings::Get().String("VERSION_CHECK_HOST");
    // back() needs a non-empty string, so this return must stay ahead of it.
    if (host.empty()) return {};
    if (host.back() != '/') host += '/';
    return host + "APP_VERSION/app_version.json";
}

std::optional<std::vector<long long>> VersionCheckManager::ParseVersion(std::string_view text)
{
    std::vector<long long> parts;
    size_t at = 0;
    while (true)
    {
        size_t dot = text.find('.', at);
        std::string_view part = text.substr(at, dot == std::string_view::npos ? std::string_view::npos : dot - at);
        // Catches an empty text, a leading or trailing dot and a doubled dot: "1." reads 1, then
        // finds an empty second part and gives nothing.
        if (part.empty()) return std::nullopt;
        long long value = 0;
        // from_chars ignores the locale; every character must be a digit.
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The end test refuses leftovers such as the b in "2b", ec reports a number too large for
        // long long, and the sign test is needed because from_chars accepts a minus.
        if (ec != std::errc() || end != part.data() + part.size() || part.front() == '-' || part.front() == '+')
            return std::nullopt;
        parts.push_back(value);
        if (dot == std::string_view::npos) break;
        at = dot + 1;
    }
    return parts;
}

bool VersionCheckManager::IsNewer(std::string_view app, std::string_view server)
{
    auto s = ParseVersion(server);
    if (!s) return false;
    // An unreadable app version counts as 0, so a server version above zero is then newer.
    auto a = ParseVersion(app).value_or(std::vector<long long>{0});
    size_t n = std::max(a.size(), s->size());
    for (size_t i = 0; i < n; ++i)
    {
        // The shorter list is padded with zeros: 1.2 equals 1.2.0 but is behind 1.2.1.
        long long av = i < a.size() ? a[i] : 0;
        long long sv = i < s->size() ? (*s)[i] : 0;
        // The first differing part decides. For app 1.9 and server 1.10 the first parts match,
        // then 10 > 9 gives true.
        if (sv != av) return sv > av;
    }
    return false;
}

std::optional<VersionCheckManager::AppInfo> VersionCheckManager::ParseAppInfo(std::string_view text)
{
    platform::json::Json node;
    // Only text that is no JSON object fails. A missing or wrongly typed field keeps its default,
    // and an empty version later makes IsNewer false.
    if (!platform::json::Parse(text, node) || !node.is_object()) return std::nullopt;
    AppInfo info;
    if (auto v = node.find("version"); v != node.end())
    {
        if (v->is_string())
            info.version = v->get<std::string>();
        else if (v->is_number())
            info.version = v->dump();
    }
    if (auto r = node.find("review"); r != node.end() && r->is_boolean()) info.review = r->get<bool>();
    if (auto u = node.find("url"); u != node.end() && u->is_string()) info.url = u->get<std::string>();
    return info;
}

void VersionCheckManager::CheckVersion(std::function<void()> callback)
{
    // Stored before the request, since both OnAnswer and the retry take it from the member.
    m_AfterCallback = std::move(callback);
    auto* gm = GameManager::Instance();
    if (!gm->HasKey<UINetworkLoading>()) gm->Push<UINetworkLoading>(Constants::kPREFAB_UI_COMMON_NETWORK_LOADING);
    gm->Show<UINetworkLoading>();
    std::string url = REALjsonUrl();
    if (url.empty())
    {
        // No version host configured (a local build): nothing to compare against.
        platform::Log::Notice("No version file configured");
        // OnAnswer does not run on this path, so the layer is hidden here.
        gm->Hide<UINetworkLoading>();
        if (m_AfterCallback) m_AfterCallback();
        return;
    }
    // The handler captures a bare this, so the manager must live until the answer arrives.
    platform::http::HttpClient::Get().Send({.url = url}, [this](const platform::http::Response& r) {
        OnAnswer(r.status, r.error, r.body);
    });
    platform::Log::Info("Download Started");
}

void VersionCheckManager::OnAnswer(long status, const std::string& error, const std::string& body)
{
    GameManager::Instance()->Hide<UINetworkLoading>();
    // The error text alone marks a failure; the status just picks the log line.
    if (!error.empty())
    {
        if (status >= 400)
            platform::Log::Error("Server error(" + std::to_string(status) + " - " + error + ")!");
        else
            platform::Log::Error("Version check failed: " + error);
        OfferRetry();
        return;
    }
    auto info = ParseAppInfo(body);
    if (!info)
    {
        platform::Log::Error("AppInfo is null");
        OfferRetry();
        return;
    }
    std::string appVersion = platform::Settings::Get().String("APP_VERSION");
    platform::Log::Info("appVer: " + appVersion + ", serverVer: " + info->version);
    if (IsNewer(appVersion, info->version))
    {
        NewVersionMessageBox(info->url);
        return;
    }
    if (m_AfterCallback) m_AfterCallback();
}

void VersionCheckManager::OfferRetry()
{
    // The true blocks the back key, leaving the button as the way on. Passing the member works
    // because the by-value parameter copies it before CheckVersion assigns it.
    PopupManager::Instance()->OneBtnLocalPopup(0, 8019, 0, true, [this] { CheckVersion(m_AfterCallback); });
}

void VersionCheckManager::NewVersionMessageBox(const std::string& url)
{
    auto* text = TextManager::Instance();
    // Labels go left then right, but callbacks go right then left: the first lambda belongs to the
    // button with text 1000, the second to the one with 999.
    PopupManager::Instance()->TwoBtnStringPopup(
        "", text->GetLocalText(10002), text->GetLocalText(8019), text->GetLocalText(999), text->GetLocalText(1000),
        true,
        [url] {
            // The store page comes from a downloaded file: only an https address leaves the game.
            if (url.rfind("https://", 0) == 0)
                platform::device::OpenURL(url);
            else
                platform::Log::Error("Update link refused: not an https address");
            // Runs whether or not a page was opened, so an outdated app does not go on.
            UtilManager::Instance()->KillApp();
        },
        [] { UtilManager::Instance()->KillApp(); });
}

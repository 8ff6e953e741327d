#include "services/ServiceManagers.h"


#include "data/Constants.h"
#include "frame/GameManager.h"
#include "frame/UINetworkLoading.h"
#include "platform/device/Device.h"
#include "platform/resources/Settings.h"
#include "platform/runtime/Log.h"
#include "platform/sdk/Services.h"
#include "shell/UITitle.h"

// ---------------------------------------------------------------- AirBridgeManager

void AirBridgeManager::Initialization()
{
    auto& sdk = platform::sdk::Attribution();
    sdk.SetDeeplinkHandler([](const std::string& url) { platform::Log::Info("Attribution deep link: " + url); });
    sdk.SetAttributionHandler([](const std::map<std::string, std::string>& data) {
        platform::Log::Info("Attribution data: " + std::to_string(data.size()) + " entries");
    });
    SyncUserID();
}

void AirBridgeManager::SyncUserID()
{
    std::string id = platform::sdk::GamesService().UserId();
    if (id.empty()) id = platform::device::DeviceUniqueIdentifier();
    if (id.empty() || id == m_LastUserID) return;
    m_LastUserID = id;
    platform::sdk::Attribution().SetUserId(id);
}

void AirBridgeManager::EventLog(EventTrackingType type)
{
    static const char* kNames[] = {"daily_first_app_open", "retention_d2", "retention_d3",
                                   "retention_d7",         "ad_reward",    "ad_interstitial"};
    const int i = static_cast<int>(type);
    if (i < 0 || i > 5) return;
    platform::sdk::Attribution().TrackEvent(kNames[i], nlohmann::ordered_json::object());
}

void AirBridgeManager::AdEvent(int64_t valueMicros, const std::string& currencyCode, int precision)
{
    nlohmann::ordered_json partner = {
        {"value_micros", valueMicros}, {"currency_code", currencyCode}, {"precision", precision}};
    platform::sdk::Attribution().TrackEvent(
        platform::sdk::kAttributionAdImpression,
        {{"value", static_cast<double>(valueMicros) / 1000000.0}, {"currency", currencyCode}, {"adPartners", {{"admob", partner}}}});
}

void AirBridgeManager::StoryEvent(const std::string& directionfileName)
{
    if (directionfileName.empty()) return;
    std::string type = directionfileName;
    if (auto cut = type.find('_'); cut != std::string::npos) type = type.substr(0, cut);
    platform::sdk::Attribution().TrackEvent("story_progress",
                                            {{"episode", directionfileName}, {"story_type", type}});
}

// ---------------------------------------------------------------- FirebaseManager

void FirebaseManager::Event(const std::string& eventName,
                            const std::vector<std::pair<std::string, std::string>>& parameters)
{
    std::vector<platform::sdk::EventParameter> out;
    for (const auto& [name, text] : parameters)
    {
        platform::sdk::EventParameter p{name, text};
        try
        {
            size_t used = 0;
            long long v = std::stoll(text, &used);
            if (used == text.size()) p.value = static_cast<int64_t>(v);
            else
            {
                double d = std::stod(text, &used);
                if (used == text.size()) p.value = d;
            }
        }
        catch (...)
        {
        }
        out.push_back(std::move(p));
    }
    platform::sdk::Cloud().LogEvent(eventName, out);
}

void FirebaseManager::CheckDependencies(std::function<void(bool)> done)
{
    platform::sdk::Cloud().CheckAndFixDependencies([done = std::move(done)](platform::sdk::DependencyStatus s) {
        if (done) done(s == platform::sdk::DependencyStatus::Available);
    });
}

// ---------------------------------------------------------------- GPGSManager

// ---------------------------------------------------------------- PushManager

void PushManager::Initialization() { platform::Log::Info("Notifications initialized"); }

void PushManager::RequestNotificationPermission() { platform::Log::Info("Notification permission requested"); }


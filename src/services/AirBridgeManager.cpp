/*
 * Turns game events into calls on the attribution service: plain names for opens, retention and
 * ads, and attribute sets for ad revenue, purchases and story progress. Initialization installs
 * the handlers and sends the player's id, and SyncUserID repeats that last step when the id may
 * have changed. The id sent last is the only state kept.
 */
#include "services/AirBridgeManager.h"

#include "platform/device/Device.h"
#include "platform/runtime/Log.h"
#include "platform/sdk/Services.h"
#include "services/FirebaseManager.h"

namespace
{
// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

void AirBridgeManager::Initialization()
{
    auto& sdk = platform::sdk::Attribution();
    sdk.SetDeeplinkHandler([](const std::string& url) { platform::Log::Info("[AirBridgeManager] Deeplink received: " + url); });
    sdk.SetAttributionHandler(
        [](const std::map<std::string, std::string>&) { platform::Log::Info("[AirBridgeManager] Attribution received."); });
    SetUserID();
}

void AirBridgeManager::SyncUserID() { SetUserID(); }

std::string AirBridgeManager::ResolveUserId()
{
    std::optional<std::string> cloud = FirebaseManager::Instance()->GetUUID();
    // A missing cloud id and an empty one are treated alike: the device id stands in for both.
    if (cloud && !cloud->empty()) return *cloud;
    return platform::device::DeviceUniqueIdentifier();
}

void AirBridgeManager::SetUserID()
{
    const std::string id = ResolveUserId();
    // If the device id went out first and a cloud id is there at the next call, the two differ and
    // the new one is sent.
    if (id.empty() || id == m_CurrentUserID) return;
    m_CurrentUserID = id;
    platform::sdk::Attribution().SetUserId(id);
    // The id itself stays out of the log.
    platform::Log::Info("[AirBridgeManager] SetUserID: (set)");
}

void AirBridgeManager::EventLog(EventTrackingType type)
{
    // The order must follow EventTrackingType: ad_reward is 4 and picks the fifth name. A new
    // value needs a name here and a higher bound in the check below.
    static const char* kNames[] = {CategoryDailyFirstAppOpen, CategoryRetentionD2, CategoryRetentionD3,
                                   CategoryRetentionD7,       CategoryAdReward,    CategoryAdInterstitial};
    const int i = static_cast<int>(type);
    if (i < 0 || i > 5) return;
    TrackEvent(kNames[i], nlohmann::ordered_json::object());
}

void AirBridgeManager::AdEvent(int64_t valueMicros, const std::string& currencyCode, int precision)
{
    nlohmann::ordered_json partner = {
        {"value_micros", valueMicros}, {"currency_code", currencyCode}, {"precision", precision}};
    // The value is sent in whole currency units, so 2500000 micros go out as 2.5, while the
    // partner entry keeps the raw micros.
    platform::sdk::Attribution().TrackEvent(platform::sdk::kAttributionAdImpression,
                                            {{"value", static_cast<double>(valueMicros) / 1000000.0},
                                             {"currency", currencyCode},
                                             {"adPartners", {{kAD_PARTNER, partner}}}});
}

std::string AirBridgeManager::StoryType(const std::string& name)
{
    // The prefixes are case-sensitive and cannot overlap: a name that begins with CHARACTER_ENDING
    // does not begin with ENDING_, so the order of the tests does not matter.
    if (StartsWith(name, "MAIN_EPISODE")) return "main_episode";
    if (StartsWith(name, "CHARACTER_ENDING")) return "character_ending";
    if (StartsWith(name, "ENDING_")) return "ending";
    return "other";
}

void AirBridgeManager::StoryEvent(const std::string& directionfileName)
{
    if (directionfileName.empty()) return;
    TrackEvent(CategoryStoryProgress, {{"episode", directionfileName}, {"story_type", StoryType(directionfileName)}});
}

void AirBridgeManager::IAP_PurchaseLog(const std::string& productId, double price, const std::string& currencyCode,
                                       const std::string& transactionId)
{
    // A purchase without product or currency is not reported at all; a missing transaction id only
    // leaves that attribute out.
    if (productId.empty() || currencyCode.empty()) return;
    nlohmann::ordered_json attributes = {{"value", price},
                                         {"currency", currencyCode},
                                         {"products", nlohmann::ordered_json::array({{{"productID", productId}}})}};
    if (!transactionId.empty()) attributes["transactionID"] = transactionId;
    platform::sdk::Attribution().TrackEvent(platform::sdk::kAttributionOrderCompleted, attributes);
}

void AirBridgeManager::TrackEvent(const std::string& category, const nlohmann::ordered_json& attributes)
{
    if (category.empty()) return;
    platform::sdk::Attribution().TrackEvent(category, attributes);
}

#pragma once
// Install attribution: the player's id and the events of daily opens, retention, ads, purchases
// and story progress.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "frame/Enum.h"
#include "frame/Singleton.h"

class AirBridgeManager : public SingletonGameObject<AirBridgeManager>
{
public:
    GAME_NESTED_ENUM(EventTrackingType, Daily_First_AppOpen = 0, Retention_D2 = 1, Retention_D3 = 2,
                     Retention_D7 = 3, ad_reward = 4, ad_interstitial = 5)

    static constexpr const char* CategoryDailyFirstAppOpen = "daily_first_app_open";
    static constexpr const char* CategoryRetentionD2 = "retention_d2";
    static constexpr const char* CategoryRetentionD3 = "retention_d3";
    static constexpr const char* CategoryRetentionD7 = "retention_d7";
    static constexpr const char* CategoryAdReward = "ad_reward";
    static constexpr const char* CategoryAdInterstitial = "ad_interstitial";
    static constexpr const char* CategoryStoryProgress = "story_progress";
    // The ad network's key among the impression's partners.
    static constexpr const char* kAD_PARTNER = "admob";

    void Initialization();
    // Gives the attribution service the player's id (the cloud user, else the device id); an
    // empty id or the one sent last is not sent again.
    void SyncUserID();
    void EventLog(EventTrackingType type);
    // The ad network's paid impression (amount in micro-units).
    void AdEvent(int64_t valueMicros, const std::string& currencyCode, int precision);
    void StoryEvent(const std::string& directionfileName);
    void IAP_PurchaseLog(const std::string& productId, double price, const std::string& currencyCode,
                         const std::string& transactionId);
    void TrackEvent(const std::string& category, const nlohmann::ordered_json& attributes);
    const std::string& LastUserID() const { return m_CurrentUserID; }

    // "main_episode", "character_ending", "ending" or "other" by the script's name.
    static std::string StoryType(const std::string& directionfileName);
    static std::string ResolveUserId();

private:
    void SetUserID();
    std::string m_CurrentUserID;
};

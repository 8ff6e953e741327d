#pragma once
// The platform-service wrappers that start-up, restart and the data store call. Each is a
// singleton; each talks to its SDK stand-in (platform/sdk) and reports through callbacks.
#include <cstdint>
#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "frame/Enum.h"
#include "frame/Singleton.h"
#include "platform/runtime/Event.h"
#include "services/AirBridgeManager.h"
#include "services/CouponManager.h"
#include "services/FirebaseManager.h"
#include "services/GPGSManager.h"
#include "services/PushManager.h"
#include "services/VersionCheckManager.h"

// ---------------------------------------------------------------- offerwall
class TapjoyManager : public SingletonGameObject<TapjoyManager>
{
public:
    // Applies the offerwall settings to its component when the scene has one.
    static void EnsureTapjoySettingsEarly();
    // Connects the offerwall and creates the named placement; nothing more when connecting fails.
    void initialization(const std::string& placementName);
    const std::string& PlacementName() const { return m_PlacementName; }
    bool IsConnected() const { return m_Connected; }
    void ShowOfferwall(std::function<void(int earned)> rewardCallback) { m_OfferwallCallback = std::move(rewardCallback); }
    std::function<void(int)> m_OfferwallCallback;

private:
    std::string m_PlacementName;
    bool m_Connected = false;
};

// ---------------------------------------------------------------- ads
// Consent, then one interstitial and one rewarded ad kept loaded. Results reach the caller half a
// second after the SDK event, inside the frame loop; every stored callback runs exactly once
// (a restart drops what is pending).
class AdmobManager : public SingletonGameObject<AdmobManager>
{
public:
    GAME_NESTED_ENUM(kSTATE, None = 0, NotInit = 1, Failed = 2, FailedToDisplay = 3, Rewarded = 4,
                     FreeRewarded = 5, Cancel = 6)

    // A house ad; nothing fills or reads it yet.
    struct BaseAdData
    {
        std::string AOS_URL, IOS_URL, IMAGE_NAME, BANNER_NAME, BUNDLE_NAME, AOS_SCHEME, IOS_SCHEME;
        int32_t ITEM_CODE = 0;
        int32_t ITEM_QTY = 0;
    };

    static constexpr double kDeliveryDelay = 0.5;
    static constexpr double kRewardedReload = 1.0;
    static constexpr double kInterstitialReload = 0.5;
    // Failed loads retry after 1, 2, 4 ... seconds, at most this long.
    static constexpr double kMaxLoadBackoff = 64.0;

    AdmobManager();

    // Raised true when a rewarded ad is asked for, false when a result is handed over.
    static inline platform::Event<bool> OnConnect;

    std::string m_InterstitialID;
    std::string m_RewardedVideoID;
    bool m_IsAdsIgnore = false;
    bool m_IsShowBanner = false;
    bool needRewardCallback = false;
    bool needInterstitialCallback = false;
    kSTATE curState = kSTATE::None;

    void Initialization();
    // Releases the ads, the request and the events; the manager itself stays for the next start.
    void DisposeObject() override;
    void HideBanner();
    void ShowInterstitial(std::function<void()> closeCallback);
    void ShowRewardedVideo(std::function<void(kSTATE)> rewardCallback);

    void SetAdsIgnore(bool ignore) { m_IsAdsIgnore = ignore; }
    bool AdsIgnore() const { return m_IsAdsIgnore; }
    bool IsReadyInterstitialAd() const;
    bool IsReadyRewardedAd() const;
    static bool IsNotRewardState(kSTATE state) { return state != kSTATE::Rewarded && state != kSTATE::FreeRewarded; }
    void ResetConsent();
    void ShowPrivacyOptionsForm();
    void SetPersonalDataSell(bool accept);
    // Straight to the attribution SDK; the revenue is not sent.
    void InAppEventTracking(const std::string& eventName, double revenue);
    void ExecuteInterstitialEvent();
    void ExecuteRewardedVideoEvent(kSTATE state);

    int InitCount() const { return m_InitCount; }
    bool IsStarted() const { return m_AdRequest; }
    // A caller is still waiting for an ad's result.
    bool IsBusy() const { return m_RewardedVideoCallback || m_InterstitialCloseCallback; }
    // The wait before the next load of a kind after `failures` failed loads in a row.
    static double LoadBackoff(int failures);

protected:
    void FixedUpdate() override;

private:
    struct Held
    {
        std::shared_ptr<void> ad;  // platform::sdk::FullScreenAd
        bool loading = false;
        int failures = 0;
        bool showing = false;
    };
    enum Kind
    {
        kInterstitial = 0,
        kRewarded = 1
    };
    void OnSdkStarted(uint64_t generation);
    void LoadAd(int kind);
    void ScheduleLoad(int kind, double delay);
    void Release(int kind);
    void WhenOnline(std::function<void()> show, std::function<void()> offline);
    void StartRewarded(std::function<void(kSTATE)> rewardCallback);
    uint64_t TakeRewardCallback(std::function<void(kSTATE)> rewardCallback);
    void StartInterstitial(std::function<void()> closeCallback);
    platform::Task DelayedReward(uint64_t request, kSTATE state, bool reload);
    platform::Task DelayedInterstitial(uint64_t request, bool reload);
    void ResumeMusic();
    static void NotReadyToast();

    bool m_AdRequest = false;
    Held m_Ads[2];
    std::function<void(kSTATE)> m_RewardedVideoCallback;
    uint64_t m_RewardRequest = 0;
    uint64_t m_ShownRewardRequest = 0;
    bool m_RewardEarned = false;
    std::function<void()> m_InterstitialCloseCallback;
    uint64_t m_InterstitialRequest = 0;
    bool m_InterstitialShown = false;  // the pending result is of an ad that was on screen
    bool m_MusicPaused = false;
    uint64_t m_Generation = 0;
    int m_InitCount = 0;
};

// ---------------------------------------------------------------- store
class IAPManager : public SingletonGameObject<IAPManager>
{
public:
    static inline platform::Event<bool> OnConnect;
    platform::Event<bool, int> OnPurchaseReady;
    platform::Event<int, const std::string&, int64_t, std::function<void()>> OnPurchaseComplete;

    void InitializeUGSAndIAP();
    std::vector<std::string> GetPurchasedID() const;
    bool IsInitialized() const;
    int GetPurchasedCount(const std::string& productId) const { return m_PurchaseLog.count(productId) ? 1 : 0; }
    bool IsValidProduct(const std::string& productId, int maxPurchase, int /*dailyMaxPurchase*/, int64_t /*now*/) const { return maxPurchase <= 0 || GetPurchasedCount(productId) < maxPurchase; }
    void DisposeObject() override;

    std::map<std::string, std::pair<std::string, int64_t>> m_PurchaseLog;  // product id -> (transaction, time)
};


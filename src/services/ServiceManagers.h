#pragma once
// The platform-service wrappers that start-up, restart and the data store call. Each is a
// singleton; each talks to its SDK stand-in (platform/sdk) and reports through callbacks.
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "frame/Enum.h"
#include "frame/Singleton.h"
#include "platform/runtime/Event.h"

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

// ---------------------------------------------------------------- attribution
class AirBridgeManager : public SingletonGameObject<AirBridgeManager>
{
public:
    GAME_NESTED_ENUM(EventTrackingType, Daily_First_AppOpen = 0, Retention_D2 = 1, Retention_D3 = 2,
                     Retention_D7 = 3, ad_reward = 4, ad_interstitial = 5)

    void Initialization();
    // Gives the attribution service the player's id (the cloud user, else the device id); an
    // empty id or the one sent last is not sent again.
    void SyncUserID();
    void EventLog(EventTrackingType type);
    void StoryEvent(const std::string& directionfileName);
    const std::string& LastUserID() const { return m_LastUserID; }

private:
    std::string m_LastUserID;
};

// ---------------------------------------------------------------- analytics and cloud back end
class FirebaseManager : public SingletonGameObject<FirebaseManager>
{
public:
    void Initialization() {}
    void Event(const std::string& eventName, const std::vector<std::pair<std::string, std::string>>& parameters);
    // The cloud back end's check-and-fix of its dependencies; `done(true)` when available.
    static void CheckDependencies(std::function<void(bool available)> done);
};

// ---------------------------------------------------------------- games service
class GPGSManager : public SingletonGameObject<GPGSManager>
{
public:
    static inline platform::Event<bool> OnConnect;

    void Initialization();
    // Runs `call` once signed in; on a failed sign-in the title hears SignInFailure.
    void Login(std::function<void()> call);
    bool IsInitialized() const { return m_Initialized; }

    // Cloud slot "save_data" (GPGSCloudSave.cpp). Signed out, a save only logs and never calls
    // back; a load shows a toast and answers "Fail_LoadData".
    void SaveGame(const std::string& save, std::function<void(bool ok)> saveCall);
    void LoadGame(std::function<void(const std::string& text)> loadCall);

    std::string m_SaveData;
    std::function<void(bool)> m_SaveCall;
    std::function<void(const std::string&)> m_LoadCall;

private:
    bool m_Initialized = false;
};

// ---------------------------------------------------------------- ads
class AdmobManager : public SingletonGameObject<AdmobManager>
{
public:
    GAME_NESTED_ENUM(kSTATE, None = 0, NotInit = 1, Failed = 2, FailedToDisplay = 3, Rewarded = 4,
                     FreeRewarded = 5, Cancel = 6)

    static inline platform::Event<bool> OnConnect;
    bool m_IsAdsIgnore = false;

    void Initialization();
    // Releases the ads and their events; the manager itself stays.
    void DisposeObject() override;
    void HideBanner() {}
    void ShowInterstitial(std::function<void()> closeCallback);
    void ShowRewardedVideo(std::function<void(kSTATE)> rewardCallback);
    int InitCount() const { return m_InitCount; }

private:
    int m_InitCount = 0;
};

// ---------------------------------------------------------------- coupon service
class CouponManager : public SingletonObject<CouponManager>
{
public:
    // Makes the service's cipher from its configured key and one IV for the app's run.
    void Initialization();
    bool IsInitialized() const { return m_Initialized; }
    const std::string& IV() const { return m_IV; }
    bool needConfirm = false;
    void ConfirmReward(std::function<void()> done) { needConfirm = false; if (done) done(); }
    // Registration and reward list of the coupon service. No request goes out: both answer
    // success at once, as the local stand-in.
    void Regist(const std::string& userId, const std::string& userType, const std::string& nickname, int server,
                std::function<void()> success, std::function<void()> failure);
    void GetRewardList(const std::string& userId, std::function<void()> success, std::function<void()> failure);

private:
    bool m_Initialized = false;
    std::string m_IV;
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

// ---------------------------------------------------------------- notifications
class PushManager : public SingletonGameObject<PushManager>
{
public:
    void Initialization();
    void RequestNotificationPermission();
};

// ---------------------------------------------------------------- version check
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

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
#include "services/AdmobManager.h"
#include "services/IAPManager.h"
#include "services/TapjoyManager.h"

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
    // The ad network's paid impression (amount in micro-units).
    void AdEvent(int64_t valueMicros, const std::string& currencyCode, int precision);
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
    // What a read of the cloud slot found.
    enum class LoadResult
    {
        Found,
        Empty,
        Failed,
        SignedOut,
    };
    static constexpr const char* kSAVE_SLOT = "save_data";
    static constexpr const char* kFAIL_LOAD = "Fail_LoadData";

    static inline platform::Event<bool> OnConnect;

    void Initialization();
    // Signs in (Google, Apple, account link). On the first connection the cloud record is loaded
    // before `call` runs, signed in before or not. On a failed sign-in the title hears
    // SignInFailure and `call` never runs.
    void Login(std::function<void()> call);
    void LoginWithSaveData(std::function<void()> call);
    void Logout(std::function<void()> call);
    std::string GetUserId() const;
    bool IsInitialized() const { return m_Initialized; }
    void DisposeObject() override;

    // Cloud slot "save_data" (GPGSCloudSave.cpp). One commit runs at a time; saves asked
    // meanwhile are folded into one write of the newest text, and every callback hears how that
    // write went. Signed out, or after a failed read in this run (the slot may hold a record this
    // run never saw), nothing is written and the callback gets false.
    void SaveGame(const std::string& save, std::function<void(bool ok)> saveCall);
    // The text found, "" for an empty slot, kFAIL_LOAD for a failed read or when signed out
    // (with a toast).
    void LoadGame(std::function<void(const std::string& text)> loadCall);
    void LoadSnapshot(std::function<void(LoadResult, const std::string& text)> loadCall);
    bool HasFailedLoad() const { return m_LoadFailed; }

    // Real time played since the last take, for the record's PLAY_TIME.
    int64_t TakePlayedMs();
    // The played time a save carries: the record's PLAY_TIME (0 when the text has none).
    static int64_t PlayedTimeOf(const std::string& recordText);

    std::string m_SaveData;
    std::function<void(const std::string&)> m_LoadCall;
    std::function<void()> LoginCall;

protected:
    void Update() override;

private:
    void OnLoginAnswer(bool success, const std::string& message);
    void FinishLogin();
    void Commit();

    bool m_Initialized = false;
    bool m_LoadFailed = false;
    bool m_Committing = false;
    bool m_SavePending = false;
    std::vector<std::function<void(bool)>> m_SaveCalls;     // of the write under way
    std::vector<std::function<void(bool)>> m_PendingCalls;  // of the newest text, written next
    double m_PlayedSeconds = 0;
};

// ---------------------------------------------------------------- coupon service
struct ItemQtyData;

// The client of the coupon and purchase-log service (CouponManager.cpp): every body is
// AES-256-CBC encrypted with a fresh IV and sent Base64-wrapped as the multipart field "data".
// Without a service host (the demo) registration and the reward list succeed empty; with a host
// but no usable key nothing is sent and the failure callback runs.
class CouponManager : public SingletonObject<CouponManager>
{
public:
    // NONE stands for the service's NULL kind.
    GAME_NESTED_ENUM(APITYPE, NONE = 0, REGIST = 1, COUPON = 2, GETREWARD = 3, CONFIRMREWARD = 4, PURCHASELOG = 5)

    static constexpr const char* kAPI_PATH = "/api/corvinths";
    static constexpr int kRESULT_SUCCESS = 100;
    // The most of one item a coupon may grant.
    static constexpr int kMAX_REWARD_QTY = 1000000;

    // Reads the host and the key file (settings COUPON.SERVICE_HOST, COUPON.KEY_FILE); again on
    // each call, so a test can change them.
    void Initialization();
    bool IsInitialized() const { return m_Initialized; }
    bool HasHost() const { return !m_Url.empty(); }
    bool HasKey() const { return m_Key.size() == 32; }

    void Regist(const std::string& userId, const std::string& userType, const std::string& nickname, int server,
                std::function<void()> success, std::function<void()> failure);
    void Modify(const std::string& userId, const std::string& userType, const std::string& nickname, int server,
                std::function<void()> callback);
    // The answer goes to the coupon screen, when one is open.
    void Use(const std::string& coupon, const std::string& userType, const std::string& nickname, int server);
    void GetRewardList(const std::string& userId, std::function<void()> success, std::function<void()> failure);
    // Grants the fetched rewards through the local server and shows them; `callback` runs when
    // the reward popup closes.
    void ConfirmReward(std::function<void()> callback);
    // Logs a store purchase or its failure; nothing for a product without a shop row.
    void SendPurchase(const std::string& productId, double localizedPrice, bool isSuccess,
                      const std::string& transactionId, const std::string& failText);

    static std::optional<std::vector<ItemQtyData>> MakeRewardList(const std::vector<int>& itemCodes,
                                                                  const std::vector<int>& quantities);
    static std::string GetCountryCode(const std::string& systemLanguage);
    // The decrypted reward list into the three lists; false (lists kept) when it is unusable.
    bool ReadyParsing(const std::string& text);

    // The envelope: Base64 of {"iv","value"} for `plain`, with a fresh IV; "" on failure.
    std::string Seal(const std::string& plain) const;
    // The reverse, for the reward list's "value"; nullopt with `error` set on failure.
    std::optional<std::string> Open(const std::string& envelope, std::string* error) const;

    bool needConfirm = false;
    std::vector<int> couponList;
    std::vector<int> itemCode;
    std::vector<int> itemCount;

private:
    struct Context
    {
        APITYPE type = APITYPE::NONE;
        std::function<void()> success;
        std::function<void()> failure;
        bool isSuccess = false;  // purchase logs
    };
    void SendPost(const std::string& path, const std::string& body, Context context);
    void PostCallback(const Context& context, long status, const std::string& error, const std::string& body);

    bool m_Initialized = false;
    std::string m_Url;
    std::vector<uint8_t> m_Key;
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

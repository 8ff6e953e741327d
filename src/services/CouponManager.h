#pragma once
// The coupon and purchase-log service client.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/UserData.h"
#include "frame/Enum.h"
#include "frame/Singleton.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Task.h"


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
    // Of the record's coupons sent for confirmation, gives the ones `give` picks (the service took
    // them, but the game stopped before their grant was saved) and forgets those and the ones
    // `drop` picks, in one write.
    void SettlePendingCoupons(const std::function<bool(int)>& give, const std::function<bool(int)>& drop);
    void DropPendingCoupons(const std::vector<int>& coupons);

    struct Context
    {
        APITYPE type = APITYPE::NONE;
        std::function<void()> success;
        std::function<void()> failure;
        bool isSuccess = false;  // purchase logs
    };
    void SendPost(const std::string& path, const std::string& body, Context context);
    void PostCallback(const Context& context, long status, const std::string& error, const std::string& body);

    // The fetched rewards per coupon, in `couponList` order.
    std::vector<PendingCouponData> m_CouponRewards;
    bool m_Initialized = false;
    std::string m_Url;
    std::vector<uint8_t> m_Key;
};

#pragma once
// Store purchases: every store-priced shop row is a consumable product; a completed purchase is
// handed to the game with a confirm action, and an in-memory log per product backs the shop's
// purchase limits. The lasting record of what was bought is the player's RECEIPT list.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/TableData.h"
#include "frame/Singleton.h"
#include "platform/runtime/Event.h"

namespace platform::sdk
{
struct ProductMetadata;
struct Product;
}  // namespace platform::sdk

class IAPManager : public SingletonGameObject<IAPManager>
{
public:
    // One logged purchase.
    struct IAPData
    {
        std::string PID;
        int64_t DT = 0;  // epoch milliseconds
        std::string TRANSACTION_ID;
    };

    // A failed start-up is tried again after 1, 2, 4 ... seconds, at most this long.
    static constexpr double kMaxStartBackoff = 60.0;
    // The built-in catalogue of the local store.
    static constexpr const char* kCATALOGUE = "Scripts/STORE_CATALOGUE";
    static double StartBackoff(int failures);

    static inline platform::Event<bool> OnConnect;
    platform::Event<bool, int> OnPurchaseReady;
    platform::Event<const ShopData&, const std::string&, int64_t, std::function<void()>> OnPurchaseComplete;
    platform::Event<int> OnPurchaseFailure;
    platform::Event<const std::string&, int> OnRevenue;

    void InitializeUGSAndIAP();
    bool IsInitialized() const { return m_IsInitialized; }
    // False (logged) when the purchase cannot start: the store is not up or does not sell the product.
    bool Purchase(const ShopData& shopData);

    bool IsValidProduct(const std::string& productId, int maxPurchase, int dailyMaxPurchase, int64_t currentTime) const;
    // Logged purchases of the id; 0 when the id is in the player's RECEIPT.
    int GetPurchasedCount(const std::string& productId) const;
    int GetPurchasedCount() const;
    int GetDailyPurchaseCount(const std::string& productId, int64_t currentTime) const;
    std::vector<std::string> GetPurchasedID() const;
    bool HasReceipt(const std::string& productId, const std::string& transactionId) const;
    void AddReceipt(const std::string& productId, const std::string& transactionId, int64_t dt);
    void AddReceipt(const IAPData& data);
    std::string GetProductPriceString(const std::string& productId) const;
    std::optional<platform::sdk::ProductMetadata> GetProductMetaData(const std::string& productId) const;
    const std::map<std::string, std::vector<IAPData>>& GetReceipt() const { return m_PurcaseReceipt; }
    void Clear() { m_PurcaseReceipt.clear(); }
    void DisposeObject() override;

    // Whether two epoch-millisecond times lie on the same local calendar day.
    static bool IsSameLocalDay(int64_t a, int64_t b);
    int StartFailures() const { return m_StartFailures; }

    std::map<std::string, std::vector<IAPData>> m_PurcaseReceipt;

private:
    void StartNow();
    void RegisterProducts();
    void ConfirmPurchase(const platform::sdk::Product& product, const std::string& transactionId, int64_t dt);
    void ConfirmAction(const ShopData& row, const std::string& transactionId, int64_t dt);
    void OnStartFailed(const std::string& why);
    void OnConnectServer(bool isConnect);

    bool m_IsInitialized = false;
    bool m_Starting = false;
    int m_StartFailures = 0;
    uint64_t m_Generation = 0;
    platform::Event<bool>::Token m_ServerToken = 0;
};

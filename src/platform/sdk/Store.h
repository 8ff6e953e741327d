/*
 * Separates purchasing into the IStore interface and LocalStore, which needs no real store. Calls
 * only start work; the results arrive through the StoreListener given to Initialize, or through
 * done for the services. A purchase ends in processPurchase, onPurchaseFailed or onDeferred, and
 * one that was processed as Pending needs ConfirmPendingPurchase. LocalStore's scripting calls
 * queue outcomes that later store calls consume.
 */
#pragma once
// Store purchases: the services back end, then the store with its products (localised price text,
// decimal price, currency), purchases that succeed, are cancelled, fail or are deferred, and the
// confirmation of a pending purchase. A purchase not yet confirmed is delivered again at the next
// start until it is.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/StandIn.h"

namespace platform::sdk
{
// Tracks the services only; whether products can be bought is a separate matter, told by
// IsInitialized.
enum class ServicesState
{
    Uninitialized,
    Initializing,
    Initialized,
};

// LocalStore carries the type along and treats all three alike.
enum class ProductType
{
    Consumable,
    NonConsumable,
    Subscription,
};

struct ProductDefinition
{
    std::string id;
    // Used to find the catalogue entry; the store's calls and events use id.
    std::string storeSpecificId;  // empty: the id
    ProductType type = ProductType::Consumable;
};

struct ProductMetadata
{
    std::string localizedPriceString;  // "$1.99"
    std::string localizedPriceDecimal;  // "1.99", exact
    // The nearest double to the decimal text. Values such as 1.99 have no exact double, so compare
    // or sum prices from the text.
    double localizedPrice = 0;
    std::string isoCurrencyCode;
    std::string localizedTitle;
    std::string localizedDescription;
};

// In LocalStore, transactionId and hasReceipt are filled only in the copy inside a PurchaseEvent;
// products from Products and WithId leave them at their defaults.
struct Product
{
    ProductDefinition definition;
    ProductMetadata metadata;
    bool availableToPurchase = false;
    std::string transactionId;  // of the purchase being delivered
    bool hasReceipt = false;
};

// Values must stay at zero or above, because LocalStore uses -1 for "no failure".
enum class InitializationFailureReason
{
    PurchasingUnavailable,
    NoProductsAvailable,
    AppNotKnown,
};

// A new reason also needs a case in PurchaseFailureReasonName, or it is reported as "Unknown".
enum class PurchaseFailureReason
{
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
const char* PurchaseFailureReasonName(PurchaseFailureReason reason);

struct PurchaseFailureDescription
{
    std::string productId;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string message;
};

struct PurchaseEvent
{
    Product product;
    std::string transactionId;
    // Zero when the stored date could not be read as a whole number.
    int64_t purchaseDateMs = 0;  // epoch milliseconds
};

// LocalStore assumes Pending when no processPurchase is set, so an unhandled purchase is kept.
enum class PurchaseProcessingResult
{
    Complete,  // confirmed at once
    Pending,   // confirmed later with ConfirmPendingPurchase
};

// Any callback may be left empty; LocalStore checks each before calling it. processPurchase can
// receive the same purchase in several runs until it is confirmed, so the handler should tell
// repeats apart by transactionId.
struct StoreListener
{
    std::function<void()> onInitialized;
    std::function<void(InitializationFailureReason, const std::string& message)> onInitializeFailed;
    std::function<PurchaseProcessingResult(const PurchaseEvent&)> processPurchase;
    std::function<void(const Product&, const PurchaseFailureDescription&)> onPurchaseFailed;
    std::function<void(const Product&)> onDeferred;
};

class IStore
{
public:
    virtual ~IStore() = default;
    virtual void InitializeServices(const std::string& environment,
                                    std::function<void(ServicesState, const std::string& error)> done) = 0;
    virtual ServicesState GetServicesState() const = 0;
    virtual void Initialize(const std::vector<ProductDefinition>& products, StoreListener listener) = 0;
    virtual bool IsInitialized() const = 0;
    // A copy; changing it does not affect the store.
    virtual std::vector<Product> Products() const = 0;
    virtual std::optional<Product> WithId(const std::string& id) const = 0;
    // False (logged) when the purchase cannot start.
    virtual bool InitiatePurchase(const std::string& productId, const std::string& payload) = 0;
    virtual void ConfirmPendingPurchase(const std::string& productId, const std::string& transactionId) = 0;
};

// How the stand-in's next purchase ends.
struct PurchaseOutcome
{
    // Success is the default, so an unscripted purchase goes through when no sheet can be shown.
    enum Kind
    {
        Success,
        Cancel,
        Failure,
        Deferred,
    } kind = Success;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;  // for Failure
    std::string message;
};

struct CatalogueEntry
{
    std::string id;
    std::string title, description;
    std::string price;  // decimal text
    std::string currency;
    std::string priceText;  // localised, e.g. "$1.99"
};

// Keeps the catalogue, the products built from it and the running purchase in memory, but
// unconfirmed purchases only in the pending file, which is what lets them outlive the process. Two
// stores given the same file would share that list.
class LocalStore : public IStore, public StandIn
{
public:
    // `pendingFile` keeps unconfirmed purchases (default: "store_pending.json" in the data folder).
    explicit LocalStore(std::string pendingFile = "");

    void InitializeServices(const std::string& environment,
                            std::function<void(ServicesState, const std::string& error)> done) override;
    ServicesState GetServicesState() const override { return m_Services; }
    void Initialize(const std::vector<ProductDefinition>& products, StoreListener listener) override;
    bool IsInitialized() const override { return m_Initialized; }
    std::vector<Product> Products() const override { return m_Products; }
    std::optional<Product> WithId(const std::string& id) const override;
    bool InitiatePurchase(const std::string& productId, const std::string& payload) override;
    void ConfirmPendingPurchase(const std::string& productId, const std::string& transactionId) override;

    // The catalogue: a JSON list of {"id", "title", "description", "price", "currency", "priceText"}.
    bool LoadCatalogue(const std::string& path, std::string* error = nullptr);
    bool LoadCatalogueText(const std::string& json, std::string* error = nullptr);
    // Skips the checks and the default price text of LoadCatalogueText. A price that is not a
    // number leaves localizedPrice at 0.
    void SetCatalogue(std::vector<CatalogueEntry> entries) { m_Catalogue = std::move(entries); }
    bool HasCatalogue() const { return !m_Catalogue.empty(); }

    // Scripting.
    void ScriptPurchase(PurchaseOutcome outcome, double delay = kDefaultDelay) { m_PurchaseScript.Push(outcome, delay); }
    // Used up by the next Initialize call, even though the failure is reported later.
    void FailNextInitialize(InitializationFailureReason reason) { m_InitFailures.Push(reason); }
    void FailNextServices(const std::string& error) { m_ServicesFailures.Push(error); }

    struct PendingPurchase
    {
        std::string productId, transactionId;
        int64_t purchaseDateMs = 0;
    };
    // Reads the file on each call, with the same handling of a damaged list as at start-up.
    std::vector<PendingPurchase> Unconfirmed() const { return ReadPending(); }
    const std::vector<std::string>& Confirmed() const { return m_Confirmed; }  // transaction ids

private:
    std::string PendingPath() const;
    std::vector<PendingPurchase> ReadPending() const;
    void WritePending(const std::vector<PendingPurchase>& list);
    void Process(const PendingPurchase& p);
    void Finish(const std::string& productId, const PurchaseOutcome& outcome);
    Product* Find(const std::string& id);

    std::string m_PendingFile;
    ServicesState m_Services = ServicesState::Uninitialized;
    bool m_Initialized = false;
    // True from an accepted InitiatePurchase until Finish; it limits the store to one purchase at
    // a time.
    bool m_Purchasing = false;
    StoreListener m_Listener;
    std::vector<CatalogueEntry> m_Catalogue;
    // Built by the last successful Initialize. A catalogue loaded afterwards does not change these
    // until Initialize runs again.
    std::vector<Product> m_Products;
    // Grows with each confirmation in this object's lifetime; it is not saved.
    std::vector<std::string> m_Confirmed;
    Script<PurchaseOutcome> m_PurchaseScript;
    Script<InitializationFailureReason> m_InitFailures;
    Script<std::string> m_ServicesFailures;
};
}  // namespace platform::sdk

/*
 * Plays the part of a store on the local machine: products come from a JSON catalogue, and the end
 * of a purchase comes from a script or an on-screen sheet. Initialize joins the caller's
 * definitions with the catalogue, InitiatePurchase starts a purchase, and Finish settles it
 * through the listener. A bought item goes to the pending file first, then through Process to the
 * listener, and leaves the file in ConfirmPendingPurchase. Results travel through Deliver rather
 * than as return values. The catalogue must be set before the delivered part of Initialize runs,
 * and purchases are turned away until that part has succeeded.
 */
#include "platform/sdk/Store.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/device/Device.h"
#include "platform/runtime/Log.h"

namespace platform::sdk
{
namespace
{
// Wall-clock time rather than a steady clock, because the value is stored in the pending file and
// must still mean something in a later run.
int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

const char* PurchaseFailureReasonName(PurchaseFailureReason reason)
{
    // There is no default case, so a compiler that checks enum switches can point out a newly
    // added reason that has no name here.
    switch (reason)
    {
        case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled: return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown: break;
    }
    // Reached for Unknown and for a value outside the enumerators.
    return "Unknown";
}

LocalStore::LocalStore(std::string pendingFile) : m_PendingFile(std::move(pendingFile)) {}

// Worked out on each call, so the data folder is asked for when the file is needed, not at
// construction. With neither a given file nor a data folder the result is "./store_pending.json".
std::string LocalStore::PendingPath() const
{
    if (!m_PendingFile.empty()) return m_PendingFile;
    const std::string& data = device::DataFolder();
    return (data.empty() ? std::string(".") : data) + "/store_pending.json";
}

// Reads the file afresh on each call; no copy is held in memory, so the file alone decides what is
// unconfirmed. A missing file is an empty list. One malformed entry rejects the whole list.
// Although const, the call may rename the file on disk.
std::vector<LocalStore::PendingPurchase> LocalStore::ReadPending() const
{
    std::vector<PendingPurchase> out;
    std::string path = PendingPath();
    std::ifstream in(path);
    if (!in) return out;
    // With exceptions turned off, a syntax error gives a discarded value, which is not an array;
    // broken text and a wrong top-level type therefore share the path below.
    auto j = nlohmann::json::parse(in, nullptr, false);
    bool ok = j.is_array();
    if (ok)
    {
        for (auto& e : j)
        {
            if (!e.is_object() || !e.contains("productId") || !e["productId"].is_string() ||
                !e.contains("transactionId") || !e["transactionId"].is_string())
            {
                ok = false;
                break;
            }
            // A date that is not a whole number reads as none; the purchase itself still counts.
            auto date = e.find("purchaseDateMs");
            // The parser keeps non-negative whole numbers as unsigned, so the upper bound is
            // checked before the value is narrowed. 1700000000000 is kept; 1.5, "1700" and
            // 9223372036854775808 all become 0.
            const bool whole = date != e.end() && date->is_number_integer() &&
                               (!date->is_number_unsigned() || date->get<uint64_t>() <= INT64_MAX);
            out.push_back({e["productId"].get<std::string>(), e["transactionId"].get<std::string>(),
                           whole ? date->get<int64_t>() : int64_t{0}});
        }
    }
    if (!ok)
    {
        // Kept aside rather than overwritten: it may still tell what was bought.
        Log::Error("the list of unconfirmed purchases is damaged and was moved to " + path + ".damaged");
        // Closed before the rename because some platforms, Windows among them, refuse to move a
        // file that is open.
        in.close();
        std::error_code ec;
        std::filesystem::rename(path, path + ".damaged", ec);
        // Drops the entries read before the bad one, so callers get either the full list or
        // nothing.
        out.clear();
    }
    return out;
}

// Replaces the whole file, so a caller must read the list, change it and pass all of it back. A
// failed write is logged and not reported to the caller.
void LocalStore::WritePending(const std::vector<PendingPurchase>& list)
{
    nlohmann::json j = nlohmann::json::array();
    for (auto& p : list)
        j.push_back({{"productId", p.productId}, {"transactionId", p.transactionId}, {"purchaseDateMs", p.purchaseDateMs}});
    std::string error;
    if (!device::WriteFileAtomically(PendingPath(), j.dump(1) + "\n", &error))
        Log::Error("cannot keep the unconfirmed purchases: " + error);
}

bool LocalStore::LoadCatalogue(const std::string& path, std::string* error)
{
    std::ifstream in(path);
    if (!in)
    {
        Log::Error("cannot open the store catalogue " + path);
        if (error) *error = "the file is missing";
        return false;
    }
    return LoadCatalogueText(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
                             error);
}

// Builds the entries in a local list and moves it into place only after the last one has passed,
// so a broken catalogue leaves the previous one in force. An empty JSON list is valid. Repeated
// ids are accepted; Initialize then uses the first.
bool LocalStore::LoadCatalogueText(const std::string& text, std::string* error)
{
    auto fail = [&](const std::string& why) {
        Log::Error("the store catalogue is broken: " + why);
        if (error) *error = why;
        return false;
    };
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_array()) return fail("not a JSON list");
    std::vector<CatalogueEntry> entries;
    for (auto& e : j)
    {
        if (!e.is_object() || !e.contains("id") || !e["id"].is_string()) return fail("an entry without an id");
        CatalogueEntry c;
        c.id = e["id"].get<std::string>();
        auto text_of = [&](const char* key) {
            auto it = e.find(key);
            return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        c.title = text_of("title");
        c.description = text_of("description");
        c.currency = text_of("currency");
        c.priceText = text_of("priceText");
        // A string price is kept exactly as written, while a JSON number is turned back into text:
        // 1.90 given as a number becomes "1.9", given as a string it stays "1.90".
        if (auto p = e.find("price"); p != e.end() && p->is_string())
            c.price = p->get<std::string>();
        else if (p != e.end() && p->is_number())
            c.price = p->dump();
        double value = 0;
        auto r = std::from_chars(c.price.data(), c.price.data() + c.price.size(), value);
        // from_chars stops at the first character it cannot use, so the end pointer must be
        // compared too: "1.99" passes, but "1,99" stops at the comma and is refused. It ignores
        // the locale, so the decimal point is the same everywhere.
        if (c.price.empty() || r.ec != std::errc() || r.ptr != c.price.data() + c.price.size() || value < 0)
            return fail("the price of " + c.id + " is not a decimal number");
        // For example, currency "USD" and price "1.99" give "USD 1.99".
        if (c.priceText.empty()) c.priceText = c.currency + " " + c.price;
        entries.push_back(std::move(c));
    }
    m_Catalogue = std::move(entries);
    return true;
}

// The state turns to Initializing at once and to its final value in the delivered step, just
// before done is called with it. A scripted failure text ends in Uninitialized and is handed on to
// done. Initialize does not look at this state.
void LocalStore::InitializeServices(const std::string& environment,
                                    std::function<void(ServicesState, const std::string&)> done)
{
    Record("services " + environment);
    auto [failure, delay] = m_ServicesFailures.Next("");
    m_Services = ServicesState::Initializing;
    Deliver(DelayOr(delay), [this, failure = failure, done] {
        m_Services = failure.empty() ? ServicesState::Initialized : ServicesState::Uninitialized;
        if (done) done(m_Services, failure);
    });
}

// The pointer leads into m_Products and dies when a later Initialize replaces that list. Delayed
// steps therefore carry the id and look the product up again.
Product* LocalStore::Find(const std::string& id)
{
    for (auto& p : m_Products)
        if (p.definition.id == id) return &p;
    return nullptr;
}

// Returns a copy, so the caller's product does not change with a later Initialize.
std::optional<Product> LocalStore::WithId(const std::string& id) const
{
    for (auto& p : m_Products)
        if (p.definition.id == id) return p;
    return std::nullopt;
}

// The listener is replaced at once, but products and the initialized flag change only in the
// delivered step, which also reads the catalogue as it is at that moment. Each definition yields a
// product, listed or not; an unlisted one is just not available to purchase.
void LocalStore::Initialize(const std::vector<ProductDefinition>& definitions, StoreListener listener)
{
    Record("initialize " + std::to_string(definitions.size()) + " products");
    // -1 lies outside the enumerators and stands for "no scripted failure". Zero could not serve,
    // since it is PurchasingUnavailable; the test for >= 0 below depends on this.
    auto [failure, delay] = m_InitFailures.Next(static_cast<InitializationFailureReason>(-1));
    m_Listener = std::move(listener);
    Deliver(DelayOr(delay), [this, definitions, failure = failure] {
        std::vector<Product> products;
        bool any = false;
        for (auto& d : definitions)
        {
            Product p;
            p.definition = d;
            // The store-specific id is used only to match the catalogue. A definition with id
            // "gems" and store id "gems_large" takes its price from "gems_large" but is still
            // bought and confirmed as "gems".
            const std::string& key = d.storeSpecificId.empty() ? d.id : d.storeSpecificId;
            for (auto& c : m_Catalogue)
            {
                if (c.id != key) continue;
                p.availableToPurchase = true;
                p.metadata.localizedPriceString = c.priceText;
                p.metadata.localizedPriceDecimal = c.price;
                std::from_chars(c.price.data(), c.price.data() + c.price.size(), p.metadata.localizedPrice);
                p.metadata.isoCurrencyCode = c.currency;
                p.metadata.localizedTitle = c.title;
                p.metadata.localizedDescription = c.description;
                any = true;
                break;
            }
            products.push_back(std::move(p));
        }
        InitializationFailureReason reason = failure;
        bool failed = static_cast<int>(reason) >= 0;
        // One match is enough to start. No match, or an empty list of definitions, fails with
        // NoProductsAvailable.
        if (!failed && !any)
        {
            failed = true;
            reason = InitializationFailureReason::NoProductsAvailable;
        }
        if (failed)
        {
            m_Initialized = false;
            if (m_Listener.onInitializeFailed) m_Listener.onInitializeFailed(reason, "the store could not start");
            return;
        }
        // Set before onInitialized so that the callback can already list products and start a
        // purchase.
        m_Products = std::move(products);
        m_Initialized = true;
        if (m_Listener.onInitialized) m_Listener.onInitialized();
        // Purchases bought earlier but never confirmed come again.
        for (auto& p : ReadPending())
            Deliver(0, [this, p] { Process(p); });
    });
}

// Handles both fresh purchases and those left from earlier runs. Complete confirms the purchase
// here; with Pending, or without a processPurchase callback, the entry stays in the file and comes
// again after the next successful Initialize. An entry for an unlisted product also stays.
void LocalStore::Process(const PendingPurchase& p)
{
    Product* product = Find(p.productId);
    if (!product)
    {
        Log::Warning("an unconfirmed purchase names a product the store does not list: " + p.productId);
        return;
    }
    // It may have been confirmed since it was queued.
    bool stillPending = false;
    // Both ids must match. If Initialize runs twice, the same purchase can be queued twice; once
    // the first delivery confirms it, the second finds no entry and stops.
    for (auto& q : ReadPending())
        stillPending = stillPending || (q.transactionId == p.transactionId && q.productId == p.productId);
    if (!stillPending) return;
    PurchaseEvent e;
    // The transaction id and receipt flag go on a copy, so the product in m_Products stays free of
    // any one purchase.
    e.product = *product;
    e.product.transactionId = p.transactionId;
    e.product.hasReceipt = true;
    e.transactionId = p.transactionId;
    e.purchaseDateMs = p.purchaseDateMs;
    auto result = m_Listener.processPurchase ? m_Listener.processPurchase(e) : PurchaseProcessingResult::Pending;
    if (result == PurchaseProcessingResult::Complete) ConfirmPendingPurchase(p.productId, p.transactionId);
}

// Returns false only before the store has started. Otherwise it returns true, even for a refusal,
// and the listener learns the result. The payload affects nothing but the recorded text.
bool LocalStore::InitiatePurchase(const std::string& productId, const std::string& payload)
{
    Record("purchase " + productId + (payload.empty() ? "" : " with payload"));
    if (!m_Initialized)
    {
        Log::Error("a purchase was asked before the store started");
        return false;
    }
    Product* product = Find(productId);
    // Refusals take the same delivered route as other results. The product is looked up at
    // delivery; for an unknown id the listener gets a blank product carrying just that id.
    auto failWith = [this, productId](PurchaseFailureReason reason, std::string message) {
        Deliver(0, [this, productId, reason, message] {
            Product p;
            if (Product* found = Find(productId)) p = *found;
            p.definition.id = productId;
            if (m_Listener.onPurchaseFailed) m_Listener.onPurchaseFailed(p, {productId, reason, message});
        });
    };
    if (!product || !product->availableToPurchase)
    {
        failWith(PurchaseFailureReason::ProductUnavailable, "the product is not for sale");
        return true;
    }
    if (m_Purchasing)
    {
        failWith(PurchaseFailureReason::ExistingPurchasePending, "another purchase is under way");
        return true;
    }
    // Held until Finish clears it. The refusals above return before this point, so they neither
    // disturb a running purchase nor use up a scripted outcome.
    m_Purchasing = true;
    // Must be asked before Next takes an entry, or the last scripted purchase would look
    // unscripted.
    const bool scripted = !m_PurchaseScript.Empty();
    auto [outcome, delay] = m_PurchaseScript.Next(PurchaseOutcome{});
    const std::string title = "Purchase stand-in: " + product->metadata.localizedTitle + " " +
                              product->metadata.localizedPriceString;
    // The sheet may be answered after this store is gone, so its callback checks life before
    // touching any member.
    auto life = Life();
    // Unscripted and on screen, the sheet waits for the player: buy, cancel, or a failed payment.
    if (!scripted)
    {
        int sheet = Placeholder::Show(title, {"Buy", "Cancel", "Fail"}, [this, life, productId](int index) {
            if (life.expired()) return;
            PurchaseOutcome chosen;
            // Follows the button order: 0 buys, 1 cancels, any other index is a failed payment.
            // The reason is read by Finish only for a failure.
            chosen.kind = index == 0 ? PurchaseOutcome::Success
                                     : index == 1 ? PurchaseOutcome::Cancel : PurchaseOutcome::Failure;
            chosen.reason = PurchaseFailureReason::PaymentDeclined;
            Deliver(0, [this, productId, chosen] { Finish(productId, chosen); });
        });
        // A nonzero sheet means the answer comes from the callback. Zero falls through to the
        // timed path, where the default outcome is Success.
        if (sheet) return true;
    }
    int screen = Placeholder::Show(title);
    Deliver(DelayOr(delay), [this, productId, outcome = outcome, screen] {
        Placeholder::Hide(screen);
        Finish(productId, outcome);
    });
    return true;
}

// Frees the store for another purchase before any callback runs, so a listener may start the next
// one from inside its handler.
void LocalStore::Finish(const std::string& productId, const PurchaseOutcome& outcome)
{
    m_Purchasing = false;
    Product* product = Find(productId);
    if (!product) return;
    switch (outcome.kind)
    {
        case PurchaseOutcome::Success:
        {
            // A new transaction id each time keeps two purchases of the same product as separate
            // entries.
            PendingPurchase p{productId, "LOCAL-" + device::NewUuid(), NowMs()};
            // The earlier entries are read first because WritePending replaces the whole file.
            auto list = ReadPending();
            list.push_back(p);
            WritePending(list);  // before the game hears of it, so a crash cannot lose it
            Process(p);
            break;
        }
        case PurchaseOutcome::Cancel:
            if (m_Listener.onPurchaseFailed)
                m_Listener.onPurchaseFailed(*product, {productId, PurchaseFailureReason::UserCancelled,
                                                       "the purchase was cancelled"});
            break;
        case PurchaseOutcome::Failure:
            if (m_Listener.onPurchaseFailed)
                m_Listener.onPurchaseFailed(*product, {productId, outcome.reason,
                                                       outcome.message.empty() ? "the purchase failed"
                                                                               : outcome.message});
            break;
        // A deferred purchase writes nothing to the pending file.
        case PurchaseOutcome::Deferred:
            if (m_Listener.onDeferred) m_Listener.onDeferred(*product);
            break;
    }
}

// An empty productId matches on the transaction id alone. If nothing is removed, as on a second
// confirmation, the call warns and leaves both the file and m_Confirmed as they are.
void LocalStore::ConfirmPendingPurchase(const std::string& productId, const std::string& transactionId)
{
    Record("confirm " + productId);
    auto list = ReadPending();
    auto before = list.size();
    std::erase_if(list, [&](const PendingPurchase& p) {
        return p.transactionId == transactionId && (productId.empty() || p.productId == productId);
    });
    if (list.size() == before)
    {
        Log::Warning("confirmed a purchase that is not pending: " + productId);
        return;
    }
    WritePending(list);
    m_Confirmed.push_back(transactionId);
}
}  // namespace platform::sdk

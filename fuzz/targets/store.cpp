// The store stand-in's files: its catalogue, and the list of purchases bought but not yet
// confirmed that it delivers again at start. Even first byte: the rest is a catalogue; odd: the
// rest is the unconfirmed list, delivered to a listener that logs each receipt the way the
// game's purchase manager does and confirms every other one.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "platform/resources/Resources.h"
#include "platform/runtime/Engine.h"
#include "platform/sdk/Store.h"
#include "services/IAPManager.h"
#include "support/FuzzSupport.h"

namespace sdk = platform::sdk;

namespace
{
const std::string& BuiltInCatalogue()
{
    static const std::string text = platform::Resources::LoadText(IAPManager::kCATALOGUE).value_or("[]");
    return text;
}

std::vector<sdk::ProductDefinition> ProductsOf(const std::string& catalogue)
{
    std::vector<sdk::ProductDefinition> out;
    auto j = nlohmann::json::parse(catalogue, nullptr, false);
    if (!j.is_array()) return out;
    for (auto& e : j)
        if (e.is_object() && e.contains("id") && e["id"].is_string())
            out.push_back({e["id"].get<std::string>(), "", sdk::ProductType::Consumable});
    return out;
}

void DeliverPending(const std::string& pendingPath, const std::string& catalogue)
{
    std::set<std::pair<std::string, std::string>> confirmed;  // product, transaction
    std::vector<std::string> seen;
    {
        sdk::LocalStore store(pendingPath);
        if (!store.LoadCatalogueText(catalogue)) return;
        const std::vector<sdk::LocalStore::PendingPurchase> before = store.Unconfirmed();
        sdk::StoreListener listener;
        bool started = false;
        listener.onInitialized = [&] { started = true; };
        listener.processPurchase = [&](const sdk::PurchaseEvent& e) {
            // Only what the list held comes, and nothing confirmed comes again.
            bool listed = false;
            for (auto& p : before) listed = listed || (p.transactionId == e.transactionId && p.productId == e.product.definition.id);
            if (!listed || confirmed.count({e.product.definition.id, e.transactionId})) __builtin_trap();
            IAPManager* iap = IAPManager::Instance();
            iap->AddReceipt(e.product.definition.id, e.transactionId, e.purchaseDateMs);
            if (!iap->HasReceipt(e.product.definition.id, e.transactionId)) __builtin_trap();
            iap->GetDailyPurchaseCount(e.product.definition.id, e.purchaseDateMs);
            iap->IsValidProduct(e.product.definition.id, 0, 1, e.purchaseDateMs);
            seen.push_back(e.transactionId);
            if (seen.size() % 2 == 1)
            {
                confirmed.insert({e.product.definition.id, e.transactionId});
                return sdk::PurchaseProcessingResult::Complete;
            }
            return sdk::PurchaseProcessingResult::Pending;
        };
        store.Initialize(ProductsOf(catalogue), listener);
        platform::Engine::Get().RunFrames(4, 1.0 / 60);
        for (auto& p : store.Unconfirmed())
            if (confirmed.count({p.productId, p.transactionId})) __builtin_trap();  // confirmed means gone
        (void)started;
    }
    platform::sdk::Dispatcher::Get().Clear();
    IAPManager::Instance()->Clear();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::Quiet();
    if (size < 1) return 0;
    static const fuzzsupport::ScratchFile pending("store-pending");
    const std::string text(fuzzsupport::Text(data + 1, size - 1));
    std::error_code ec;
    std::filesystem::remove(pending.path + ".damaged", ec);
    if (data[0] % 2 == 0)
    {
        std::filesystem::remove(pending.path, ec);
        sdk::LocalStore store(pending.path);
        if (store.LoadCatalogueText(text))
            DeliverPending(pending.path, text);
        else if (store.HasCatalogue())
            __builtin_trap();  // a refused catalogue sells nothing
    }
    else
    {
        pending.Write(text);
        DeliverPending(pending.path, BuiltInCatalogue());
    }
    return 0;
}

/*
 * Starts the in-app store, passes finished purchases on to be granted and keeps a per-product log
 * in memory from which purchase limits are counted. Start-up runs from InitializeUGSAndIAP through
 * StartNow to RegisterProducts, which gives the store its listener. A purchase goes from Purchase
 * to the listener's processPurchase, then ConfirmPurchase hands it to OnPurchaseComplete together
 * with an action, and that action, ConfirmAction, closes it at the store. OnPurchaseReady and
 * OnPurchaseComplete need listeners before start-up. DisposeObject raises m_Generation, so
 * start-up callbacks made earlier stop acting on the manager.
 */
#include "services/IAPManager.h"

#include <algorithm>
#include <cmath>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/TextManager.h"
#include "frame/TimeExtension.h"
#include "frame/UINetworkLoading.h"
#include "frame/UtilManager.h"
#include "lobby/UILobby.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"
#include "platform/sdk/Attribution.h"
#include "platform/sdk/Services.h"
#include "platform/sdk/Store.h"
#include "services/ServiceManagers.h"
#include "shell/PopupManager.h"
#include "shell/UIPackageOffers.h"
#include "shell/UIShop.h"
#include "shell/UIToast.h"
#include "shell/UITopBar.h"
#include "story/StoryManager.h"

namespace
{
namespace sdk = platform::sdk;

// The tendency a costume purchase brings, shown on the currency bar while a story plays.
void PreviewTendency(const ShopData& row)
{
    // Sums what the clothes in the reward bring: two new pieces with ST_CODE 1 and ST_QTY 3 and 2
    // make lawful 5.
    int lawful = 0, chaotic = 0;
    for (const ItemQtyData& e : row.REWARD)
    {
        const ItemData* item = TableManager::Instance()->GetItemData(e.ITEM_CODE);
        if (!item || item->ITEM_TYPE != ItemData::kTYPE::Clothes) continue;
        // Owned clothes add nothing. This needs the preview to run before the grant, since
        // afterwards the new pieces would count as owned too.
        if (DataManager::Instance()->GetItemQty(e.ITEM_CODE) > 0) continue;
        if (item->ST_CODE == 1)
            lawful += item->ST_QTY;
        else if (item->ST_CODE == 2)
            chaotic += item->ST_QTY;
        else
            break;
    }
    UITopBar* bar = GameManager::Instance()->GetObject<UITopBar>();
    if (!bar) return;
    if (lawful > 0) bar->TempUpdateEffect(static_cast<int>(kITEM::LAWFUL), lawful, false);
    if (chaotic > 0) bar->TempUpdateEffect(static_cast<int>(kITEM::CHAOTIC), chaotic, false);
}
}  // namespace

// Doubles the wait with each failure: 1 s after the first, 2 after the second, 32 after the sixth.
// The seventh would give 64 and is cut to 60. The exponent stops at 30, well past the point where
// that limit takes over, so a large count keeps the power small. Zero or fewer failures mean no
// wait.
double IAPManager::StartBackoff(int failures)
{
    if (failures <= 0) return 0;
    return std::min(kMaxStartBackoff, std::ldexp(1.0, std::min(failures - 1, 30)));
}

// Compares calendar dates, not elapsed time: 23:59 and 00:01 two minutes later are different days,
// while 00:01 and 23:59 of one date are the same day.
bool IAPManager::IsSameLocalDay(int64_t a, int64_t b)
{
    const DateTime x = TimeExtension::ParseToLocalTime(a);
    const DateTime y = TimeExtension::ParseToLocalTime(b);
    return x.Year() == y.Year() && x.Month() == y.Month() && x.Day() == y.Day();
}

// ---------------------------------------------------------------- start-up

void IAPManager::InitializeUGSAndIAP()
{
    if (m_Starting) return;
    // The wait runs from this call, not from the moment of the failure: with three failures
    // counted, the start comes 4 s from now.
    const double wait = StartBackoff(m_StartFailures);
    if (wait <= 0)
    {
        StartNow();
        return;
    }
    // A delayed start is already waiting, so repeated calls neither prolong the wait nor add a
    // second start.
    if (IsInvoking("Start")) return;
    platform::Handle<IAPManager> self(this);
    Invoke("Start", static_cast<float>(wait), [self] {
        if (IAPManager* m = self.Get()) m->StartNow();
    });
}

// m_Starting makes InitializeUGSAndIAP do nothing until the attempt ends. Each way out of the
// start-up, good or bad, has to clear it, or the store could not be started again.
void IAPManager::StartNow()
{
    m_Starting = true;
    // The local store sells what the built-in catalogue lists, as a store console would.
    if (auto* local = dynamic_cast<sdk::LocalStore*>(&sdk::Store()); local && !local->HasCatalogue())
    {
        if (std::optional<std::string> text = platform::Resources::LoadText(kCATALOGUE))
            local->LoadCatalogueText(*text);
        else
            platform::Log::Warning(std::string("[IAPManager] no store catalogue ") + kCATALOGUE);
    }
    platform::Handle<IAPManager> self(this);
    // Compared again when the answer comes. DisposeObject raises the member, so an answer to a
    // start made before it is dropped even if the handle still finds the object.
    const uint64_t generation = m_Generation;
    sdk::Store().InitializeServices("production", [self, generation](sdk::ServicesState state, const std::string& error) {
        IAPManager* m = self.Get();
        if (!m || m->m_Generation != generation) return;
        if (state != sdk::ServicesState::Initialized)
        {
            platform::Log::Warning("[IAPManager] store services did not start: " + error);
            m->m_Starting = false;
            return;
        }
        m->RegisterProducts();
    });
}

void IAPManager::RegisterProducts()
{
    // A purchase delivered without a listener could not be granted, so start-up ends here before
    // the store is given any products.
    if (OnPurchaseReady.Count() == 0 || OnPurchaseComplete.Count() == 0)
    {
        platform::Log::Error("[IAPManager] the purchase events have no listener; the store is not started");
        m_Starting = false;
        return;
    }
    OnConnect.Invoke(true);
    std::vector<sdk::ProductDefinition> products;
    // AOS_ID serves as both ids, so the id in a store answer can be looked up directly in the shop
    // table. As consumables the products can be bought again once confirmed; limits are the game's
    // own matter, in IsValidProduct.
    for (const ProductData& p : TableManager::Instance()->GetShopPID())
        products.push_back({p.AOS_ID, p.AOS_ID, sdk::ProductType::Consumable});
    platform::Handle<IAPManager> self(this);
    const uint64_t generation = m_Generation;
    // Gives the listener callbacks the manager, or null once it is gone or has been disposed since
    // this start.
    auto live = [self, generation]() -> IAPManager* {
        IAPManager* m = self.Get();
        return m && m->m_Generation == generation ? m : nullptr;
    };
    sdk::StoreListener listener;
    listener.onInitialized = [live] {
        IAPManager* m = live();
        if (!m) return;
        platform::Log::Info("[IAPManager] store started");
        m->m_Starting = false;
        m->m_StartFailures = 0;
        m->m_IsInitialized = true;
        // The store can start more than once in a run. The token keeps this to one subscription,
        // and HasSubscriber notices when the event has been cleared since, in which case the token
        // is stale and a new one is taken.
        if (!m->m_ServerToken || !OnConnect.HasSubscriber(m->m_ServerToken))
            m->m_ServerToken = OnConnect.Subscribe([live](bool busy) {
                if (IAPManager* again = live()) again->OnConnectServer(busy);
            });
        // Sent after the subscription above, so OnConnectServer hears it and hides the loading
        // screen.
        OnConnect.Invoke(false);
        m->OnPurchaseReady.Invoke(false, 0);
    };
    listener.onInitializeFailed = [live](sdk::InitializationFailureReason reason, const std::string& message) {
        IAPManager* m = live();
        if (!m) return;
        // The failure is counted before the events go out, so a listener that asks for a new start
        // at once already gets the longer wait.
        m->OnStartFailed(message);
        OnConnect.Invoke(false);
        m->OnPurchaseReady.Invoke(true, static_cast<int>(reason));
    };
    listener.processPurchase = [live](const sdk::PurchaseEvent& e) {
        // Pending is returned even when the manager is gone or ConfirmPurchase gives up, so a
        // purchase that was not granted is not closed at the store.
        if (IAPManager* m = live()) m->ConfirmPurchase(e.product, e.transactionId, e.purchaseDateMs);
        // Confirmed by the confirm action once the grant is saved.
        return sdk::PurchaseProcessingResult::Pending;
    };
    listener.onPurchaseFailed = [live](const sdk::Product& product, const sdk::PurchaseFailureDescription& d) {
        IAPManager* m = live();
        if (!m) return;
        platform::Log::Notice("[IAPManager] purchase of " + product.definition.id + " failed: " + d.message);
        CouponManager::Instance()->SendPurchase(product.definition.id, product.metadata.localizedPrice, false, "",
                                                d.message);
        // The store is started again; its answer ends the busy state and refreshes the prices.
        m->OnPurchaseReady.Invoke(true, 2);
    };
    // A deferred purchase has no result yet, so this just ends the busy state. It touches nothing
    // but the static event and needs no live manager.
    listener.onDeferred = [](const sdk::Product&) { OnConnect.Invoke(false); };
    sdk::Store().Initialize(products, std::move(listener));
}

// Counts the failure before building the message, so the first one reports 1 s. Nothing is
// scheduled here: the wait applies when InitializeUGSAndIAP is called next.
void IAPManager::OnStartFailed(const std::string& why)
{
    m_Starting = false;
    m_IsInitialized = false;
    ++m_StartFailures;
    platform::Log::Warning("[IAPManager] the store could not start (" + why + "); next try in " +
                           std::to_string(static_cast<int>(StartBackoff(m_StartFailures))) + " s");
}

// True means a store request is under way, not that a connection exists. The loading screen is
// pushed if it is not there yet and otherwise shown again.
void IAPManager::OnConnectServer(bool isConnect)
{
    GameManager* gm = GameManager::Instance();
    if (!isConnect)
    {
        if (gm->HasKey<UINetworkLoading>()) gm->Hide<UINetworkLoading>();
        return;
    }
    if (!gm->HasKey<UINetworkLoading>()) gm->Push<UINetworkLoading>(Constants::kPREFAB_UI_COMMON_NETWORK_LOADING);
    gm->Show<UINetworkLoading>();
}

// m_Generation is raised while the other fields are reset, because going back to an old value
// would let callbacks of an earlier start match again. CancelInvoke drops a delayed start that is
// still waiting, and the token is zeroed because clearing OnConnect removed its subscription.
void IAPManager::DisposeObject()
{
    OnConnect.Clear();
    OnPurchaseReady.Clear();
    OnPurchaseComplete.Clear();
    OnPurchaseFailure.Clear();
    OnRevenue.Clear();
    m_PurcaseReceipt.clear();
    m_IsInitialized = false;
    m_Starting = false;
    m_StartFailures = 0;
    m_ServerToken = 0;
    ++m_Generation;
    CancelInvoke();
    SingletonGameObject<IAPManager>::DisposeObject();
}

// ---------------------------------------------------------------- purchases

bool IAPManager::Purchase(const ShopData& shopData)
{
    // The checks come before the busy state is raised, so a refused purchase leaves no loading
    // screen behind.
    if (!m_IsInitialized)
    {
        platform::Log::Warning("[IAPManager] a purchase was asked before the store started");
        return false;
    }
    std::optional<sdk::Product> product = sdk::Store().WithId(shopData.AOS_ID);
    if (!product)
    {
        platform::Log::Warning("[IAPManager] the store does not list " + shopData.AOS_ID);
        return false;
    }
    if (!product->availableToPurchase)
    {
        platform::Log::Warning("[IAPManager] the store cannot sell " + shopData.AOS_ID);
        return false;
    }
    if (product->transactionId.empty())
    {
        // Busy is raised before the store is asked, so an answer that arrives during the call can
        // still end it. The return value covers the request alone; the outcome comes through
        // processPurchase or onPurchaseFailed.
        OnConnect.Invoke(true);
        return sdk::Store().InitiatePurchase(shopData.AOS_ID, UtilManager::Instance()->GetNewGuid());
    }
    return sdk::Store().InitiatePurchase(shopData.AOS_ID, "");
}

// Grants nothing itself: the OnPurchaseComplete listener does, and then has to run the action it
// is given. With no shop row or no listener that action is never handed out, and the purchase
// stays pending at the store.
void IAPManager::ConfirmPurchase(const sdk::Product& product, const std::string& transactionId, int64_t dt)
{
    const ShopData* found = TableManager::Instance()->GetShopData(product.definition.id);
    if (!found)
    {
        platform::Log::Error("[IAPManager] no shop row sells " + product.definition.id + "; nothing is granted");
        return;
    }
    // Copied, because the confirm action keeps the row and may run after this call has returned.
    const ShopData row = *found;
    if (StoryManager::HasInstance() && StoryManager::Instance()->IsPlay()) PreviewTendency(row);
    if (OnPurchaseComplete.Count() == 0)
    {
        platform::Log::Error("[IAPManager] nobody takes completed purchases; nothing is granted");
        return;
    }
    platform::Handle<IAPManager> self(this);
    OnPurchaseComplete.Invoke(row, transactionId, dt, [self, row, transactionId, dt] {
        if (IAPManager* m = self.Get()) m->ConfirmAction(row, transactionId, dt);
    });
}

// Closes a purchase whose grant is done. The log and RECEIPT are updated before the store is told,
// and what follows the confirmation is reporting and display.
void IAPManager::ConfirmAction(const ShopData& row, const std::string& transactionId, int64_t dt)
{
    OnRevenue.Invoke(row.AOS_ID, 0);
    AddReceipt(row.AOS_ID, transactionId, dt);
    // The grant and RECEIPT are saved already (in the grant's write), so the store may forget it now.
    DataManager::Instance()->AddReceipt(row.AOS_ID);
    sdk::Store().ConfirmPendingPurchase(row.AOS_ID, transactionId);
    // The store may have no entry for the product, so the price falls back to 0.0 and the currency
    // to empty text, and both reports still go out.
    std::optional<sdk::ProductMetadata> meta = GetProductMetaData(row.AOS_ID);
    sdk::Attribution().TrackEvent(sdk::kAttributionOrderCompleted,
                                  {{"productId", row.AOS_ID},
                                   {"price", meta ? meta->localizedPrice : 0.0},
                                   {"currency", meta ? meta->isoCurrencyCode : std::string()},
                                   {"transactionId", transactionId}});
    CouponManager::Instance()->SendPurchase(row.AOS_ID, meta ? meta->localizedPrice : 0.0, true, transactionId, "");
    GameManager* gm = GameManager::Instance();
    if (gm->HasKey<UINetworkLoading>()) gm->Hide<UINetworkLoading>();
    if (UIToast* toast = PoolManager::Instance()->Pop<UIToast>())
        toast->SetToast(TextManager::FormatText(TextManager::Instance()->GetBundleText(7007),
                                                {TextManager::Instance()->GetBundleText(row.INDEX)}),
                        true, false, nullptr, 0);
    PopupManager::Instance()->RewardPopup(row.REWARD, PopupManager::RewardType::ShopPurchase, nullptr, nullptr);
    // Refreshes the views that show this kind of row. A package appears in the shop, the lobby,
    // the package list and the lobby icon popup, so four views are told.
    switch (row.TAB)
    {
        case ShopData::kTAB::Strength: gm->Notify<UIShop>(Enum(UIShop::kNOTIFY::ShowStrength)); break;
        case ShopData::kTAB::SingleItem: gm->Notify<UIShop>(Enum(UIShop::kNOTIFY::ShowSingleItem)); break;
        case ShopData::kTAB::Package:
            gm->Notify<UIShop>(Enum(UIShop::kNOTIFY::ShowPackage));
            gm->Notify<UILobby>(Enum(UILobby::kNOTIFY::UpdatePackage));
            gm->Notify<UIPackageListPopup>(Enum(UIPackageListPopup::kNOTIFY::UpdateContent));
            gm->Notify<UILobbyPackageIconPopup>(Enum(UILobbyPackageIconPopup::kNOTIFY::UpdatePackage));
            break;
        case ShopData::kTAB::None: break;
    }
}

// ---------------------------------------------------------------- the log

void IAPManager::AddReceipt(const std::string& productId, const std::string& transactionId, int64_t dt)
{
    if (productId.empty())
    {
        platform::Log::Error("[IAPManager] a purchase without a product id is not logged");
        return;
    }
    auto& list = m_PurcaseReceipt[productId];
    // A transaction already logged is not added again, so a purchase the store delivers twice
    // counts once toward the limits. Entries without a transaction id cannot be told apart and are
    // all kept.
    if (!transactionId.empty() && HasReceipt(productId, transactionId)) return;
    list.push_back(IAPData{"", dt, transactionId});
}

void IAPManager::AddReceipt(const IAPData& data) { AddReceipt(data.PID, data.TRANSACTION_ID, data.DT); }

bool IAPManager::HasReceipt(const std::string& productId, const std::string& transactionId) const
{
    auto it = m_PurcaseReceipt.find(productId);
    if (it == m_PurcaseReceipt.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const IAPData& d) { return d.TRANSACTION_ID == transactionId; });
}

int IAPManager::GetPurchasedCount(const std::string& productId) const
{
    if (DataManager::Instance()->CheckReceipt(productId)) return 0;
    auto it = m_PurcaseReceipt.find(productId);
    return it == m_PurcaseReceipt.end() ? 0 : static_cast<int>(it->second.size());
}

// Counts the log alone and does not ask RECEIPT, so the total can exceed the sum of the per-id
// counts.
int IAPManager::GetPurchasedCount() const
{
    int n = 0;
    for (const auto& [id, list] : m_PurcaseReceipt) n += static_cast<int>(list.size());
    return n;
}

// Compares each logged time with the local day of currentTime, so the count starts from 0 at local
// midnight without anything being reset.
int IAPManager::GetDailyPurchaseCount(const std::string& productId, int64_t currentTime) const
{
    auto it = m_PurcaseReceipt.find(productId);
    if (it == m_PurcaseReceipt.end()) return 0;
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                          [&](const IAPData& d) { return IsSameLocalDay(d.DT, currentTime); }));
}

// A limit of 0 means that limit is not set, and the daily one is read only when maxPurchase is 0.
// With maxPurchase 3, two logged purchases still allow another and three do not. A product with no
// log passes.
bool IAPManager::IsValidProduct(const std::string& productId, int maxPurchase, int dailyMaxPurchase,
                                int64_t currentTime) const
{
    if (productId.empty() || (maxPurchase == 0 && dailyMaxPurchase == 0)) return true;
    auto it = m_PurcaseReceipt.find(productId);
    if (it == m_PurcaseReceipt.end()) return true;
    if (maxPurchase != 0) return static_cast<int>(it->second.size()) < maxPurchase;
    return GetDailyPurchaseCount(productId, currentTime) < dailyMaxPurchase;
}

std::vector<std::string> IAPManager::GetPurchasedID() const
{
    std::vector<std::string> out;
    for (const auto& [id, list] : m_PurcaseReceipt)
        if (!list.empty()) out.push_back(id);
    return out;
}

// Empty text means there is no price to show: the store has not started or does not list the id.
std::string IAPManager::GetProductPriceString(const std::string& productId) const
{
    if (!m_IsInitialized) return "";
    std::optional<sdk::Product> p = sdk::Store().WithId(productId);
    return p ? p->metadata.localizedPriceString : std::string();
}

std::optional<sdk::ProductMetadata> IAPManager::GetProductMetaData(const std::string& productId) const
{
    std::optional<sdk::Product> p = sdk::Store().WithId(productId);
    if (!p) return std::nullopt;
    return p->metadata;
}

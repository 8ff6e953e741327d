/*
 * Runs the offerwall from opening to payout, driven by SDK events. ShowOfferwall stores the reward
 * callback and shows the content, or requests it and lets the ready event show it. Closing the
 * wall asks for the balance, a positive balance is spent, and the confirmed spend calls the
 * callback with that amount. The callback moves from m_RewardCallback to m_SpendCallback on the
 * way, which marks a spend under way and keeps a second one from starting.
 */
#include "services/TapjoyManager.h"

#include "data/Constants.h"
#include "frame/GameManager.h"
#include "frame/UINetworkLoading.h"
#include "platform/resources/Settings.h"
#include "platform/runtime/Log.h"
#include "platform/sdk/Offerwall.h"
#include "platform/sdk/Services.h"

namespace sdk = platform::sdk;

void TapjoyManager::EnsureTapjoySettingsEarly()
{
    // The offerwall stand-in needs no early settings; a scene component would get them here.
    if (auto* existing = platform::GameObject::FindObjectOfType<TapjoyManager>())
        platform::Log::Info("Offerwall settings applied early to " + existing->GetName());
}

bool TapjoyManager::IsConnected() const { return sdk::Offerwall().IsConnected(); }

bool TapjoyManager::TryConnect()
{
    if (sdk::Offerwall().IsConnected()) return true;
    const std::string key = platform::Settings::Get().String("offerwall.sdkKey");
    if (key.empty())
    {
        platform::Log::Error("[TapjoyManager] the offerwall has no SDK key");
        return false;
    }
    return sdk::Offerwall().Connect(key);
}

void TapjoyManager::initialization(const std::string& placementName)
{
    if (!TryConnect()) return;
    // Clearing first keeps a repeated initialization from stacking the loading handler. It also
    // removes other listeners, so they have to subscribe after this call.
    OnConnect.Clear();
    OnConnect.Subscribe(&TapjoyManager::NetworkLoading);
    Subscribe();
    m_PlacementName = placementName;
    m_Placement = sdk::Offerwall().CreatePlacement(placementName);
}

void TapjoyManager::Subscribe()
{
    // The SDK lives across restarts: its handlers are bound once.
    auto& wall = sdk::Offerwall();
    if (m_SubscribedTo == &wall) return;
    m_SubscribedTo = &wall;
    // The SDK's handlers can outlast this object, so they hold a handle and check it instead of
    // keeping a bare pointer.
    platform::Handle<TapjoyManager> self(this);
    wall.OnRequestSuccess.Subscribe([self](sdk::OfferwallPlacement* p) {
        // A request can succeed with nothing to show; no show event would follow, so the loading
        // layer is ended here.
        if (self.Get() && p && !p->IsContentAvailable()) OnConnect.Invoke(false);
    });
    wall.OnRequestFailure.Subscribe([self](sdk::OfferwallPlacement*, const std::string& error) {
        if (!self.Get()) return;
        platform::Log::Warning("[TapjoyManager] offerwall request failed: " + error);
        OnConnect.Invoke(false);
    });
    wall.OnContentReady.Subscribe([self](sdk::OfferwallPlacement* p) {
        TapjoyManager* m = self.Get();
        // Content that becomes ready without a pending ShowOfferwall is not opened.
        if (m && m->m_IsShowRequest && p) p->ShowContent();
    });
    wall.OnContentShow.Subscribe([self](sdk::OfferwallPlacement*) {
        if (self.Get()) OnConnect.Invoke(false);
    });
    wall.OnContentDismiss.Subscribe([self](sdk::OfferwallPlacement*) {
        TapjoyManager* m = self.Get();
        if (!m) return;
        m->m_IsShowRequest = false;
        sdk::Offerwall().GetCurrencyBalance();
        NetworkLoading(false);
    });
    wall.OnGetCurrencyBalanceResponse.Subscribe([self](const std::string&, int balance) {
        TapjoyManager* m = self.Get();
        // Balance answers count only when a caller is waiting and no spend is running. A balance
        // of 0 leaves the reward callback in place.
        if (!m || balance <= 0 || !m->m_RewardCallback || m->m_SpendCallback) return;
        NetworkLoading(true);
        m->m_SpendCallback = std::move(m->m_RewardCallback);
        m->m_RewardCallback = nullptr;
        // With a balance of 120, 120 is remembered here, spent, and later passed to the callback;
        // the number in the spend response is not used.
        m->m_SpendAmount = balance;
        sdk::Offerwall().SpendCurrency(balance);
    });
    // Paid only once the SDK has taken the currency back, so nothing is paid twice or for nothing.
    wall.OnSpendCurrencyResponse.Subscribe([self](const std::string&, int) {
        TapjoyManager* m = self.Get();
        if (!m || !m->m_SpendCallback) return;
        // Callback and amount are taken out before paying, so a repeated response finds no
        // callback, and the payout may open the wall again without its new state being wiped.
        auto pay = std::move(m->m_SpendCallback);
        m->m_SpendCallback = nullptr;
        const int amount = m->m_SpendAmount;
        m->m_SpendAmount = 0;
        if (amount > 0)
            pay(amount);
        else
            NetworkLoading(false);
    });
    wall.OnSpendCurrencyResponseFailure.Subscribe([self](const std::string& error) {
        TapjoyManager* m = self.Get();
        if (!m) return;
        platform::Log::Warning("[TapjoyManager] the offerwall currency could not be spent: " + error);
        // Nothing is paid, and clearing the callback lets a later balance answer start a new
        // spend.
        m->m_SpendCallback = nullptr;
        m->m_SpendAmount = 0;
        NetworkLoading(false);
    });
}

void TapjoyManager::ShowOfferwall(std::function<void(int)> rewardCallback)
{
    // Called directly as well as through OnConnect, because the event has no loading handler until
    // an initialization has connected.
    NetworkLoading(true);
    OnConnect.Invoke(true);
    m_RewardCallback = std::move(rewardCallback);
    const bool connected = sdk::Offerwall().IsConnected();
    const bool ready = m_Placement && m_Placement->IsContentReady();
    platform::Log::Info(std::string("[TapjoyManager] offerwall: connected ") + (connected ? "yes" : "no") +
                        ", content ready " + (ready ? "yes" : "no"));
    if (!m_Placement)
    {
        platform::Log::Warning("[TapjoyManager] the offerwall has no placement");
        NetworkLoading(false);
        return;
    }
    if (ready)
    {
        m_IsShowRequest = false;
        m_Placement->ShowContent();
        return;
    }
    if (!connected) TryConnect();
    // Set before the request, so the ready handler already sees it if the answer arrives during
    // the call.
    m_IsShowRequest = true;
    m_Placement->RequestContent();
}

void TapjoyManager::NetworkLoading(bool loading)
{
    GameManager* gm = GameManager::Instance();
    if (!loading)
    {
        if (gm->HasKey<UINetworkLoading>()) gm->Hide<UINetworkLoading>();
        return;
    }
    // The layer is pushed once and reused; hiding it when it was not pushed does nothing.
    if (!gm->HasKey<UINetworkLoading>()) gm->Push<UINetworkLoading>(Constants::kPREFAB_UI_COMMON_NETWORK_LOADING);
    gm->Show<UINetworkLoading>();
}

void TapjoyManager::DisposeObject()
{
    OnConnect.Clear();
    // The SDK handlers stay bound, but with both callbacks empty a late balance or spend response
    // stops at its guard.
    m_RewardCallback = nullptr;
    m_SpendCallback = nullptr;
    SingletonGameObject<TapjoyManager>::DisposeObject();
}

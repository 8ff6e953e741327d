/*
 * Starts the offerwall connection and runs the store's start-up signals and purchase log. The
 * store's events are raised synchronously inside InitializeUGSAndIAP, so a listener must subscribe
 * before that call to hear them.
 */
#include "services/ServiceManagers.h"


#include "data/Constants.h"
#include "frame/GameManager.h"
#include "frame/UINetworkLoading.h"
#include "platform/device/Device.h"
#include "platform/resources/Settings.h"
#include "platform/runtime/Log.h"
#include "platform/sdk/Services.h"
#include "shell/UITitle.h"

// ---------------------------------------------------------------- TapjoyManager

void TapjoyManager::EnsureTapjoySettingsEarly()
{
    // The offerwall stand-in needs no early settings; a scene component would get them here.
    if (auto* existing = platform::GameObject::FindObjectOfType<TapjoyManager>())
        platform::Log::Info("Offerwall settings applied early to " + existing->GetName());
}

void TapjoyManager::initialization(const std::string& placementName)
{
    auto& sdk = platform::sdk::Offerwall();
    m_Connected = sdk.Connect(platform::Settings::Get().String("offerwall.sdkKey"));
    if (!m_Connected) return;
    // The name is stored after a successful connection, so a failed one leaves the previous name
    // in place.
    m_PlacementName = placementName;
    sdk.CreatePlacement(placementName);
}

// ---------------------------------------------------------------- IAPManager

void IAPManager::InitializeUGSAndIAP()
{
    OnConnect.Invoke(true);
    // The store set-up arrives with the store wrapper; the stand-in reports ready at once.
    OnConnect.Invoke(false);
    // Raised after the connect pair has gone true then false, so a listener showing a loading
    // state has been told to end it first.
    OnPurchaseReady.Invoke(false, 0);
}

std::vector<std::string> IAPManager::GetPurchasedID() const
{
    // Returns a copy of the log's keys; later changes to the log don't reach it, and an empty log
    // gives an empty list.
    std::vector<std::string> out;
    for (const auto& [id, entry] : m_PurchaseLog) out.push_back(id);
    return out;
}

bool IAPManager::IsInitialized() const { return platform::sdk::Store().IsInitialized(); }

void IAPManager::DisposeObject()
{
    // Listeners are dropped along with the log, so they must subscribe again after a disposal.
    OnConnect.Clear();
    OnPurchaseReady.Clear();
    OnPurchaseComplete.Clear();
    m_PurchaseLog.clear();
    SingletonGameObject<IAPManager>::DisposeObject();
}


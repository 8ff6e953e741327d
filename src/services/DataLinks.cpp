/*
 * Fills the data bridge's six function slots with lambdas that forward to the cloud-save,
 * analytics, ad, store and attribution managers, so data code reaches them only through the
 * bridge.
 */
#include "services/DataLinks.h"

#include "data/DataBridge.h"
#include "services/ServiceManagers.h"

void InstallServiceDataLinks()
{
    // No lambda captures this reference, and a second run simply assigns the same slots again.
    DataBridge& b = DataBridge::Get();
    // Each link asks for the manager at call time: restart replaces some of them.
    b.SaveGame = [](const std::string& text, std::function<void(bool)> done) {
        GPGSManager::Instance()->SaveGame(text, std::move(done));
    };
    b.LoadGame = [](std::function<void(const std::string&)> done) {
        GPGSManager::Instance()->LoadGame(std::move(done));
    };
    b.SendEvent = [](const std::string& name, const EventParams& params) {
        FirebaseManager::Instance()->Event(name, params);
    };
    b.SetAdsIgnore = [](bool ignore) { AdmobManager::Instance()->m_IsAdsIgnore = ignore; };
    b.GetPurchasedID = [] { return IAPManager::Instance()->GetPurchasedID(); };
    b.SyncUserID = [] { AirBridgeManager::Instance()->SyncUserID(); };
}

// The game's own services behind the request side's links: the loading overlay, the title
// and shop screens, the popup factory, sounds, the games service, the store, attribution and
// the cloud functions.
#include "server/ServerLinks.h"

#include "frame/Bundle.h"
#include "frame/GameManager.h"
#include "frame/SoundManager.h"
#include "frame/UINetworkLoading.h"
#include "frame/UtilManager.h"
#include "platform/runtime/Log.h"
#include "platform/sdk/Cloud.h"
#include "platform/sdk/Services.h"
#include "server/ServerBridge.h"
#include "services/ServiceManagers.h"
#include "shell/PopupManager.h"
#include "shell/UIPackagePopup.h"
#include "shell/UIShop.h"
#include "shell/UITitle.h"

namespace
{
// Links already set (by tests or another owner) are kept.
template <class F, class L>
void Fill(F& link, L&& value)
{
    // An empty std::function tests false, so only an unset link takes the value, and installing
    // twice in a row changes nothing.
    if (!link) link = std::forward<L>(value);
}
}  // namespace

void InstallServerLinks()
{
    // The story links are not touched here: four have defaults from SetDefaults, and
    // GetListOfSelectIndex is left as it was.
    ServerBridge& b = ServerBridge::Get();
    // The links capture nothing and look their manager up on each call, so installing them does
    // not itself reach for a screen or service.
    Fill(b.ShowNetworkLoading, [] { GameManager::Instance()->Show<UINetworkLoading>(); });
    Fill(b.HideNetworkLoading, [] { GameManager::Instance()->Hide<UINetworkLoading>(); });
    Fill(b.IsNetworkLoadingShown, [] { return GameManager::Instance()->IsActive<UINetworkLoading>(); });
    Fill(b.NotifyTitle, [](int code) {
        // The number is cast without a check, so the ServerNotify constants must keep the values
        // of UITitle::kNOTIFY; a failed sign-in travels as 1.
        GameManager::Instance()->Notify<UITitle>(Enum(static_cast<UITitle::kNOTIFY>(code)));
    });
    // The same holds for UIShop::kNOTIFY, with 3 and 4.
    Fill(b.NotifyShop, [](int code) { GameManager::Instance()->Notify<UIShop>(Enum(static_cast<UIShop::kNOTIFY>(code))); });
    Fill(b.PopPackagePopup, [] {
        if (GameManager::Instance()->HasKey<UIPackagePopup>()) GameManager::Instance()->Pop<UIPackagePopup>();
    });
    Fill(b.PlayPurchaseSound, [] { SoundManager::Instance()->PlayEffect(kBUNDLE::SFX, Enum(kSFX::PURCHASE)); });
    Fill(b.ShowDuplicateAccessPopup, [] {
        PopupManager::Instance()->OneBtnLocalPopup(0, 10039, 0, true, [] { UtilManager::Instance()->KillApp(); });
    });
    Fill(b.GamesServiceLogin, [](std::function<void()> onSignedIn) { GPGSManager::Instance()->Login(std::move(onSignedIn)); });
    Fill(b.InitializeStore, [] { IAPManager::Instance()->InitializeUGSAndIAP(); });
    Fill(b.AttributionEvent, [](const std::string& name) {
        // The text has to match the name of an EventTrackingType value; one without a match is
        // logged and dropped, so no made-up number reaches the cast below.
        auto value = EnumInfoFor<AirBridgeManager::EventTrackingType>().ValueOf(name);
        if (!value)
        {
            platform::Log::Warning("unknown attribution event " + name);
            return;
        }
        AirBridgeManager::Instance()->EventLog(static_cast<AirBridgeManager::EventTrackingType>(*value));
    });
    Fill(b.CallFunction, [](const std::string& name, const std::string& argument,
                        std::function<void(bool ok, std::string data)> done) {
        // The caller's callback moves into the completion handler, because the answer can come
        // after this call has returned.
        platform::sdk::Cloud().CallFunction(name, argument, [done = std::move(done)](const platform::sdk::FunctionResult& r) {
            // Error and cancellation fold into one flag: a cancelled call without an error still
            // gives ok = false. The data is passed on in both cases, so a receiver has to look at
            // ok first.
            done(!r.error && !r.cancelled, r.data);
        });
    });
}

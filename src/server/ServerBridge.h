#pragma once
// The services of other subsystems that the requests and the local server call: story
// queries, the screens they notify, the games service, the store, attribution and the cloud
// functions. Each link is set once by the subsystem that owns the service (tests set fakes);
// an empty link means the service is not there and the call is skipped.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/TableData.h"

struct ServerBridge
{
    static ServerBridge& Get();
    // Puts every link back to its default (tests).
    static void Reset();

    // ---- story engine ----
    // The SELECT_INDEX values of the choices taken in the running episode, in order.
    std::function<std::vector<int>()> GetListOfSelectIndex;
    // TYPE of the episode row (DirectionData::kTYPE); 0 for an index without a row.
    // Default: the episode table.
    std::function<int(int index)> GetDirectionStoryType;
    // Default: the episode table.
    std::function<std::optional<DirectionData>(int index)> GetDirectionData;
    // The phone-call episodes. Default: the episode table's rows of TYPE Phone.
    std::function<std::vector<DirectionData>()> GetAllPhoneDirection;
    // JSON text of a Scripts asset ("Scripts/SELECT"); none when missing.
    // Default: the data layer's table loader.
    std::function<std::optional<std::string>(const std::string& path)> LoadScriptText;

    // ---- screens ----
    std::function<void()> ShowNetworkLoading;
    std::function<void()> HideNetworkLoading;
    std::function<bool()> IsNetworkLoadingShown;
    // UITitle::kNOTIFY: SignInSuccess 0, SignInFailure 1.
    std::function<void(int code)> NotifyTitle;
    // UIShop::kNOTIFY: RefreshPrice 3, UpdateSoldOut 4.
    std::function<void(int code)> NotifyShop;
    // Pops the package popup when it is registered.
    std::function<void()> PopPackagePopup;
    // The purchase sound effect (kSFX PURCHASE from the SFX bundle).
    std::function<void()> PlayPurchaseSound;
    // One-button popup with local text 10039, back key disabled; confirming quits the app.
    std::function<void()> ShowDuplicateAccessPopup;

    // ---- platform services ----
    // Signs in to the games service; `onSignedIn` runs once the player is signed in. A failed
    // sign-in is reported to the title by the games service itself.
    std::function<void(std::function<void()> onSignedIn)> GamesServiceLogin;
    // Starts the store's set-up again.
    std::function<void()> InitializeStore;
    // Attribution event by name ("Daily_First_AppOpen", "Retention_D2", ...).
    std::function<void(const std::string& name)> AttributionEvent;
    // Calls a cloud function with a text argument; `done` may run on any thread.
    std::function<void(const std::string& name, const std::string& argument,
                       std::function<void(bool ok, std::string data)> done)>
        CallFunction;
};

// Values the screens expect in their notifications.
namespace ServerNotify
{
inline constexpr int kTITLE_SIGN_IN_SUCCESS = 0;
inline constexpr int kTITLE_SIGN_IN_FAILURE = 1;
inline constexpr int kSHOP_REFRESH_PRICE = 3;
inline constexpr int kSHOP_UPDATE_SOLD_OUT = 4;
}  // namespace ServerNotify

#pragma once
// The hub screen. Every show reruns the same sequence: music, the bars and their badges, the
// daily check, the lobby character, then one of the lobby tutorial, the name prompt or the prompt
// chain (coupon, review, package list), each step handing on to the next exactly once.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/TableData.h"
#include "frame/Enum.h"
#include "frame/SLayer.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Task.h"
#include "story/VNStoryData.h"

class UICommonCharacter;
class UILobbyAD;
class UILobbyPackageIcon;
namespace platform::ui
{
class UISprite;
}

class UILobby : public SLayer
{
public:
    GAME_NESTED_ENUM(kNOTIFY, ShowReviewPopup = 0, UpdateRemainAdTime = 1, StopAllAnimation = 2,
                     CheckTendencyOpen = 3, UpdatePackage = 4)

    // The store-wait task gives up after this long, so the chain ends even when the store never starts.
    static constexpr float kSTORE_WAIT_LIMIT = 30.0f;
    // The provider named in the offerwall request.
    static constexpr const char* kOFFERWALL_NAME = "offerwall";

    // Tendency points gained in the closet and not yet shown on the map.
    static inline int a_LawfulQty = 0;
    static inline int a_ChaoticQty = 0;

    void Initialization() override;
    void DisposeObject() override;
    void Show() override;
    void Hide() override;
    void Notify(Enum code) override;
    void OnEscapeEvent() override;

    void ChageLobbyCharacter(std::optional<VNCharacterData> data);
    // Adds closet gains to the ones the map has not shown yet.
    void CheckTendencyOpen(int lawfulQty, int chaoticQty);
    void StopAllAnimation();
    void OnTouchOfferwall();
    // The offerwall's reward: n > 0 of the cash item.
    static void OnOfferwallReward(int n);
    void ShowCurrencySalePopup(std::function<void()> disposeCallback);
    void CallDeniedPopUp();
    void UpdateDailyCount();
    void UpdatePackageIcon();

    // Rules, kept free of the screen so they can be checked on their own.
    // Whether the daily update is due: stored stamp 0, or its year, month or day (each on its own)
    // smaller than now's.
    static bool IsDailyDue(int64_t attendanceTicks, int64_t nowTicks);
    enum class PackageCool
    {
        Open,        // no cool-down: open the list
        ResetFirst,  // cool-down over: reset it, then open the list
        Waiting,     // cool-down running: no list
    };
    static PackageCool PackageCoolState(int64_t coolTicks, int64_t nowTicks);
    static bool IsValidProduct(const ShopData& row);

    bool m_CheckReview = false;
    bool m_IsCheat = false;
    std::vector<ShopData> m_PackageItemList;
    platform::Handle<platform::GameObject> m_TransOfCharacter;
    platform::Handle<platform::GameObject> m_GridOfPackage;
    platform::Handle<UILobbyAD> m_LobbyAD;
    platform::Handle<platform::ui::UISprite> m_AD_Img;
    platform::Handle<UICommonCharacter> m_LobbyCharacter;
    platform::Handle<UILobbyPackageIcon> m_PackageIcon;

    bool IsWaitingForStore() const { return m_WaitForIAP && IsCoroutineRunning(m_WaitForIAP); }

protected:
    void Awake() override;

private:
    static void CallCheckInternetPopUp();
    void CheckCallback();
    void CheckCouponReward(std::function<void()> next);
    void CheckReviewPopup(std::function<void()> next);
    void CheckPackagePopup();
    void ShowPackageListPopup(std::function<void()> next);
    platform::Task WaitForIAPInitialization();
    void OpenPackageList(std::function<void()> next);
#ifdef GAME_DEV_TOOLS
    void OnTouchStoryCheatBtn();
    void OnTouchCheatAd();
    // The quick-time games in test mode, and the story object popup for the demo's key.
    void OnTouchCheatQTE();
    void OnTouchCheatObject();
    void OnTouchCheatEndingBook();
#endif

    platform::Event<SLayer*>::Token m_TopToken = 0;
    platform::TaskId m_WaitForIAP;
};

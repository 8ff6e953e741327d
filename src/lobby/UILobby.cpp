/*
 * Runs the lobby screen: it sets up the layers and the pooled character around it, and on each
 * showing refreshes them and then leads the player through a chain of prompts. The chain goes
 * notice, coupon, review, package list, and each link starts the next through a callback, because
 * popups and server answers finish later. The lobby tutorial and the name prompt come before it
 * and hold it back. Callbacks that need the lobby keep a handle and check it, since the lobby may
 * be gone when they run. The package list also waits for the store, in a coroutine that
 * StopAllAnimation cancels.
 */
#include "lobby/UILobby.h"
#include "shell/ShopOffer.h"

#include "story_screens/UIEnding.h"
#include "story_screens/UICheatMode.h"
#include "story_screens/UIQTE.h"
#include "story_screens/UIStoryObjectPopup.h"

#include <algorithm>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/Bundle.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/SoundManager.h"
#include "frame/TimeExtension.h"
#include "frame/UtilManager.h"
#include "lobby/LobbyOffers.h"
#include "lobby/UICommonCharacter.h"
#include "lobby/UILobbyNav.h"
#include "platform/device/Device.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "server/NetworkManager.h"
#include "services/ServiceManagers.h"
#include "shell/PopupManager.h"
#include "shell/UIPopUp.h"
#include "shell/UICurrencySalePopUp.h"
#include "shell/UIOverlays.h"
#include "shell/UIQuitPopup.h"
#include "shell/UITopBar.h"
#include "shell/UINotice.h"
#include "shell/UITutorial.h"
#include "story/StoryManager.h"
#include "shell/UIInputName.h"

namespace
{
// Reads the device's network state at the moment of the call; nothing is cached.
bool Offline()
{
    return platform::device::InternetReachability() == platform::device::NetworkReachability::NotReachable;
}

// The two branches call different overloads: one names the SFX bundle, the other leaves the source
// to the sound manager. Without a sound manager the call is silent.
void PlaySfx(kSFX sfx, bool fromBundle)
{
    if (!SoundManager::HasInstance()) return;
    if (fromBundle)
        SoundManager::Instance()->PlayEffect(kBUNDLE::SFX, sfx);
    else
        SoundManager::Instance()->PlayEffect(sfx);
}

// The one network popup the lobby raised; another is raised only once it has closed.
platform::Handle<UIPopUp> s_NetworkPopup;
#ifdef GAME_DEV_TOOLS
// The demo's lantern, sold as a story object.
constexpr int kCHEAT_OBJECT = 210;
#endif
}  // namespace


void UILobby::Awake()
{
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    m_TransOfCharacter = FindOptional(go, "Character");
    m_GridOfPackage = FindOptional(go, "PackageGrid");
    // The template may carry the object without its script, so the component is added when it is
    // not there already.
    if (platform::GameObject* ad = FindOptional(go, "LobbyAD"))
        m_LobbyAD = ad->GetComponent<UILobbyAD>() ? ad->GetComponent<UILobbyAD>() : ad->AddComponent<UILobbyAD>();
    // Each handler below that needs the lobby copies this handle and does nothing once the lobby
    // is gone.
    platform::Handle<UILobby> self(this);
    RegisterHandler(this, "OnTouchOfferwall", [self] {
        if (auto* lobby = self.Get()) lobby->OnTouchOfferwall();
    });
#ifdef GAME_DEV_TOOLS
    if (platform::GameObject* img = FindOptional(go, "Cheat/AdToggle")) m_AD_Img = img->GetComponent<UISprite>();
    RegisterHandler(this, "OnTouchStoryCheatBtn", [self] {
        if (auto* lobby = self.Get()) lobby->OnTouchStoryCheatBtn();
    });
    // These three buttons only send a request with a fixed amount and use no lobby state, so they
    // capture nothing.
    RegisterHandler(this, "OnTouchCheatStrengthBtn", [] { NetworkManager::Instance()->ReqCheatStrength(1000, nullptr); });
    RegisterHandler(this, "OnTouchCheatPinBtn", [] { NetworkManager::Instance()->ReqCheatPin(1000, nullptr); });
    RegisterHandler(this, "OnTouchCheattHintBtn", [] { NetworkManager::Instance()->ReqCheatHint(100, nullptr); });
    RegisterHandler(this, "OnTouchCheatAd", [self] {
        if (auto* lobby = self.Get()) lobby->OnTouchCheatAd();
    });
    RegisterHandler(this, "OnTouchCheatQTE", [self] {
        if (auto* lobby = self.Get()) lobby->OnTouchCheatQTE();
    });
    RegisterHandler(this, "OnTouchCheatObject", [self] {
        if (auto* lobby = self.Get()) lobby->OnTouchCheatObject();
    });
    RegisterHandler(this, "OnTouchCheatEndingBook", [self] {
        if (auto* lobby = self.Get()) lobby->OnTouchCheatEndingBook();
    });
#else
    // Developer buttons exist only in developer builds.
    if (platform::GameObject* cheat = FindOptional(go, "Cheat")) cheat->SetActive(false);
#endif
}

// Order matters here: a pool must be created before anything is popped from it. The icon pool
// therefore precedes UpdatePackageIcon, and the character pool precedes the Pop that fills
// m_LobbyCharacter.
void UILobby::Initialization()
{
    SLayer::Initialization();
    GameManager* gm = GameManager::Instance();
    PoolManager* pools = PoolManager::Instance();
    pools->Create<UILobbyPackageIcon>(Constants::kPREFAB_UI_LOBBY_PACKAGE_ICON, 1);
    UpdatePackageIcon();
    gm->Push<UITopBar>(Constants::kPREFAB_UI_COMMON_TOP_BAR);
    gm->Push<UILobbyNav>(Constants::kPREFAB_UI_LOBBY_NAV);
    pools->Create<UICommonCharacter>(Constants::kPREFAB_UI_CHARACTER, 1);
    platform::GameObject* anchor = m_TransOfCharacter.Get();
    m_LobbyCharacter = pools->Pop<UICommonCharacter>(anchor ? &anchor->GetTransform() : &GetTransform());
    // An empty character list would leave Show with no one to display, so character 2 is requested
    // as seen.
    if (UserData* user = DataManager::Instance()->UserData(); user && user->LOBBYCHARACTER.empty())
        NetworkManager::Instance()->ReqSeenLobbyCharacter(2, nullptr);
    // The subscriber does nothing, but its token must be kept so that DisposeObject can
    // unsubscribe it.
    m_TopToken = GameManager::OnChangeTopLayer.Subscribe([](SLayer*) {});
    // Everything starts hidden, the nav and the character included, so nothing of the lobby
    // appears before the choice below.
    Hide();
    const StoryData* story = DataManager::Instance()->UserStoryData();
    // Only scene 0 of round 0, or no story data, counts as a new player. Scene 0 of round 1 is a
    // player between episodes and gets the lobby.
    if (story && (story->SCENE_NUMBER != 0 || story->ROUND != 0))
    {
        Show();
        return;
    }
    // A new player goes straight into the first episode; the story flow shows the lobby later.
    platform::Handle<UILobby> self(this);
    // The lobby is hidden from the story's callback, through the handle, in case it has been
    // disposed of by then.
    StoryManager::Instance()->EnterStory([self] {
        if (auto* lobby = self.Get()) lobby->Hide();
    });
}

// Gives back what Initialization took, the character and the subscription, before the base class
// disposes of the layer. Both members are cleared, so a second call finds nothing to release.
void UILobby::DisposeObject()
{
    if (UICommonCharacter* view = m_LobbyCharacter.Get()) view->DisposeObject();
    m_LobbyCharacter = nullptr;
    if (m_TopToken) GameManager::OnChangeTopLayer.Unsubscribe(m_TopToken);
    m_TopToken = 0;
    SLayer::DisposeObject();
}

// The nav and the character are separate objects and have to be hidden along with the layer. The
// top bar is left alone, as other screens use it too; callers that want it gone hide it
// themselves.
void UILobby::Hide()
{
    SLayer::Hide();
    GameManager::Instance()->Hide<UILobbyNav>();
    if (UICommonCharacter* view = m_LobbyCharacter.Get()) view->Hide();
}

// Can be called repeatedly: the nav and the top bar are pushed only when absent, then shown and
// notified. The prompts come last, and each early return below leaves them out for this showing.
void UILobby::Show()
{
    SLayer::Show();
    GameManager* gm = GameManager::Instance();
    if (Offline()) CallCheckInternetPopUp();
    if (SoundManager::HasInstance()) SoundManager::Instance()->PlayBGM(kBUNDLE::BGM, EnumName(kBGM::LOBBY));
    if (!gm->HasKey<UILobbyNav>()) gm->Push<UILobbyNav>(Constants::kPREFAB_UI_LOBBY_NAV);
    gm->Show<UILobbyNav>();
    if (!gm->HasKey<UITopBar>()) gm->Push<UITopBar>(Constants::kPREFAB_UI_COMMON_TOP_BAR);
    gm->Show<UITopBar>();
    // The notifications need their layers to exist, so they follow the pushes above.
    gm->Notify<UILobbyNav>(UILobbyNav::kNOTIFY::CheckExpedition);
    gm->Notify<UITopBar>(UITopBar::kNOTIFY::ShowTendency);
    gm->Notify<UITopBar>(UITopBar::kNOTIFY::EndTempTendency);
    gm->Notify<UILobbyNav>(UILobbyNav::kNOTIFY::CheckMemoryReward);
    gm->Notify<UILobbyNav>(UILobbyNav::kNOTIFY::CheckInterrogateOpen);
    gm->Notify<UILobbyNav>(UILobbyNav::kNOTIFY::CheckCharacterOpen);
    gm->Notify<UILobbyNav>(UILobbyNav::kNOTIFY::CheckPhoneOpen);
    UpdateDailyCount();

    UserData* user = DataManager::Instance()->UserData();
    const CharacterSettingData* shown = nullptr;
    if (user)
        for (const CharacterSettingData& entry : user->LOBBYCHARACTER)
            if (entry.IS_NOWON)
            {
                // The first entry marked as shown wins if several are.
                shown = &entry;
                break;
            }
    if (!shown)
    {
        platform::Log::Error("UILobby: no lobby character is marked as shown");
        return;
    }
    // The character data is set before the view is shown, so an earlier character does not flash
    // up.
    ChageLobbyCharacter(UICommonCharacter::ReturnCharData(shown->CHARACTER, 0, 1));
    if (UICommonCharacter* view = m_LobbyCharacter.Get()) view->Show();

    platform::Handle<UILobby> self(this);
    auto chain = [self] {
        if (auto* lobby = self.Get()) lobby->CheckCallback();
    };
    // No null check is needed here: a shown entry can only have come from an existing user.
    if (user->TUTORIAL_CLEAR.LOBBY_DT == 0)
    {
        if (!gm->HasKey<UITutorial>()) gm->Push<UITutorial>(Constants::kPREFAB_UI_TUTORIAL);
        if (gm->HasKey<UITutorial>())
        {
            // Returning here keeps the prompts from opening over the tutorial.
            gm->Notify<UITutorial>(UITutorial::TUTORIALTYPE::Lobby);
            return;
        }
        // The prompts wait until the lobby tutorial has run; without its screen it cannot run yet.
        platform::Log::Warning("UILobby: the lobby tutorial cannot open; its prompts wait until it has run");
        return;
    }
    if (user->NAME.empty())
    {
        // The callback is set in the push initialiser, and the prompt chain resumes through it.
        // The return below then prevents CheckCallback from also running straight away.
        gm->Push<UIInputName>([chain](UIInputName* prompt) { prompt->m_Callback = chain; },
                              Constants::kPREFAB_UI_POPUP_INPUT_NAME);
        if (gm->HasKey<UIInputName>()) return;
        platform::Log::Warning("UILobby: the name prompt cannot open; going on with the prompts");
    }
    CheckCallback();
}

// A name unknown to this enum is ignored. ShowReviewPopup only sets a flag, which the review step
// of the next prompt chain reads; the other handled codes act at once.
void UILobby::Notify(Enum code)
{
    // Senders use their own copy of this enum; the name is what they mean.
    auto value = EnumInfoFor<kNOTIFY>().ValueOf(code.Name());
    if (!value) return;
    switch (static_cast<kNOTIFY>(*value))
    {
        case kNOTIFY::ShowReviewPopup: m_CheckReview = true; break;
        case kNOTIFY::UpdateRemainAdTime: UpdateDailyCount(); break;
        case kNOTIFY::StopAllAnimation: StopAllAnimation(); break;
        case kNOTIFY::CheckTendencyOpen: break;
        case kNOTIFY::UpdatePackage: UpdatePackageIcon(); break;
    }
}

// Empty data keeps the character already on view.
void UILobby::ChageLobbyCharacter(std::optional<VNCharacterData> data)
{
    if (!data) return;
    if (UICommonCharacter* view = m_LobbyCharacter.Get()) view->InitMyData(UICommonCharacter::CharacterType::LOBBY, data);
}

void UILobby::CheckTendencyOpen(int lawfulQty, int chaoticQty)
{
    // Gains of several closet visits wait together until the map has shown them.
    a_LawfulQty += lawfulQty;
    a_ChaoticQty += chaoticQty;
}

// Also cancels the wait for the store, so the package list cannot open later over whatever the
// player has moved on to. The handle is cleared so that it is not stopped twice.
void UILobby::StopAllAnimation()
{
    if (UICommonCharacter* view = m_LobbyCharacter.Get()) view->StopAllAnimation();
    if (m_WaitForIAP) StopCoroutine(m_WaitForIAP);
    m_WaitForIAP = {};
}

// ---------------------------------------------------------------- prompts

void UILobby::CallCheckInternetPopUp()
{
    // An open popup is kept, so Show and CheckPackagePopup can both call this in one pass without
    // stacking two.
    if (UIPopUp* open = s_NetworkPopup.Get(); open && open->GetGameObject()->IsActiveSelf()) return;
    s_NetworkPopup = PopupManager::Instance()->OneBtnLocalPopup(0, 8019, 0, true, [] {
        // The handle is cleared before the network is checked again; with the old popup still
        // active, the guard above would refuse to raise the next one. The question thus returns
        // until the device is online.
        s_NetworkPopup = nullptr;
        if (Offline()) CallCheckInternetPopUp();
    });
}

// Starts the chain once the tutorial and the name are out of the way. Each step receives the rest
// as a callback, so the review waits for the coupon and the package list for the review. If the
// lobby goes away in between, the chain ends there.
void UILobby::CheckCallback()
{
    UINotice::OpenOnLobby();
    platform::Handle<UILobby> self(this);
    CheckCouponReward([self] {
        UILobby* lobby = self.Get();
        if (!lobby) return;
        lobby->CheckReviewPopup([self] {
            if (auto* l = self.Get()) l->CheckPackagePopup();
        });
    });
}

void UILobby::CheckCouponReward(std::function<void()> next)
{
    CouponManager* coupon = CouponManager::Instance();
    // With nothing to confirm the chain goes on at once, in the same call.
    if (!coupon->needConfirm)
    {
        platform::Log::Info("1. coupon: nno coupon");
        next();
        return;
    }
    platform::Log::Info("1. coupon: need confirm!");
    // The service may answer more than once or not at all on failure; the chain goes on once.
    auto once = std::make_shared<std::function<void()>>(std::move(next));
    coupon->ConfirmReward([once] {
        if (!*once) return;
        // The callback is moved out and the shared one emptied before it runs, so a second answer,
        // even one arriving during the run, finds nothing to call. The explicit null is needed
        // because a moved-from std::function has no guaranteed state.
        auto run = std::move(*once);
        *once = nullptr;
        run();
    });
}

// Asks for a review only when it was requested and the player stands at scene 0 of a later round.
// In round 0 the request stays pending; at another scene of a later round it is dropped unasked.
// For example, round 2 scene 0 asks, while round 2 scene 5 clears the flag and moves on.
void UILobby::CheckReviewPopup(std::function<void()> next)
{
    platform::Log::Info(std::string("2. review: ") + (m_CheckReview ? "True" : "False"));
    const StoryData* story = DataManager::Instance()->UserStoryData();
    if (story && story->ROUND != 0 && m_CheckReview)
    {
        if (story->SCENE_NUMBER == 0)
        {
            platform::Handle<UILobby> self(this);
            PopupManager::Instance()->ReviewPopup([self, next = std::move(next)] {
                // The flag is cleared on the answer, not on opening. The chain goes on even
                // without the lobby, because the next step checks its own handle.
                if (auto* lobby = self.Get()) lobby->m_CheckReview = false;
                next();
            });
            return;
        }
        m_CheckReview = false;
    }
    next();
}

void UILobby::CheckPackagePopup()
{
    platform::Log::Info("3. package");
    if (Offline()) CallCheckInternetPopUp();
    if (IAPManager::Instance()->IsInitialized())
    {
        ShowPackageListPopup(nullptr);
        return;
    }
    // A second showing may come while an earlier wait is still running; stopping it first leaves
    // one wait and so one package list.
    if (m_WaitForIAP) StopCoroutine(m_WaitForIAP);
    m_WaitForIAP = StartCoroutine(WaitForIAPInitialization());
}

// Polls once per frame until the store is ready or the limit is reached. Each way out clears
// m_WaitForIAP, so StopAllAnimation does not try to stop a coroutine that has ended.
platform::Task UILobby::WaitForIAPInitialization()
{
    platform::Log::Info("WaitForIAPInitialization: start waiting!");
    double waited = 0;
    while (!IAPManager::Instance()->IsInitialized())
    {
        // The limit is tested before the wait, so running out of time ends the coroutine without a
        // popup.
        if (waited >= kSTORE_WAIT_LIMIT)
        {
            platform::Log::Warning("WaitForIAPInitialization: the store did not start; no package list this time");
            m_WaitForIAP = {};
            co_return;
        }
        co_await platform::NextFrame{};
        // Unscaled time keeps the limit in real seconds even if the game's time scale is slowed or
        // zero.
        waited += platform::Clock::Get().UnscaledDeltaTime();
    }
    m_WaitForIAP = {};
    ShowPackageListPopup(nullptr);
}

// Zero means no cooldown is set. Otherwise both times are cut to whole seconds, and the end must
// lie strictly before now: an end at 100.9 s still waits at 100.2 s, as both are second 100, and
// is over from 101.0 s.
UILobby::PackageCool UILobby::PackageCoolState(int64_t coolTicks, int64_t nowTicks)
{
    if (coolTicks == 0) return PackageCool::Open;
    // Compared in whole seconds of the device clock.
    if (coolTicks / DateTime::kTicksPerSecond < nowTicks / DateTime::kTicksPerSecond) return PackageCool::ResetFirst;
    return PackageCool::Waiting;
}

// Takes over `next` and sees that it is not lost: it becomes the popup's end callback, or runs at
// once if the popup could not be opened. An already open list is reused and its callback replaced.
void UILobby::OpenPackageList(std::function<void()> next)
{
    GameManager* gm = GameManager::Instance();
    if (!gm->HasKey<UIPackageListPopup>()) gm->Push<UIPackageListPopup>(Constants::kPREFAB_UI_POPUP_PACKAGE_LIST);
    UIPackageListPopup* popup = gm->GetObject<UIPackageListPopup>();
    if (!popup)
    {
        platform::Log::Warning("UILobby: the package list cannot open");
        if (next) next();
        return;
    }
    popup->m_EndCallback = std::move(next);
}

void UILobby::ShowPackageListPopup(std::function<void()> next)
{
    const AdData* ad = DataManager::Instance()->UserAdData();
    // Without ad data the cooldown counts as zero, so the list opens.
    const int64_t cool = ad ? ad->PACKAGE_POPUP_COOL_EDDT : 0;
    const int64_t now = TimeExtension::GetLocalTicks();
    switch (PackageCoolState(cool, now))
    {
        case PackageCool::Open: OpenPackageList(std::move(next)); return;
        case PackageCool::ResetFirst:
        {
            platform::Handle<UILobby> self(this);
            // A lambda's captures are const, so `next` could not be moved out of it directly; the
            // shared pointer allows that when the answer arrives.
            auto shared = std::make_shared<std::function<void()>>(std::move(next));
            // An expired cooldown is first reset on the server, and the list opens only from the
            // answer. If the lobby is gone by then, neither the list nor `next` runs.
            NetworkManager::Instance()->ReqSetPackageCool(true, [self, shared] {
                if (auto* lobby = self.Get()) lobby->OpenPackageList(std::move(*shared));
            });
            return;
        }
        case PackageCool::Waiting:
        {
            // Used for the log only. 3725 seconds left prints as 1Hrs 2Min 5Sec.
            const int64_t remain = (cool - now) / DateTime::kTicksPerSecond;
            platform::Log::Info("Remain Cool Time: " + std::to_string(remain / 3600) + "Hrs " +
                                std::to_string(remain / 60 % 60) + "Min " + std::to_string(remain % 60) + "Sec");
            if (next) next();
            return;
        }
    }
}

// ---------------------------------------------------------------- daily check and package icon

bool UILobby::IsDailyDue(int64_t attendanceTicks, int64_t nowTicks)
{
    // No attendance recorded yet, so the daily update is due.
    if (attendanceTicks == 0) return true;
    const DateTime t(attendanceTicks), now(nowTicks);
    // Compares calendar dates, not elapsed hours: 23:59 to 00:01 is already a new day. A later
    // date has at least one larger part, so from 31 January to 1 February the month decides
    // although the day is smaller. On the same date no part is larger and nothing is due.
    return t.Year() < now.Year() || t.Month() < now.Month() || t.Day() < now.Day();
}

// Runs on each showing and on UpdateRemainAdTime; the date check keeps it from requesting again
// once today's attendance is recorded. The ad button is refreshed either way, without waiting for
// the answer.
void UILobby::UpdateDailyCount()
{
    const UserData* user = DataManager::Instance()->UserData();
    if (user && IsDailyDue(user->ATTENDANCE_DT, TimeExtension::GetLocalTicks())) NetworkManager::Instance()->ReqUpdateDaily();
    if (UILobbyAD* ad = m_LobbyAD.Get()) ad->SetMyState();
}

bool UILobby::IsValidProduct(const ShopData& row) { return ShopOffer::IsOffered(row); }

// Rebuilds the list of offered packages from nothing, then makes the icon match it: one icon for
// the whole list, none when it is empty. It can be called again after a purchase or a change of
// offers.
void UILobby::UpdatePackageIcon()
{
    m_PackageItemList.clear();
    for (int index : {Constants::kSHOP_LOBBY_PACKAGE_AP_300, Constants::kSHOP_LOBBY_PACKAGE_AP_550,
                      Constants::kSHOP_LOBBY_PACKAGE_AP_750})
    {
        const ShopData* row = TableManager::Instance()->GetShopData(index);
        if (!row)
        {
            platform::Log::Error(std::to_string(index) + " is null");
            // A product missing from the table is logged and skipped, so the remaining ones still
            // appear.
            continue;
        }
        if (IsValidProduct(*row)) m_PackageItemList.push_back(*row);
    }
    if (!m_PackageItemList.empty())
    {
        // The icon is popped once and reused on later updates; popping each time would leave extra
        // icons in the grid.
        if (!m_PackageIcon)
        {
            platform::GameObject* grid = m_GridOfPackage.Get();
            m_PackageIcon = PoolManager::Instance()->Pop<UILobbyPackageIcon>(grid ? &grid->GetTransform() : &GetTransform());
        }
        if (UILobbyPackageIcon* icon = m_PackageIcon.Get()) icon->UpdateUI(m_PackageItemList);
    }
    else if (UILobbyPackageIcon* icon = m_PackageIcon.Get())
    {
        icon->DisposeObject();
        // Clearing the handle lets a later offer pop an icon again.
        m_PackageIcon = nullptr;
    }
}

// ---------------------------------------------------------------- buttons

void UILobby::OnEscapeEvent()
{
    // Cancels a pending store wait first, so the package list does not open over the quit
    // question.
    StopAllAnimation();
    PlaySfx(kSFX::BACK, true);
    // With house ads to show, the quit question carries their banners.
    if (GameManager::Instance()->HasKey<UIQuitPopup>()) return;
    // The ads are loaded only when no quit popup is open. With none to show, the plain two-button
    // question is used instead.
    if (auto ads = UIQuitPopup::LoadHouseAds(); !ads.empty())
    {
        UIQuitPopup::Open(ads, nullptr);
        return;
    }
    // Quitting is a request the frame loop honours after this frame, never inside the button.
    PopupManager::Instance()->TwoBtnBundlePopup(1250, 1251, 0, 1008, 1007, true, nullptr,
                                                [] { UtilManager::Instance()->KillApp(); });
}

// Zero or a negative amount sends no request.
void UILobby::OnOfferwallReward(int n)
{
    if (n > 0) NetworkManager::Instance()->ReqOfferwall(kOFFERWALL_NAME, n);
}

void UILobby::OnTouchOfferwall()
{
    StopAllAnimation();
    PlaySfx(kSFX::PURCHASE, true);
    // The callback captures no lobby, so a reward is still requested if the lobby has closed while
    // the offerwall was open.
    TapjoyManager::Instance()->ShowOfferwall([](int n) { OnOfferwallReward(n); });
}

// The popup takes over the callback; the lobby keeps no copy.
void UILobby::ShowCurrencySalePopup(std::function<void()> disposeCallback)
{
    UICurrencySalePopUp::Open(std::move(disposeCallback));
}

void UILobby::CallDeniedPopUp() { UIDeniedPopUp::Call(); }

#ifdef GAME_DEV_TOOLS
// Leaves the lobby for the cheat screen. Hide does not cover the top bar, so its tendency display
// is switched off separately.
void UILobby::OnTouchStoryCheatBtn()
{
    PlaySfx(kSFX::CONFIRM, false);
    GameManager* gm = GameManager::Instance();
    if (!gm->HasKey<UICheatMode>()) gm->Push<UICheatMode>(Constants::kPREFAB_UI_STORY_CHEAT_MODE);
    Hide();
    gm->Notify<UITopBar>(UITopBar::kNOTIFY::HideTendency);
    gm->Show<UICheatMode>();
}

void UILobby::OnTouchCheatAd()
{
    // The old state is kept for choosing the sprite, because the flag has already been flipped by
    // then.
    const bool wasOn = m_IsCheat;
    m_IsCheat = !m_IsCheat;
    if (platform::ui::UISprite* img = m_AD_Img.Get()) img->SetSpriteName(wasOn ? "Btn_Setting_Toggle_Off" : "Btn_Setting_Toggle_On");
    // The toggle sets the skip to its new state, so it can be switched off again.
    AdmobManager::Instance()->m_IsAdsIgnore = m_IsCheat;
}

void UILobby::OnTouchCheatQTE()
{
    PlaySfx(kSFX::CONFIRM, false);
    GameManager* gm = GameManager::Instance();
    if (!gm->HasKey<UIQTE>()) gm->Push<UIQTE>(Constants::kPREFAB_UI_QTE);
    Hide();
    // The notification starts the test run, so the layer must have been pushed before it.
    gm->Notify<UIQTE>(UIQTE::kNOTIFY::TestInit);
}

// Nothing in the game opens the ending book; developers reach it from here.
void UILobby::OnTouchCheatEndingBook()
{
    PlaySfx(kSFX::CONFIRM, false);
    GameManager* gm = GameManager::Instance();
    if (!gm->HasKey<UIEnding>()) gm->Push<UIEnding>(Constants::kPREFAB_UI_ENDING);
    // A failed push leaves the layer absent; returning before Hide keeps the lobby on screen
    // instead of an empty one.
    if (!gm->HasKey<UIEnding>()) return;
    Hide();
    gm->Hide<UITopBar>();
    gm->Show<UIEnding>();
}

void UILobby::OnTouchCheatObject()
{
    PlaySfx(kSFX::CONFIRM, false);
    GameManager* gm = GameManager::Instance();
    if (!gm->HasKey<UIStoryObjectPopup>()) gm->Push<UIStoryObjectPopup>(Constants::kPREFAB_UI_POPUP_STORY_OBJECT);
    VNSelectPayData key;
    // Builds the kind of price a story choice would carry, one unit of the cheat object, and hands
    // it to the popup. The lobby stays visible underneath.
    key.NEED_INDEX = kCHEAT_OBJECT;
    key.NEED_QTY = 1;
    if (UIStoryObjectPopup* popup = gm->GetObject<UIStoryObjectPopup>()) popup->UpdateUI(key);
}
#endif

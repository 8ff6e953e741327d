/*
 * Takes the player from the loaded bundles through sign-in and coupon registration to the lobby.
 * Notify codes and button handlers start the steps, and the network answers come back through
 * callbacks. CompleteBundle loads the tables and tries the stored login; a success leads to
 * RegistCoupon, which swaps the sign-in buttons for touch-to-start, and a failure shows the
 * sign-in buttons. OnTouchStart then prepares the game data, and GetRewardList replaces the title
 * with the lobby. Registration and the reward list share one retry counter, and their callbacks
 * hold a Handle because the title may be gone when they run.
 */
#include "shell/UITitle.h"

#include <cctype>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/MemoryManager.h"
#include "data/TableManager.h"
#include "frame/GameManager.h"
#include "frame/TimeExtension.h"
#include "frame/UINetworkLoading.h"
#include "frame/UtilManager.h"
#include "lobby/UILobby.h"
#include "platform/device/Device.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITemplate.h"
#include "server/NetworkManager.h"
#include "services/ActiveUserTracker.h"
#include "services/ServiceManagers.h"
#include "services/UICoupon.h"
#include "shell/PopupManager.h"
#include "shell/ShellServices.h"
#include "shell/UISetting.h"
#include "story/StoryManager.h"
#include "story_screens/UISpineCharacter.h"

namespace
{
std::string Upper(std::string s)
{
    // toupper is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the cast to unsigned char first.
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The loading layer is pushed on first use and afterwards just shown again; HideNetworkLoading
// hides it without removing it.
void ShowNetworkLoading()
{
    auto* gm = GameManager::Instance();
    if (!gm->HasKey<UINetworkLoading>()) gm->Push<UINetworkLoading>(Constants::kPREFAB_UI_COMMON_NETWORK_LOADING);
    gm->Show<UINetworkLoading>();
}

void HideNetworkLoading() { GameManager::Instance()->Hide<UINetworkLoading>(); }
}  // namespace

// A node that the template lacks leaves its pointer null, which is why the other methods test each
// one before use. The handler names are plain strings and must stay equal to the messages the
// template sends.
void UITitle::Awake()
{
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    m_RootOfButtons = FindOptional(go, "Buttons");
    m_RootOfSignInButtons = FindOptional(go, "Buttons/SignIn");
    m_RootOfBtnGoogle = FindOptional(go, "Buttons/SignIn/Google");
    m_RootOfBtnApple = FindOptional(go, "Buttons/SignIn/Apple");
    m_RootOfBtnTouchToStart = FindOptional(go, "Buttons/TouchToStart");
    if (auto* l = FindOptional(go, "DebugLabel")) m_CurrentLabel = l->GetComponent<UILabel>();
    RegisterHandler(this, "OnTouchGoogle", [this] { OnTouchGoogle(); });
    RegisterHandler(this, "OnTouchApple", [this] { OnTouchApple(); });
    RegisterHandler(this, "OnTouchGuest", [this] { OnTouchGuest(); });
    RegisterHandler(this, "OnTouchSetting", [this] { OnTouchSetting(); });
    RegisterHandler(this, "OnTouchCoupon", [this] { OnTouchCoupon(); });
    RegisterHandler(this, "OnTouchStart", [this] { OnTouchStart(); });
}

// IsActiveSelf reads an object's own flag and not its parents', so the common button root is
// checked along with the sign-in group.
bool UITitle::SignInButtonsShown() const
{
    return m_RootOfButtons && m_RootOfButtons->IsActiveSelf() && m_RootOfSignInButtons &&
           m_RootOfSignInButtons->IsActiveSelf();
}

bool UITitle::TouchToStartShown() const
{
    return m_RootOfButtons && m_RootOfButtons->IsActiveSelf() && m_RootOfBtnTouchToStart &&
           m_RootOfBtnTouchToStart->IsActiveSelf();
}

// The whole button group stays hidden until the sign-in result is known; SignInFailure or a
// finished registration brings it back. A loading layer left active from before is hidden here
// too.
void UITitle::Initialization()
{
    SLayer::Initialization();
    if (m_RootOfButtons) m_RootOfButtons->SetActive(false);
    if (m_RootOfBtnGoogle) m_RootOfBtnGoogle->SetActive(true);
    if (m_RootOfBtnApple) m_RootOfBtnApple->SetActive(false);
    if (GameManager::Instance()->IsActive<UINetworkLoading>()) HideNetworkLoading();
    shell::PlayBGM("TITLE");
}

void UITitle::Notify(Enum code)
{
    // The code is looked up by its name in kNOTIFY, not by its enum type, so renaming an
    // enumerator also changes which notifications are accepted. Unknown names are ignored.
    auto value = EnumInfoFor<kNOTIFY>().ValueOf(code.Name());
    if (!value) return;
    switch (static_cast<kNOTIFY>(*value))
    {
        case kNOTIFY::SignInSuccess: SignInSuccess(); break;
        case kNOTIFY::SignInFailure: SignInFailure(); break;
        case kNOTIFY::CompleteBundle: CompleteBundle(); break;
        case kNOTIFY::ClearEnding: ClearEnding(); break;
    }
}

// The tables and server texts are loaded before AutoSignIn, which may go straight on to the next
// screen state.
void UITitle::CompleteBundle()
{
    TableManager::Instance()->LoadDefaultBundles();
    shell::LoadServerTextTable();
    AutoSignIn();
}

// With a stored login type the request goes out without a touch. With None no request is made, and
// SignInFailure is called directly because it is the way to the sign-in buttons.
void UITitle::AutoSignIn()
{
    auto& setting = DataManager::Instance()->SettingData();
    if (setting.LOGIN_TYPE != SettingData::kLOGIN_TYPE::None)
    {
        if (!setting.IS_FIRST_CONNECTION)
            platform::Log::Info(std::string("Reconnection: logintype = ") + LoginTypeName(setting.LOGIN_TYPE));
        ReqSignIn(static_cast<int>(setting.LOGIN_TYPE));
        return;
    }
    if (!setting.IS_FIRST_CONNECTION) platform::Log::Info("Reconnection: log in not saved");
    SignInFailure();
}

void UITitle::ReqSignIn(int loginType)
{
    // The local server signs in, takes the record and answers through Notify.
    NetworkManager::Instance()->ReqSignIn(static_cast<SettingData::kLOGIN_TYPE>(loginType));
}

void UITitle::SignInFailure()
{
    platform::Log::Info(std::string("SignInFailure") +
                        LoginTypeName(DataManager::Instance()->SettingData().LOGIN_TYPE));
    ShowSignInButtons();
}

// Sign-in and touch-to-start sit under the same root and exclude each other: this method shows the
// first, and the success callback in RegistCoupon shows the second.
void UITitle::ShowSignInButtons()
{
    HideNetworkLoading();
    if (m_RootOfButtons) m_RootOfButtons->SetActive(true);
    if (m_RootOfSignInButtons) m_RootOfSignInButtons->SetActive(true);
    if (m_RootOfBtnTouchToStart) m_RootOfBtnTouchToStart->SetActive(false);
}

void UITitle::OnTouchGoogle()
{
    shell::PlaySfx("CONFIRM");
    platform::Log::Info("Google");
    ReqSignIn(static_cast<int>(SettingData::kLOGIN_TYPE::Google));
}

void UITitle::OnTouchApple()
{
    shell::PlaySfx("CONFIRM");
    platform::Log::Info("Apple");
    ReqSignIn(static_cast<int>(SettingData::kLOGIN_TYPE::Apple));
}

void UITitle::OnTouchGuest()
{
    platform::Log::Info("0. OnTouchGuest");
    shell::PlaySfx("CONFIRM");
    // The popup can outlive the title, so the callback goes through a Handle and does nothing once
    // the title has gone.
    platform::Handle<UITitle> self(this);
    PopupManager::Instance()->TwoBtnLocalPopup(8050, 8051, 0, 8052, 8053, false, [self] {
        if (auto* t = self.Get()) t->ReqSignIn(static_cast<int>(SettingData::kLOGIN_TYPE::Guest));
    }, nullptr);
}

void UITitle::OnTouchSetting() { GameManager::Instance()->Push<UISetting>(Constants::kPREFAB_UI_SETTING); }

void UITitle::OnTouchCoupon()
{
    shell::PlaySfx("CONFIRM");
    GameManager::Instance()->Push<UICoupon>(Constants::kPREFAB_UI_COUPON);
}

// The login type is read from the settings, not passed in, so it has to be stored there before the
// success is notified. ClearEnding also enters here without a new sign-in.
void UITitle::SignInSuccess()
{
    const std::string loginType = Upper(LoginTypeName(DataManager::Instance()->SettingData().LOGIN_TYPE));
    ShowNetworkLoading();
    RegistCoupon(loginType);
}

// Touch-to-start appears only after the registration has succeeded, so the player cannot start
// before it. The loading layer shown by SignInSuccess stays up during retries, until success or
// until Retry gives up.
void UITitle::RegistCoupon(const std::string& loginType)
{
    platform::Handle<UITitle> self(this);
    auto ok = [self] {
        UITitle* t = self.Get();
        if (!t) return;
        HideNetworkLoading();
        if (t->m_RootOfButtons) t->m_RootOfButtons->SetActive(true);
        if (t->m_RootOfSignInButtons) t->m_RootOfSignInButtons->SetActive(false);
        if (t->m_RootOfBtnTouchToStart) t->m_RootOfBtnTouchToStart->SetActive(true);
        auto& s = DataManager::Instance()->SettingData();
        shell::SetVolumes(s.BGM_VOLUME, s.SFX_VOLUME, s.VOICE_VOLUME);
        AdmobManager::Instance()->Initialization();
        PushManager::Instance()->Initialization();
        if (s.IS_FIRST_CONNECTION) t->HandleFirstConnection();
    };
    // The login type is captured by value, since the reference parameter is no longer valid when
    // the answer arrives. Each retry calls RegistCoupon again with the same text.
    auto fail = [self, loginType] {
        if (auto* t = self.Get()) t->Retry([self, loginType] {
            if (auto* again = self.Get()) again->RegistCoupon(loginType);
        }, true);
    };
    CouponManager::Instance()->Regist(platform::device::DeviceUniqueIdentifier(), loginType, "", 1, ok, fail);
}

// IS_FIRST_CONNECTION stays set until the push question is answered, so a player who quits before
// that gets these steps again. The voice settings changed here are saved together with that
// answer.
void UITitle::HandleFirstConnection()
{
    auto* dm = DataManager::Instance();
    auto& s = dm->SettingData();
    if (Upper(shell::CurrentLanguageName()) != "KOREAN")
    {
        s.USE_KOREAN_VOICE = false;
        s.VOICE_VOLUME = 0;
        // The saved volumes were already applied before this method ran, so the zero has to be
        // sent to the sound side as well as stored.
        shell::SetVoiceVolume(0);
    }
    else
    {
        s.USE_KOREAN_VOICE = true;
    }
    // The age and consent come first while no age is known; the push question follows.
    if (s.AGE == 0)
    {
        platform::Handle<UITitle> self(this);
        PopupManager::Instance()->ShowAgePopup([self] {
            if (auto* t = self.Get()) t->AskPushConsent();
        });
        return;
    }
    AskPushConsent();
}

// Either answer ends the first connection and saves the settings. Refusing also turns PUSH off,
// while accepting leaves PUSH as it is and asks for the notification permission.
void UITitle::AskPushConsent()
{
    PopupManager::Instance()->TwoBtnLocalPopup(
        10015, 8000, 0, 1000, 999, false,
        [] {
            auto* d = DataManager::Instance();
            d->SettingData().IS_FIRST_CONNECTION = false;
            d->SaveSettingData();
            PushManager::Instance()->RequestNotificationPermission();
        },
        [] {
            auto* d = DataManager::Instance();
            d->SettingData().IS_FIRST_CONNECTION = false;
            d->SettingData().PUSH = false;
            d->SaveSettingData();
        });
}

// Compares calendar dates, not elapsed hours: 23:59 to 00:01 the next day counts as new, 00:01 to
// 23:59 on one day does not. From 31 January to 1 February the month test (1 < 2) already answers
// true, before the days 31 and 1 are compared.
bool UITitle::IsNewDay(int64_t attendanceTicks, int64_t nowTicks)
{
    DateTime a(attendanceTicks), n(nowTicks);
    if (a.Year() < n.Year()) return true;
    if (a.Month() < n.Month()) return true;
    return a.Day() < n.Day();
}

// There are two ways on. If a lobby already exists it is shown again and the setup below is
// skipped; otherwise the memory, story and user data are prepared first and the lobby is pushed
// when the reward list arrives.
void UITitle::OnTouchStart()
{
    auto* gm = GameManager::Instance();
    // The first use creates the tracker, which then reports on its own.
    ActiveUserTracker::Instance()->CheckActiveTime();
    if (gm->HasKey<UILobby>())
    {
        gm->Pop<UITitle>();
        gm->Show<UILobby>();
        GetRewardList();
        if (m_AskLobbyReview) gm->Notify<UILobby>(UILobby::kNOTIFY::ShowReviewPopup);
        return;
    }
    MemoryManager::Instance()->Initialization();
    StoryManager* story = StoryManager::Instance();
    story->LoadDefaultResources();
    story->UpdateVibrate();
    DataManager::Instance()->CheckFirstPlaying();
    auto* user = DataManager::Instance()->UserData();
    // A missing user record is treated as an attendance at tick 0.
    const int64_t attendance = user ? user->ATTENDANCE_DT : 0;
    if (IsNewDay(attendance, DateTime::Now().Ticks))
        NetworkManager::Instance()->ReqUpdateDaily();
    if (UISpineCharacter* spine = gm->spineController()) spine->InitAllSpineCharacter();
    ShowNetworkLoading();
    GetRewardList();
}

// The answer to this request, not the touch itself, opens the lobby on a fresh start. The list is
// asked for by device identifier, as in RegistCoupon.
void UITitle::GetRewardList()
{
    platform::Handle<UITitle> self(this);
    // Copied now because the callback pops the title before it needs the value, and the member
    // must not be read after that.
    const bool askReview = m_AskLobbyReview;
    auto ok = [self, askReview] {
        // An answer that arrives after the title is gone (restart, second title) changes nothing.
        if (!self.Get()) return;
        auto* gm = GameManager::Instance();
        HideNetworkLoading();
        gm->Pop<UITitle>();
        IAPManager* iap = IAPManager::Instance();
        // Bound once: a restart clears them with the store.
        if (iap->OnPurchaseReady.Count() == 0)
            iap->OnPurchaseReady.Subscribe([](bool error, int reason) { NetworkManager::Instance()->OnPurchaseReady(error, reason); });
        if (iap->OnPurchaseComplete.Count() == 0)
            iap->OnPurchaseComplete.Subscribe(
                [](const ShopData& row, const std::string& transactionId, int64_t dt, std::function<void()> confirm) {
                    NetworkManager::Instance()->OnPurchase(row, transactionId, dt, std::move(confirm));
                });
        // The store starts after both subscriptions, so that an event raised during its start
        // already finds a listener.
        iap->InitializeUGSAndIAP();
        // The lobby has to be in place before the review notification below can reach it.
        if (!gm->HasKey<UILobby>()) gm->Push<UILobby>(Constants::kPREFAB_UI_LOBBY);
        if (askReview) gm->Notify<UILobby>(UILobby::kNOTIFY::ShowReviewPopup);
    };
    auto fail = [self] {
        if (auto* t = self.Get()) t->Retry([self] {
            if (auto* again = self.Get()) again->GetRewardList();
        }, false);
    };
    CouponManager::Instance()->GetRewardList(platform::device::DeviceUniqueIdentifier(), ok, fail);
}

// Starting from 0, failures one to five each schedule another attempt, and the sixth finds the
// counter at 5 and opens the popup instead. The counter is set back to 0 there, so a later
// sequence gets five retries again.
void UITitle::Retry(std::function<void()> again, bool registration)
{
    if (m_MaxAttempt < 5)
    {
        StartCoroutine(RetryLater(std::move(again)));
        return;
    }
    HideNetworkLoading();
    // The popup callback runs later, when the member has already been reset to 0, so the count for
    // the log is copied first.
    const int attempts = m_MaxAttempt;
    platform::Handle<UITitle> self(this);
    PopupManager::Instance()->OneBtnLocalPopup(0, 8019, 0, true, [attempts, self, registration] {
        platform::Log::Info("max: " + std::to_string(attempts));
        // After an automatic sign-in the title shows no buttons yet: offer the sign-in again
        // rather than leave only the quit question.
        UITitle* t = self.Get();
        if (t && registration && !t->SignInButtonsShown()) t->ShowSignInButtons();
    });
    m_MaxAttempt = 0;
}

// The function is taken by value so that the coroutine owns it during the wait; a reference could
// dangle by the time it is called.
platform::Task UITitle::RetryLater(std::function<void()> again)
{
    ++m_MaxAttempt;
    platform::Log::Info("Retrying in 2 seconds, attempts: " + std::to_string(m_MaxAttempt));
    co_await platform::WaitSeconds{2};
    again();
}

// After the game has been cleared the title goes through registration again, as after a sign-in.
// The flag makes the next start ask for the review in the lobby.
void UITitle::ClearEnding()
{
    DataManager::Instance()->ClearGame();
    m_AskLobbyReview = true;
    SignInSuccess();
}

// Only the second callback closes the app; the first button has no action of its own.
void UITitle::OnEscapeEvent()
{
    PopupManager::Instance()->TwoBtnStringPopup(shell::LocalText(10001), shell::LocalText(1035), "",
                                                shell::LocalText(1000), shell::LocalText(999), true, nullptr,
                                                [] { UtilManager::Instance()->KillApp(); });
}

// Messages are appended on a new line, so earlier ones stay readable. Without a debug label the
// call does nothing.
void UITitle::PrintDebugMess(const std::string& message)
{
    if (m_CurrentLabel) m_CurrentLabel->SetText(m_CurrentLabel->GetText() + "\n" + message);
}

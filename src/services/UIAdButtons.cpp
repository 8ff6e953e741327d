/*
 * Runs two rewarded-ad buttons, one for the lobby and one for the shop, over the same saved view
 * count and cool-down end. In both, SetMyState reads that data and the clock, StateFor picks the
 * state and Redraw shows it, while Update counts down locally between refreshes. A touch plays the
 * ad, a rewarded result sends a server request, and the answer to that request refreshes the
 * button from the data. The countdowns are separate, so the buttons agree only as far as each was
 * last refreshed.
 */
#include "services/UIAdButtons.h"

#include <cstdio>

#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/SoundManager.h"
#include "frame/TextManager.h"
#include "frame/TimeExtension.h"
#include "lobby/UILobby.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITemplate.h"
#include "platform/ui/UIWidget.h"
#include "server/NetworkManager.h"
#include "services/AdmobManager.h"
#include "shell/UIShop.h"
#include "shell/UIToast.h"

namespace
{
using platform::ui::FindOptional;
// Cool-down ends and the local clock are both in ticks of 100 nanoseconds.
constexpr int64_t kTicksPerSecond = 10000000;

template <class T>
T* Optional(platform::GameObject* root, const std::string& name)
{
    // Gives null when either the node or the component is missing; the label helpers and the
    // sprite checks accept that.
    platform::GameObject* go = FindOptional(root, name);
    return go ? go->GetComponent<T>() : nullptr;
}
void SetLabel(platform::ui::UILabel* label, const std::string& text)
{
    if (label) label->SetText(text);
}
void ShowLabel(platform::ui::UILabel* label, bool on)
{
    if (label) label->GetGameObject()->SetActive(on);
}
std::string Bundle(int id) { return TextManager::Instance()->GetBundleText(id); }
std::string TwoDigits(int64_t v)
{
    // Two is the minimum width, not a limit: 5 gives "05" and 125 gives "125". The longest 64-bit
    // value needs 20 characters and the terminator, so 24 bytes are enough.
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(v));
    return text;
}
void BadToast(int code)
{
    if (UIToast* toast = PoolManager::Instance()->Pop<UIToast>()) toast->SetToast(code, false, false, nullptr, 0, false);
}
int ViewsLeft()
{
    const AdData* ad = DataManager::Instance()->UserAdData();
    // Without ad data there are no views, so a button with no cool-down shows as unavailable.
    return ad ? ad->SHOP_AD_COUNT : 0;
}
int64_t CoolEnd()
{
    const AdData* ad = DataManager::Instance()->UserAdData();
    // Zero means no cool-down, and both StateFor methods test for it before comparing times.
    return ad ? ad->SHOP_AD_EDDT : 0;
}
std::string CountText()
{
    return TextManager::FormatText(Bundle(999), {std::to_string(ViewsLeft()),
                                                 std::to_string(TableManager::Instance()->GetValue(30002))});
}
// Distinct looks per state, since the button pictures come from outside the program.
platform::Color LookOf(const std::string& sprite)
{
    if (sprite == "Btn_Lobby_Ad_Off" || sprite == "Btn_Common_Gray_L") return platform::Color::FromRGBA8(110, 110, 120);
    if (sprite == "Btn_Lobby_Ad_CoolTime" || sprite == "Btn_Common_DarkPurple_L") return platform::Color::FromRGBA8(70, 52, 110);
    // A sprite name not listed above gets this colour, so a new state picture needs its own line
    // to look different.
    return platform::Color::FromRGBA8(140, 92, 220);
}
}  // namespace

// ---------------------------------------------------------------- lobby button

void UILobbyAD::Awake()
{
    platform::GameObject* go = GetGameObject();
    m_TimeLabel = Optional<platform::ui::UILabel>(go, "m_TimeLabel");
    m_CountLabel = Optional<platform::ui::UILabel>(go, "m_CountLabel");
    m_ButtonSprite = Optional<platform::ui::UIWidget>(go, "m_ButtonSprite");
    platform::Handle<UILobbyAD> self(this);
    platform::ui::RegisterHandler(this, "TouchEvent", [self] {
        if (auto* b = self.Get()) b->TouchEvent();
    });
    ShowLabel(m_TimeLabel, false);
    tickTime = 0;
    SetMyState();
}

void UILobbyAD::OnApplicationFocus(bool focus)
{
    // The countdown runs on frame time, so it is worked out again from the clock after time spent
    // away.
    if (focus) SetMyState();
}

// The cool-down is checked before the count, so a button with no views left still counts down
// first. The end moment itself is still Counting.
UILobbyAD::AdBtnState UILobbyAD::StateFor(int count, int64_t eddt, int64_t now, int64_t* remain)
{
    // Both times are cut to whole seconds before subtracting. An end at 29,000,000 ticks and a
    // clock at 25,000,000 give 2 - 2 = 0 with 0.4 seconds left; the state is Counting, and the
    // next Update ends it.
    if (remain) *remain = eddt == 0 ? 0 : eddt / kTicksPerSecond - now / kTicksPerSecond;
    if (eddt != 0 && eddt >= now) return AdBtnState::Counting;
    // No views left is no view, however old the cool-down.
    return count <= 0 ? AdBtnState::Unable : AdBtnState::Default;
}

std::string UILobbyAD::TimeText(int64_t s)
{
    return TextManager::FormatText(Bundle(1011), {TwoDigits((s % 3600) / 60), TwoDigits(s % 60)});
}

void UILobbyAD::SetMyState()
{
    ++m_Refreshes;
    // Also fills remainTime, which Redraw prints and Update counts down.
    m_MyState = StateFor(ViewsLeft(), CoolEnd(), TimeExtension::GetLocalTicks(), &remainTime);
    Redraw();
}

void UILobbyAD::Redraw()
{
    switch (m_MyState)
    {
        case AdBtnState::Unable: m_SpriteName = "Btn_Lobby_Ad_Off"; break;
        case AdBtnState::Counting: m_SpriteName = "Btn_Lobby_Ad_CoolTime"; break;
        case AdBtnState::Default: m_SpriteName = "Btn_Lobby_Ad_On"; break;
    }
    if (m_ButtonSprite) m_ButtonSprite->SetColor(LookOf(m_SpriteName));
    ShowLabel(m_TimeLabel, m_MyState == AdBtnState::Counting);
    if (m_MyState == AdBtnState::Counting) SetLabel(m_TimeLabel, TimeText(remainTime));
    SetLabel(m_CountLabel, CountText());
}

void UILobbyAD::Update()
{
    if (m_MyState != AdBtnState::Counting) return;
    tickTime += static_cast<float>(platform::Clock::Get().DeltaTime());
    if (tickTime > 1.0f)
    {
        --remainTime;
        // Subtracting keeps the fraction: 1.25 seconds takes one second off and carries 0.25. One
        // second at most comes off per frame, so a long frame is caught up over the following
        // ones.
        tickTime -= 1.0f;
    }
    if (remainTime <= 0)
    {
        remainTime = 0;
        tickTime = 0;
        // The countdown has already settled the cool-down, so only the view count is read here.
        m_MyState = ViewsLeft() <= 0 ? AdBtnState::Unable : AdBtnState::Default;
        Redraw();
        return;
    }
    SetLabel(m_TimeLabel, TimeText(remainTime));
}

void UILobbyAD::TouchEvent()
{
    switch (m_MyState)
    {
        case AdBtnState::Counting: return;
        case AdBtnState::Unable: BadToast(7508); return;
        case AdBtnState::Default: break;
    }
    GameManager::Instance()->Notify<UILobby>(Enum(UILobby::kNOTIFY::StopAllAnimation));
    if (SoundManager::HasInstance()) SoundManager::Instance()->PlayEffect(Enum(kSFX::CONFIRM));
    // The state dates from the last refresh, while the count is read live; if the views have been
    // used up since, no ad starts.
    if (ViewsLeft() <= 0) return;
    platform::Handle<UILobbyAD> self(this);
    AdmobManager::Instance()->ShowRewardedVideo([self](AdmobManager::kSTATE state) {
        if (state == AdmobManager::kSTATE::Failed || state == AdmobManager::kSTATE::FailedToDisplay)
        {
            BadToast(7507);
            return;
        }
        // Results without a reward stop here, so no request goes to the server for them.
        if (AdmobManager::IsNotRewardState(state)) return;
        NetworkManager::Instance()->ReqShowShopAD([self] {
            if (SoundManager::HasInstance()) SoundManager::Instance()->PlayBGM();
            // The request may outlive the button. Music resumes either way; only the refresh needs
            // the button.
            if (auto* b = self.Get()) b->SetMyState();
        });
    });
}

// ---------------------------------------------------------------- shop button

void UIRewardedAd::Awake()
{
    platform::GameObject* go = GetGameObject();
    m_LabelOfTime = Optional<platform::ui::UILabel>(go, "m_LabelOfTime");
    m_LabelOfCount = Optional<platform::ui::UILabel>(go, "m_LabelOfCount");
    m_Btn_Sprite = Optional<platform::ui::UIWidget>(go, "m_Btn_Sprite");
    platform::Handle<UIRewardedAd> self(this);
    platform::ui::RegisterHandler(this, "OnTouchRewardedAd", [self] {
        if (auto* b = self.Get()) b->OnTouch();
    });
    SetMyState();
}

UIRewardedAd::AD_State UIRewardedAd::StateFor(int count, int64_t eddt, int64_t now, int64_t* remain)
{
    if (remain) *remain = eddt == 0 ? 0 : eddt / kTicksPerSecond - now / kTicksPerSecond;
    if (eddt != 0 && now < eddt) return AD_State::ONGOING;
    return count <= 0 ? AD_State::NONAVAILABLE : AD_State::AVAILABLE;
}

// Minutes are not wrapped at the hour: 3725 seconds give 62 and 05.
std::string UIRewardedAd::TimeText(int64_t s)
{
    return TextManager::FormatText(Bundle(1011), {TwoDigits(s / 60), TwoDigits(s % 60)});
}

void UIRewardedAd::SetMyState()
{
    int64_t remain = 0;
    m_MyState = StateFor(ViewsLeft(), CoolEnd(), TimeExtension::GetLocalTicks(), &remain);
    m_RemainAdDT = static_cast<double>(remain);
    Redraw();
}

void UIRewardedAd::Redraw()
{
    SetLabel(m_LabelOfCount, CountText());
    switch (m_MyState)
    {
        case AD_State::NONAVAILABLE:
            m_SpriteName = a_RemainNone_Name;
            SetLabel(m_LabelOfTime, Bundle(998));
            m_IsCheckAdDT = false;
            break;
        case AD_State::AVAILABLE:
            m_SpriteName = a_AbleToStart_Name;
            SetLabel(m_LabelOfTime, Bundle(998));
            // Ticking goes on while available. The remainder is already 0 or less, so each elapsed
            // second Update rechecks the views and redraws, and the button turns unavailable once
            // they run out.
            m_IsCheckAdDT = true;
            break;
        case AD_State::ONGOING:
            m_SpriteName = a_OnGoing_Name;
            SetLabel(m_LabelOfTime, TimeText(static_cast<int64_t>(m_RemainAdDT)));
            m_IsCheckAdDT = m_RemainAdDT > 0;
            break;
    }
    if (m_Btn_Sprite) m_Btn_Sprite->SetColor(LookOf(m_SpriteName));
}

void UIRewardedAd::Update()
{
    if (!m_IsCheckAdDT) return;
    m_Tick += static_cast<float>(platform::Clock::Get().DeltaTime());
    if (m_Tick < 1.0f) return;
    m_Tick -= 1.0f;
    m_RemainAdDT -= 1;
    // The state changes below zero, not at it: from 2 the label shows 1, then 0, and the third
    // tick ends the cool-down.
    if (m_RemainAdDT < 0)
    {
        m_MyState = ViewsLeft() <= 0 ? AD_State::NONAVAILABLE : AD_State::AVAILABLE;
        Redraw();
        return;
    }
    SetLabel(m_LabelOfTime, TimeText(static_cast<int64_t>(m_RemainAdDT)));
}

void UIRewardedAd::OnTouch()
{
    if (m_MyState == AD_State::ONGOING) return;
    if (m_MyState == AD_State::NONAVAILABLE)
    {
        BadToast(7508);
        return;
    }
    platform::Handle<UIRewardedAd> self(this);
    AdmobManager::Instance()->ShowRewardedVideo([self](AdmobManager::kSTATE state) {
        // Placed before the result checks, so music resumes after a failed or unrewarded ad too.
        if (SoundManager::HasInstance()) SoundManager::Instance()->PlayBGM();
        if (state == AdmobManager::kSTATE::Failed || state == AdmobManager::kSTATE::FailedToDisplay)
        {
            BadToast(7507);
            return;
        }
        if (AdmobManager::IsNotRewardState(state)) return;
        NetworkManager::Instance()->ReqShowShopAD([self] {
            GameManager* gm = GameManager::Instance();
            // The shop can close before the server answers; the lobby is notified only if the shop
            // is still active, while the button's own refresh depends on its handle.
            if (gm->IsActive<UIShop>()) gm->Notify<UILobby>(Enum(UILobby::kNOTIFY::UpdateRemainAdTime));
            if (auto* b = self.Get()) b->SetMyState();
        });
    });
}

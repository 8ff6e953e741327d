/*
 * Counts down to the next strength refill and requests it through NetworkManager when it falls
 * due. Enabling the object or resuming the game leads to GetStartType, which marks strength as
 * full, starts a new period or lets CompareTimeDiff work off the time away; Update then ticks only
 * while the state is Counting. Disabling, pausing and quitting store the clock and the seconds
 * left for that catch-up. In the Max state SetTimer does nothing, and the way out is UpdateStatus,
 * which the top bar calls with the strength it showed before.
 */
#include "shell/UITopTimer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/GameManager.h"
#include "frame/TextManager.h"
#include "frame/TimeExtension.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UITemplate.h"
#include "platform/ui/UIWidget.h"
#include "server/NetworkManager.h"
#include "shell/ShellServices.h"
#include "shell/UITopBar.h"

namespace
{
constexpr int kSTRENGTH = static_cast<int>(kITEM::STRENGTH);
constexpr int kVALUE_STRENGTH_MAX = 30036;
constexpr int kVALUE_STRENGTH_REFILL = 30037;
constexpr int kTEXT_TIMER = 1011;
constexpr int kTEXT_TOOLTIP = 1252;

// 5 gives "05", 125 stays "125" and a negative number gives "00".
std::string TwoDigits(int v)
{
    std::string s = std::to_string(std::max(v, 0));
    return s.size() < 2 ? "0" + s : s;
}
}  // namespace

int UITopTimer::StrengthMax() { return TableManager::Instance()->GetValue(kVALUE_STRENGTH_MAX); }
int UITopTimer::HeldStrength() { return DataManager::Instance()->GetItemQty(kSTRENGTH); }

float UITopTimer::BasicTime() const
{
    return m_BasicTime > 0 ? m_BasicTime : kDEFAULT_BASIC_TIME;
}

void UITopTimer::Awake()
{
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    m_TimerLabel = FindWidget<UILabel>(go, "Label");
    m_ToolTipObj = FindOptional(go, "ToolTip");
    m_TipLabel = FindWidget<UILabel>(go, "ToolTip/Label");
    m_TipSprite = FindWidget<UIWidget>(go, "ToolTip/BG");
    m_Animation = go->GetComponent<UIAnimation>();
    if (m_BasicTime <= 0)
    {
        platform::Log::Warning("UITopTimer: a refill period of " + std::to_string(m_BasicTime) +
                               " s cannot count; using " + std::to_string(static_cast<int>(kDEFAULT_BASIC_TIME)) + " s");
        m_BasicTime = kDEFAULT_BASIC_TIME;
    }
    platform::ui::RegisterHandler(this, "OnTouchToolTip", [this] { OnTouchToolTip(); });
    platform::ui::RegisterHandler(this, "HideToolTip", [this] { HideToolTip(); });
}

// The first activation is used up only once a user record exists, so enabling the timer earlier
// does not lose its set-up.
void UITopTimer::OnEnable()
{
    if (!DataManager::Instance()->UserData()) return;
    if (m_FirstActivation)
    {
        m_FirstActivation = false;
        HideToolTip();
        m_UserStrengthQty = HeldStrength();
    }
    GetStartType();
}

void UITopTimer::OnDisable() { SaveCurrentState(); }

void UITopTimer::OnApplicationPause(bool paused)
{
    if (paused)
    {
        SaveCurrentState();
        m_WasPaused = true;
        return;
    }
    // A resume without a pause before it is ignored; otherwise the time since an old save would be
    // caught up again.
    if (!m_WasPaused) return;
    m_WasPaused = false;
    if (DataManager::Instance()->UserData()) GetStartType();
}

void UITopTimer::OnApplicationQuit() { SaveCurrentState(); }

void UITopTimer::Update()
{
    if (m_MyHealthStat == TimerState::Counting) UpdateTimer(static_cast<float>(platform::Clock::Get().DeltaTime()));
}

// Being full is checked first, so a saved tick plays no part then. A saved tick of 0 stands for no
// save yet and starts a whole period.
void UITopTimer::GetStartType()
{
    m_UserStrengthQty = HeldStrength();
    if (m_UserStrengthQty >= StrengthMax())
    {
        SetMax();
        return;
    }
    const UserData* user = DataManager::Instance()->UserData();
    m_LastTick = user ? user->LAST_TICK : 0;
    if (m_LastTick == 0)
    {
        m_MyStartType = StartType::InitialEnter;
        SetTimer(BasicTime());
        return;
    }
    m_MyStartType = StartType::ReEnter;
    // user cannot be null here, as a missing record gives tick 0 and has returned above. The saved
    // rest is capped at one period: 90 saved with a period of 60 counts as 60.
    m_RemainTime = std::min(BasicTime(), static_cast<float>(user->REMAIN_SEC));
    m_NowTick = WallClock::UtcTicks();
    m_TimeDiff = (m_NowTick - m_LastTick) / DateTime::kTicksPerSecond;
    CompareTimeDiff(m_TimeDiff);
}

// Turns the seconds away into refills due and the rest of the running period. With a period of 60
// and 20 left, 130 seconds give n 2, r 10 and d 10: two refills, 10 seconds left. After 150
// seconds r is 30 and d is -10, so a third refill is due and 50 seconds remain.
void UITopTimer::CompareTimeDiff(int64_t a_DiffSec)
{
    const int64_t basic = static_cast<int64_t>(BasicTime());
    if (a_DiffSec <= 0)
    {
        // A clock that went back grants nothing; the period left at the save goes on.
        if (m_RemainTime <= 0) m_RemainTime = static_cast<float>(basic);
        SetTimer(m_RemainTime);
        return;
    }
    int64_t n = a_DiffSec / basic;
    const int64_t r = a_DiffSec % basic;
    const int64_t d = static_cast<int64_t>(m_RemainTime) - r;
    if (d <= 0)
    {
        m_RemainTime = static_cast<float>(basic + d);
        n += 1;
    }
    else
    {
        m_RemainTime = static_cast<float>(d);
    }
    if (n > 0)
    {
        const int max = StrengthMax();
        int64_t total = m_UserStrengthQty + n;
        // With a maximum of 30, 28 held and 5 due, the total of 33 is cut to 30 and only 2 are
        // requested. SetMax also turns the closing SetTimer into a no-op, so the label stays at
        // zero.
        if (total > max)
        {
            SetMax();
            total = max;
            m_RemainTime = static_cast<float>(basic);
            n = max - m_UserStrengthQty;
        }
        m_UserStrengthQty = static_cast<int>(total);
        if (n > 0)
        {
            // The bar is notified from the callback, when the request has been answered, and not
            // here.
            NetworkManager::Instance()->ReqChargeStrength(static_cast<int>(n), [] {
                GameManager::Instance()->Notify<UITopBar>(UITopBar::kNOTIFY::UpdateStrength);
            });
            platform::Log::Info("Strength refill: +" + std::to_string(n) + " caught up after " +
                                std::to_string(a_DiffSec) + " s, held " + std::to_string(HeldStrength()));
        }
    }
    SetTimer(m_RemainTime);
}

// Works off at most one second per call. After a frame of 3 seconds, 2 remain in m_Tick for the
// following frames, and fractions carry over in the same way.
void UITopTimer::UpdateTimer(float deltaTime)
{
    m_Tick += deltaTime;
    if (m_Tick < 1) return;
    m_Tick -= 1;
    m_RemainTime -= 1;
    // Zero is still drawn; the refill comes on the tick after it, when the value drops to -1.
    if (m_RemainTime >= 0)
    {
        DrawLabel(static_cast<int>(m_RemainTime));
        return;
    }
    const int max = StrengthMax();
    // Never past the maximum, whatever one foreground refill is worth.
    const int refill = std::min(TableManager::Instance()->GetValue(kVALUE_STRENGTH_REFILL), max - HeldStrength());
    // Zero or less means strength has reached the maximum by other means, so nothing is requested.
    if (refill > 0)
    {
        NetworkManager::Instance()->ReqChargeStrength(refill, [] {
            GameManager::Instance()->Notify<UITopBar>(UITopBar::kNOTIFY::UpdateStrength);
        });
        platform::Log::Info("Strength refill: +" + std::to_string(refill) + " on the clock, held " +
                            std::to_string(HeldStrength()));
    }
    // Read again after the request, since the held quantity decides between another period and the
    // full state.
    m_UserStrengthQty = HeldStrength();
    if (m_UserStrengthQty < max)
    {
        SetTimer(BasicTime());
        return;
    }
    SetMax();
    GameManager::Instance()->Notify<UITopBar>(UITopBar::kNOTIFY::UpdateStrength);
}

// Must get the value from before the change. With a maximum of 30, going from 30 to 29 starts a
// full period, while going from 25 to 24 leaves the running countdown alone. It sends no
// notification itself, so the bar can call it while handling one.
void UITopTimer::UpdateStatus(int a_BeforeStrength)
{
    const int now = HeldStrength();
    const int max = StrengthMax();
    m_UserStrengthQty = now;
    if (now >= max)
    {
        SetMax();
        return;
    }
    if (a_BeforeStrength >= max || m_MyHealthStat != TimerState::Counting)
    {
        // Spent from full (or never started): a fresh period.
        m_MyHealthStat = TimerState::Counting;
        m_Tick = 0;
        SetTimer(BasicTime());
        return;
    }
    m_MyHealthStat = TimerState::Counting;
}

void UITopTimer::SaveCurrentState()
{
    // Nothing to save into before a record is taken, or after it was wiped (reset, restart).
    if (!DataManager::Instance()->UserData() || !platform::PreferenceStore::Get().HasKey(DataManager::kPREF_USER)) return;
    m_LastTick = WallClock::UtcTicks();
    // Only whole seconds are stored; the part of a second in m_Tick is dropped.
    NetworkManager::Instance()->ReqSaveUserTick(std::to_string(m_LastTick),
                                                std::to_string(static_cast<int>(m_RemainTime)));
    platform::Log::Info("Saving state. LastTick: " + std::to_string(m_LastTick));
}

// Starts or continues the countdown from whole seconds, 12.7 becoming 12, unless strength is full.
void UITopTimer::SetTimer(float a_RemainTime)
{
    if (m_MyHealthStat == TimerState::Max) return;
    m_MyHealthStat = TimerState::Counting;
    m_RemainTime = std::trunc(a_RemainTime);
    DrawLabel(static_cast<int>(m_RemainTime));
}

void UITopTimer::SetMax()
{
    m_MyHealthStat = TimerState::Max;
    m_Tick = 0;
    if (m_TimerLabel) m_TimerLabel->SetText(TextManager::FormatText(shell::BundleText(kTEXT_TIMER), {"00", "00"}));
}

// 125 seconds are passed to the text as "02" and "05".
void UITopTimer::DrawLabel(int seconds)
{
    if (!m_TimerLabel) return;
    m_TimerLabel->SetText(
        TextManager::FormatText(shell::BundleText(kTEXT_TIMER), {TwoDigits(seconds / 60), TwoDigits(seconds % 60)}));
}

void UITopTimer::OnTouchToolTip()
{
    if (!m_ToolTipObj || m_ToolTipObj->IsActiveSelf()) return;
    if (m_TipLabel)
    {
        m_TipLabel->SetText(shell::BundleText(kTEXT_TOOLTIP));
        m_TipLabel->GetTransform().SetLocalPosition(platform::Vec3{20, -7, 0});
        // The text has to be set before it is measured, or the background would fit the previous
        // one.
        if (m_TipSprite) m_TipSprite->SetWidth(static_cast<int>(m_TipLabel->PrintedSize().x + 40));
    }
    m_ToolTipObj->SetActive(true);
    if (m_Animation) m_Animation->Play();
}

void UITopTimer::HideToolTip()
{
    if (m_ToolTipObj) m_ToolTipObj->SetActive(false);
}

bool UITopTimer::IsToolTipShown() const { return m_ToolTipObj && m_ToolTipObj->IsActiveSelf(); }

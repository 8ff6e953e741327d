/*
 * Runs the panel of one mission from countdown to claimed reward. InitProgressPanel picks the
 * mission, and UpdateStatus compares the end time in the record with the clock: it either starts
 * the countdown that Update carries on each frame, or goes to ProcessFinish. Shortening by item or
 * by ad is a server request whose reply calls UpdateStatus again, so the record stays the source
 * of the times. Replies can arrive late, so they hold a handle to the panel and check it before
 * use.
 */
#include "lobby/UIMissionProgress.h"

#include <cmath>

#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/PoolManager.h"
#include "frame/SoundManager.h"
#include "frame/TextManager.h"
#include "frame/TimeExtension.h"
#include "lobby/LobbyWidgets.h"
#include "lobby/UIDutyMission.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Log.h"
#include "server/NetworkManager.h"
#include "services/ServiceManagers.h"
#include "shell/ShellServices.h"
#include "shell/UIToast.h"

namespace
{
constexpr int kSTRENGTH = 202;
constexpr const char* kAD_READY = "Btn_Common_Purple_L";
constexpr const char* kAD_WAIT = "Btn_Common_DarkPurple_L";

long long NowSeconds() { return TimeExtension::GetLocalTicks() / DateTime::kTicksPerSecond; }
// The record keeps ticks as a double; they are cut to whole seconds like NowSeconds, so the two
// can be compared and subtracted.
long long TickSeconds(double ticks) { return static_cast<long long>(ticks) / DateTime::kTicksPerSecond; }

void BadToast(int textCode)
{
    // The pool may give no toast, in which case the message is dropped.
    if (UIToast* toast = PoolManager::Instance()->Pop<UIToast>()) toast->SetToast(textCode, false, false, nullptr, 0, false);
}
}  // namespace

void UIMissionProgress::Awake()
{
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    m_InProgressRoot = FindOptional(go, "Root");
    m_RemainTimeLabel = FindWidget<UILabel>(go, "Root/Time");
    m_HelpTextLabel = FindWidget<UILabel>(go, "Root/Help");
    m_TimeFill = FindWidget<UISprite>(go, "Root/Gauge/Fill");
    m_IngAnim = FindOptional(go, "Root/Running");
    m_AD_Btn_Sprite = FindWidget<UISprite>(go, "Root/AdButton");
    m_LabelOfReductionWithAd = FindWidget<UILabel>(go, "Root/AdButton/Label");
    m_LabelOfShorten = FindWidget<UILabel>(go, "Root/ShortenButton/Cost");
    lobby::BindButton(go, "Root/ShortenButton", this, &UIMissionProgress::OnTouchShortenItem);
    lobby::BindButton(go, "Root/AdButton", this, &UIMissionProgress::OnTouchShortenAD);
    lobby::BindButton(go, "Root/Claim/Get", this, &UIMissionProgress::GetReward);
    lobby::BindButton(go, "Root/Claim/Double", this, &UIMissionProgress::GetDoubleReward);
#ifdef GAME_DEV_TOOLS
    lobby::BindButton(go, "Root/Dev/Min10", this, &UIMissionProgress::OnTouchDebug10MinBtn);
    lobby::BindButton(go, "Root/Dev/Min5", this, &UIMissionProgress::OnTouchDebug5MinBtn);
    lobby::BindButton(go, "Root/Dev/Min1", this, &UIMissionProgress::OnTouchDebug1MinBtn);
#else
    lobby::SetActive(FindOptional(go, "Root/Dev"), false);
#endif
}

std::string UIMissionProgress::TimeText(long long seconds)
{
    // Time already past reads as zero. 3725 seconds give 1 hour, 2 minutes, 5 seconds; hours are
    // not wrapped at 24.
    if (seconds < 0) seconds = 0;
    return TextManager::FormatText(shell::BundleText(1209), {lobby::TwoDigits(seconds / 3600),
                                                             lobby::TwoDigits(seconds / 60 % 60),
                                                             lobby::TwoDigits(seconds % 60)});
}

std::string UIMissionProgress::AdText(double seconds)
{
    // Fractions are cut off and minutes run on past 59: 125.7 gives 2 and 5.
    const long long s = seconds < 0 ? 0 : static_cast<long long>(seconds);
    return TextManager::FormatText(shell::BundleText(1011), {lobby::TwoDigits(s / 60), lobby::TwoDigits(s % 60)});
}

float UIMissionProgress::Fill(double remain, double total)
{
    // Avoids dividing by an unset duration. Otherwise the bar shows the elapsed share: 900 of 3600
    // seconds left gives 0.75.
    if (total <= 0) return 0;
    return static_cast<float>(1 - remain / total);
}

void UIMissionProgress::InitProgressPanel(int missionIdx)
{
    // Set ahead of UpdateStatus, because SetTimer may put this text on the ad button.
    a_DoneTxt = shell::BundleText(1216);
    if (missionIdx <= 0) return;
    // Hidden until UpdateStatus finds the mission in the record; without a row the panel stays
    // hidden.
    lobby::SetActive(m_InProgressRoot, false);
    lobby::SetActive(platform::ui::FindOptional(GetGameObject(), "Root/Claim"), false);
    m_MyIdx = missionIdx;
    // Duration and cost are looked up for missions 1 to 3 only; a higher number leaves both as
    // they were.
    if (missionIdx <= 3)
    {
        m_TotalTime = UIDutyMission::Duration(missionIdx);
        m_NeedShortenAP = UIDutyMission::ShortenCost(missionIdx);
    }
    UpdateStatus();
    lobby::SetLabel(m_LabelOfShorten, std::to_string(m_NeedShortenAP));
    // Help texts follow one another: mission 1 uses 1212, mission 3 uses 1214.
    lobby::SetLabel(m_HelpTextLabel, shell::BundleText(1211 + missionIdx));
}

void UIMissionProgress::UpdateStatus()
{
    const UserMissionData* row = UIDutyMission::RecordRow(m_MyIdx);
    if (!row)
    {
        platform::Log::Error("UIMissionProgress: mission " + std::to_string(m_MyIdx) + " is not in the record");
        return;
    }
    // A mission whose end second has been reached counts as finished.
    if (NowSeconds() < TickSeconds(row->EDDT))
    {
        m_IngAnimSpeed = 1;
        lobby::SetActive(m_InProgressRoot, true);
        SetTimer();
        return;
    }
    lobby::SetActive(m_InProgressRoot, true);
    m_IngAnimSpeed = 0;
    lobby::SetLabel(m_RemainTimeLabel, TimeText(0));
    if (m_TimeFill) m_TimeFill->SetFillAmount(1);
    ProcessFinish();
    a_isNeedRefresh = false;
}

void UIMissionProgress::SetTimer()
{
    const UserMissionData* row = UIDutyMission::RecordRow(m_MyIdx);
    if (!row) return;
    const long long now = NowSeconds();
    m_GoalTime = TickSeconds(row->EDDT);
    m_ADGoalTime = TickSeconds(row->AD_EDDT);
    m_RemainTime = static_cast<double>(m_GoalTime - now);
    const double adRemain = static_cast<double>(m_ADGoalTime - now);
    // A running count that agrees within a second keeps its tenths.
    if (std::abs(m_RemainAdTime - adRemain) >= 1) m_RemainAdTime = adRemain;
    m_ProgressState = MissionState::InProgress;
    DrawTime();
    const bool waiting = m_RemainAdTime > 0;
    lobby::SetSprite(m_AD_Btn_Sprite, waiting ? kAD_WAIT : kAD_READY);
    lobby::SetLabel(m_LabelOfReductionWithAd, waiting ? AdText(m_RemainAdTime) : a_DoneTxt);
}

void UIMissionProgress::DrawTime()
{
    lobby::SetLabel(m_RemainTimeLabel, TimeText(static_cast<long long>(m_RemainTime)));
    if (m_TimeFill) m_TimeFill->SetFillAmount(Fill(m_RemainTime, m_TotalTime));
}

void UIMissionProgress::DrawAdButton()
{
    const bool ready = m_RemainAdTime < 0;
    lobby::SetSprite(m_AD_Btn_Sprite, ready ? kAD_READY : kAD_WAIT);
    lobby::SetLabel(m_LabelOfReductionWithAd, ready ? a_DoneTxt : AdText(m_RemainAdTime));
}

void UIMissionProgress::Update()
{
    const double dt = platform::Clock::Get().DeltaTime();
    // Half a turn per second at speed 1, independent of the frame rate; fmod keeps the angle from
    // growing without limit.
    if (m_IngAnim && m_IngAnimSpeed > 0)
        m_IngAnim->GetTransform().SetLocalRotation(
            std::fmod(m_IngAnim->GetTransform().LocalRotation() - 180 * m_IngAnimSpeed * static_cast<float>(dt), 360.f));
    if (m_ProgressState != MissionState::InProgress) return;
    m_AdTick += dt;
    if (m_AdTick >= 0.1)
    {
        // Subtracting the step instead of zeroing keeps the surplus, so the count doesn't drift. A
        // frame of 0.25 s makes one step and leaves 0.15 for the next frames.
        m_AdTick -= 0.1;
        m_RemainAdTime -= 0.1;
        DrawAdButton();
    }
    m_Tick += dt;
    if (m_Tick >= 1)
    {
        m_Tick -= 1;
        m_RemainTime -= 1;
        // Zero is still shown for a second; the mission ends on the step that takes the count
        // below it.
        if (m_RemainTime < 0) ProcessFinish();
    }
    // The state is tested again because ProcessFinish may just have changed it, and its final text
    // and full bar must not be drawn over.
    if (m_ProgressState == MissionState::InProgress && m_RemainTime >= 0) DrawTime();
}

void UIMissionProgress::ProcessFinish()
{
    // Leaving InProgress first stops the countdown, so Update can't send the finish request again
    // while the reply is on its way.
    m_ProgressState = MissionState::DoneMission;
    m_IngAnimSpeed = 0;
    const int n = m_MyIdx;
    const UserMissionData* row = UIDutyMission::RecordRow(n);
    if (!row) return;
    lobby::SetLabel(m_RemainTimeLabel, TimeText(0));
    if (m_TimeFill) m_TimeFill->SetFillAmount(1);
    platform::Handle<UIMissionProgress> self(this);
    auto show = [self, n] {
        UIMissionProgress* panel = self.Get();
        if (!panel) return;
        // The row is looked up again here, since this may run after a reply, when the record can
        // have changed.
        const UserMissionData* done = UIDutyMission::RecordRow(n);
        const bool waiting = done && !done->REWARD.empty();
        lobby::SetActive(platform::ui::FindOptional(panel->GetGameObject(), "Root/Claim"), waiting);
        if (panel->m_ParentUI) panel->m_ParentUI->ShowReward(n);
    };
    // A reward already in the record means there is no need to ask the server to finish the
    // mission.
    if (!row->REWARD.empty())
    {
        show();
        return;
    }
    NetworkManager::Instance()->ReqFinishMission(n, show);
}

void UIMissionProgress::OnTouchShortenItem()
{
    shell::PlaySfx("CONFIRM");
    // Checked before any request; holding exactly the cost is enough.
    if (DataManager::Instance()->GetItemQty(kSTRENGTH) < m_NeedShortenAP)
    {
        if (UIToast* toast = PoolManager::Instance()->Pop<UIToast>())
            toast->SetLackToast(shell::BundleText(1016), UIToast::MoveType::StrengthItem, 0);
        return;
    }
    if (m_MyIdx <= 0) return;
    platform::Handle<UIMissionProgress> self(this);
    NetworkManager::Instance()->ReqReductionMission(m_MyIdx, kSTRENGTH, m_NeedShortenAP, [self] {
        if (auto* panel = self.Get()) panel->UpdateStatus();
    });
}

void UIMissionProgress::OnTouchShortenAD()
{
    // The wait must have dropped below zero, the same limit at which DrawAdButton shows the button
    // as ready.
    if (m_RemainAdTime >= 0)
    {
        platform::Log::Error("UIMissionProgress: the ad shortening cools down for " +
                             std::to_string(static_cast<long long>(m_RemainAdTime)) + " s");
        shell::PlayBundleSfx(kSFX::LOCK);
        return;
    }
    if (m_MyIdx <= 0) return;
    shell::PlaySfx("CONFIRM");
    platform::Handle<UIMissionProgress> self(this);
    const int n = m_MyIdx;
    AdmobManager::Instance()->ShowRewardedVideo([self, n](AdmobManager::kSTATE state) {
        // Music resumes for whatever state the ad reports, before the result is looked at.
        SoundManager::Instance()->ResumeBGM();
        if (state == AdmobManager::kSTATE::Failed || state == AdmobManager::kSTATE::FailedToDisplay)
            BadToast(7507);
        else if (state == AdmobManager::kSTATE::Rewarded || state == AdmobManager::kSTATE::FreeRewarded)
            NetworkManager::Instance()->ReqReductionMission(n, [self] {
                UIMissionProgress* panel = self.Get();
                if (!panel) return;
                // If the cut ends the mission, UpdateStatus doesn't reach SetTimer, and the button
                // keeps this waiting look.
                lobby::SetSprite(panel->m_AD_Btn_Sprite, kAD_WAIT);
                panel->UpdateStatus();
            });
    });
}

void UIMissionProgress::AfterClaim()
{
    lobby::SetActive(m_InProgressRoot, false);
    // The parent is shown again after either kind of claim, once this panel's root is hidden.
    if (m_ParentUI) m_ParentUI->Show();
}

void UIMissionProgress::GetReward()
{
    if (m_MyIdx <= 0) return;
    platform::Handle<UIMissionProgress> self(this);
    NetworkManager::Instance()->ReqGetMissionReward(m_MyIdx, false, [self] {
        if (auto* panel = self.Get()) panel->AfterClaim();
    });
}

void UIMissionProgress::GetDoubleReward()
{
    if (m_MyIdx <= 0) return;
    platform::Handle<UIMissionProgress> self(this);
    // The number is copied, so the claim is for the mission the ad was started for, even if the
    // panel has moved to another one meanwhile.
    const int n = m_MyIdx;
    AdmobManager::Instance()->ShowRewardedVideo([self, n](AdmobManager::kSTATE state) {
        SoundManager::Instance()->ResumeBGM();
        if (state == AdmobManager::kSTATE::Failed || state == AdmobManager::kSTATE::FailedToDisplay)
            BadToast(7507);
        else if (state == AdmobManager::kSTATE::Rewarded || state == AdmobManager::kSTATE::FreeRewarded)
            NetworkManager::Instance()->ReqGetMissionReward(n, true, [self] {
                UIMissionProgress* panel = self.Get();
                if (!panel) return;
                // Makes the next return of focus rebuild the panel; UpdateStatus clears the mark
                // when it finds a mission over.
                panel->a_isNeedRefresh = true;
                panel->AfterClaim();
            });
    });
}

void UIMissionProgress::OnApplicationFocus(bool focus)
{
    if (focus && a_isNeedRefresh) InitProgressPanel(m_MyIdx);
}

#ifdef GAME_DEV_TOOLS
void UIMissionProgress::DebugMission(int minutes)
{
    // Built only with the development tools, as are the buttons bound in Awake; other builds hide
    // that group.
    if (m_MyIdx <= 0) return;
    platform::Handle<UIMissionProgress> self(this);
    NetworkManager::Instance()->ReqDebugMission(m_MyIdx, minutes, [self] {
        if (auto* panel = self.Get()) panel->UpdateStatus();
    });
}
#endif

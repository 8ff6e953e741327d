#pragma once
// The running mission's panel: counts the time down on the frame clock, shortens it with
// strength or a rewarded ad, and at the end rolls and offers the rewards.
#include <string>

#include "frame/Enum.h"
#include "frame/SObject.h"

namespace platform::ui
{
class UILabel;
class UISprite;
}  // namespace platform::ui

class UIDutyMission;

class UIMissionProgress : public SObject
{
public:
    GAME_NESTED_ENUM(MissionState, InProgress = 0, DoneMission = 1)

    void InitProgressPanel(int missionIdx);
    void OnTouchShortenItem();
    void OnTouchShortenAD();
    void GetReward();
    void GetDoubleReward();
#ifdef GAME_DEV_TOOLS
    void OnTouchDebug10MinBtn() { DebugMission(10); }
    void OnTouchDebug5MinBtn() { DebugMission(5); }
    void OnTouchDebug1MinBtn() { DebugMission(1); }
#endif
    void DisposeObject() override {}

    // "hh:mm:ss" parts of a remainder in whole seconds; negatives print as 0.
    static std::string TimeText(long long seconds);
    static std::string AdText(double seconds);
    // Part done of a mission of `total` seconds with `remain` left; 0 for a total of 0.
    static float Fill(double remain, double total);

    platform::ui::UILabel* m_RemainTimeLabel = nullptr;
    platform::ui::UILabel* m_HelpTextLabel = nullptr;
    platform::ui::UILabel* m_LabelOfReductionWithAd = nullptr;
    platform::ui::UILabel* m_LabelOfShorten = nullptr;
    platform::GameObject* m_InProgressRoot = nullptr;
    platform::ui::UISprite* m_TimeFill = nullptr;
    platform::ui::UISprite* m_AD_Btn_Sprite = nullptr;
    platform::GameObject* m_IngAnim = nullptr;
    float m_IngAnimSpeed = 0;
    double m_Tick = 0;
    double m_AdTick = 0;
    long long m_GoalTime = 0;
    long long m_ADGoalTime = 0;
    double m_TotalTime = 0;
    double m_RemainTime = 0;
    double m_RemainAdTime = 0;
    int m_NeedShortenAP = 0;
    int m_MyIdx = 0;
    MissionState m_ProgressState = MissionState::DoneMission;
    std::string a_DoneTxt;
    bool a_isNeedRefresh = true;
    UIDutyMission* m_ParentUI = nullptr;

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool focus) override;

private:
    void UpdateStatus();
    void SetTimer();
    void DrawAdButton();
    void DrawTime();
    void ProcessFinish();
    void AfterClaim();
#ifdef GAME_DEV_TOOLS
    void DebugMission(int minutes);
#endif
};

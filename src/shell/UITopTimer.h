#pragma once
// The strength refill countdown on the currency bar. Below the maximum one refill falls due per
// period; the time that passed while the bar was hidden, the game paused or closed is caught up
// from the saved LAST_TICK (UTC ticks) and REMAIN_SEC when it runs again.
#include <cstdint>

#include "frame/Enum.h"
#include "frame/SObject.h"

namespace platform::ui
{
class UILabel;
class UIWidget;
class UIAnimation;
}  // namespace platform::ui

class UITopTimer : public SObject
{
public:
    GAME_NESTED_ENUM(TimerState, Start = 0, Counting = 1, Max = 2)
    GAME_NESTED_ENUM(StartType, InitialEnter = 0, ReEnter = 1)

    static constexpr float kDEFAULT_BASIC_TIME = 60;

    platform::ui::UILabel* m_TimerLabel = nullptr;
    platform::ui::UILabel* m_TipLabel = nullptr;
    platform::ui::UIWidget* m_TipSprite = nullptr;
    platform::GameObject* m_ToolTipObj = nullptr;

    float m_Tick = 0;
    float m_RemainTime = 0;
    float m_BasicTime = kDEFAULT_BASIC_TIME;
    bool m_WasPaused = false;
    int64_t m_LastTick = 0;
    int64_t m_NowTick = 0;
    int64_t m_TimeDiff = 0;
    int m_UserStrengthQty = 0;
    TimerState m_MyHealthStat = TimerState::Start;
    StartType m_MyStartType = StartType::InitialEnter;

    void DisposeObject() override {}

    // The bar tells the timer the value its label showed before a refresh.
    void UpdateStatus(int a_BeforeStrength);
    void OnTouchToolTip();
    void HideToolTip();
    bool IsToolTipShown() const;

    void GetStartType();
    void CompareTimeDiff(int64_t a_DiffSec);
    void SaveCurrentState();
    void SetTimer(float a_RemainTime);
    // The period in use: m_BasicTime, or the default when a template gives none that is positive.
    float BasicTime() const;

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void UpdateTimer(float deltaTime);
    void SetMax();
    void DrawLabel(int seconds);
    static int StrengthMax();
    static int HeldStrength();

    bool m_FirstActivation = true;
    platform::ui::UIAnimation* m_Animation = nullptr;
};

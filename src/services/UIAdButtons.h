#pragma once
// The two rewarded-ad buttons: the lobby's and the shop's. Each shows the views left today and
// the cool-down before the next, and pays a watched ad through the local server.
#include <cstdint>
#include <string>

#include "frame/Enum.h"
#include "frame/SObject.h"
#include "platform/runtime/Math.h"

namespace platform::ui
{
class UILabel;
class UIWidget;
}  // namespace platform::ui

class UILobbyAD : public SObject
{
public:
    GAME_NESTED_ENUM(AdBtnState, Default = 0, Counting = 1, Unable = 2)

    platform::ui::UILabel* m_TimeLabel = nullptr;
    platform::ui::UILabel* m_CountLabel = nullptr;
    platform::ui::UIWidget* m_ButtonSprite = nullptr;
    float tickTime = 0;
    int64_t remainTime = 0;
    AdBtnState m_MyState = AdBtnState::Default;
    std::string m_SpriteName;  // the look of the state shown

    void SetMyState();
    void TouchEvent();
    void DisposeObject() override {}
    void OnApplicationFocus(bool focus) override;
    int Refreshes() const { return m_Refreshes; }

    // The state for the record's counters at `nowTicks`, and the whole seconds left.
    static AdBtnState StateFor(int count, int64_t eddtTicks, int64_t nowTicks, int64_t* remainSeconds);
    // "mm:ss"-style label of the cool-down: minutes within the hour.
    static std::string TimeText(int64_t remainSeconds);

protected:
    void Awake() override;
    void Update() override;

private:
    void Redraw();
    int m_Refreshes = 0;
};

class UIRewardedAd : public SObject
{
public:
    GAME_NESTED_ENUM(AD_State, ONGOING = 0, AVAILABLE = 1, NONAVAILABLE = 2)

    platform::ui::UILabel* m_LabelOfTime = nullptr;
    platform::ui::UILabel* m_LabelOfCount = nullptr;
    platform::ui::UIWidget* m_Btn_Sprite = nullptr;
    double m_RemainAdDT = 0;
    float m_Tick = 0;
    bool m_IsCheckAdDT = false;
    AD_State m_MyState = AD_State::AVAILABLE;
    std::string a_RemainNone_Name = "Btn_Common_Gray_L";
    std::string a_OnGoing_Name = "Btn_Common_DarkPurple_L";
    std::string a_AbleToStart_Name = "Btn_Common_Purple_L";
    std::string m_SpriteName;

    void SetMyState();
    void OnTouch();
    void DisposeObject() override {}

    static AD_State StateFor(int count, int64_t eddtTicks, int64_t nowTicks, int64_t* remainSeconds);
    // The cool-down label: total minutes, not wrapped at the hour.
    static std::string TimeText(int64_t remainSeconds);

protected:
    void Awake() override;
    void Update() override;

private:
    void Redraw();
};

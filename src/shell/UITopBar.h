#pragma once
// The currency bar over the lobby and the meta screens: strength over its maximum, hints, pins
// and the two tendency counts. Its labels change only through its notifications; a changed value
// launches a flying change indicator from its label. In a story the tendency labels freeze and
// count the story's gains on their own.
#include <optional>

#include "frame/Enum.h"
#include "frame/SLayer.h"
#include "shell/UIShop.h"
#include "shell/UITopTimer.h"

namespace platform::ui
{
class UILabel;
class UIWidget;
class UIAnimation;
}  // namespace platform::ui

class UITopBar : public SLayer
{
public:
    GAME_NESTED_ENUM(kNOTIFY, UpdateAssetsWithSfx = 0, UpdateAssetsNoSfx = 1, UpdateHint = 2, UpdateStrength = 3,
                     UpdateCash = 4, HideTendency = 5, ShowTendency = 6, UseStrength = 7, SetTempTendency = 8,
                     EndTempTendency = 9, UpdateTimer = 10)

    void Show() override;
    void Hide() override;
    void Notify(Enum code) override;
    void Initialization() override;

    void TempUpdateEffect(int code, int add, bool isEnableEff);
    bool IsActiveTendency() const;

    void OnTouchStrength();
    void OnTouchHint();
    void OnTouchCash();
    void OnTouchSetting();
    void CallDeniedPopUp();
    void OnTouchGoodToolTip();
    void OnTouchEvilToolTip();
    void HideGoodToolTip();
    void HideEvilToolTip();
    void GoShop(UIShop::kNOTIFY noti);

    bool IsGoodToolTipShown() const;
    bool IsEvilToolTipShown() const;

    platform::ui::UILabel* m_LabelOfStrength = nullptr;
    platform::ui::UILabel* m_LabelOfHint = nullptr;
    platform::ui::UILabel* m_LabelOfCash = nullptr;
    platform::ui::UILabel* m_GoodLabel = nullptr;
    platform::ui::UILabel* m_EvilLabel = nullptr;
    platform::GameObject* m_TendencyPanel = nullptr;
    platform::ui::UILabel* m_EvilTipLabel = nullptr;
    platform::ui::UILabel* m_GoodTipLabel = nullptr;
    platform::ui::UIWidget* m_EvilTipSprite = nullptr;
    platform::ui::UIWidget* m_GoodTipSprite = nullptr;
    platform::GameObject* m_EvilToolTipObj = nullptr;
    platform::GameObject* m_GoodToolTipObj = nullptr;
    // Named so that tutorial steps can point at them.
    platform::GameObject* m_StrengthPanel = nullptr;
    platform::GameObject* m_PinPanel = nullptr;
    platform::GameObject* m_HintPanel = nullptr;
    platform::GameObject* m_EvilPanel = nullptr;
    platform::GameObject* m_GoodPanel = nullptr;
    platform::GameObject* m_SettingPanel = nullptr;
    UITopTimer* m_Timer = nullptr;
    bool m_IsTemp = false;
    int Temp_Good = 0;
    int Temp_Evil = 0;

    // The value a label shows now, as the bar reads it back (none when unreadable).
    static std::optional<int> ReadShown(const platform::ui::UILabel* label, int itemCode);

protected:
    void Awake() override;

private:
    void UpdateAssets(bool isShowDirection);
    void UpdateLabel(platform::ui::UILabel* label, int itemCode);
    void UpdateStrengthStatus(int qty, bool isDirection);
    void SetTempCount();
    void SetStrengthLabel(int qty);
    void SetLabelValue(platform::ui::UILabel* label, int itemCode, int qty);
    void LaunchDirection(platform::ui::UILabel* from, int itemCode, int qty);
    void ShowToolTip(bool good);

    platform::ui::UIAnimation* m_Animation = nullptr;
};

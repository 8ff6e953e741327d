#pragma once
// One reached achievement of the notebook: number, title, description and its one-time reward,
// claimed plainly or after a rewarded ad for more. The back key does not close it.
#include <optional>

#include "data/TableData.h"
#include "frame/SLayer.h"

namespace platform::ui
{
class UILabel;
class UIWidget;
class UISprite;
}  // namespace platform::ui

class UIAchivementPopUp : public SLayer
{
public:
    // Ignored without a row; otherwise shows it with its reward state from the record.
    void InitMyPopUpData(const std::optional<MemoryAchivementData>& data);

    void OnTouchClose();
    void OnTouchGetBtn() { GetReward(false); }
    void OnTouchADBtn() { GetReward(true); }
    void DisposeObject() override { SLayer::DisposeObject(); }

    bool IsGetReward() const { return m_IsGetReward; }
    const MemoryAchivementData& MyData() const { return m_MyData; }

    platform::ui::UILabel* m_TitleNum_Label = nullptr;
    platform::ui::UILabel* m_TitleName_Label = nullptr;
    platform::ui::UILabel* m_Content_Label = nullptr;
    platform::ui::UILabel* m_RewardQty_Label = nullptr;
    platform::ui::UILabel* m_AdQty_Label = nullptr;
    platform::ui::UISprite* m_RewardIcon_Sprite = nullptr;  // the reward's item picture in its slot
    platform::ui::UIWidget* m_BG_Sprite = nullptr;
    platform::GameObject* m_RewardSlotObj = nullptr;
    platform::GameObject* m_AfterRewardSlotObj = nullptr;
    platform::GameObject* m_AfterRewardBtnObj = nullptr;
    platform::GameObject* m_BeforeRewardBtnObj = nullptr;
    platform::GameObject* m_DivisionLineObj = nullptr;
    platform::GameObject* m_ButtonRoot = nullptr;
    platform::GameObject* m_PopupObj = nullptr;
    float m_Padding = 30;

protected:
    void Awake() override;

private:
    void UpdateUI();
    void RePositionContent();
    void GetReward(bool isAD);
    void SendReward(int qty);

    MemoryAchivementData m_MyData;
    bool m_IsGetReward = false;
    bool m_IsOpen = false;
};

#pragma once
// One item icon with its quantity (and, for gifts, the face of the character it is for). Pooled;
// used by the reward popup and the item line of the generic popup.
#include "data/RewardData.h"
#include "data/TableData.h"
#include "frame/SLayer.h"

namespace platform::ui
{
class UILabel;
class UISprite;
}  // namespace platform::ui

class UIRewardSlot : public SLayer
{
public:
    void SetMySlot(const ItemQtyData& a_Data);
    // Shows twice the quantity on the label (the grant after a watched ad).
    void ShowADReward();

    platform::ui::UILabel* m_Qty_Label = nullptr;
    platform::ui::UISprite* m_Item_Sprite = nullptr;
    platform::ui::UISprite* m_SD_Sprite = nullptr;
    ItemData m_MyData;

protected:
    void Awake() override;
};

#pragma once
// The merchant's detail panel for one item: its price to buy from the merchant or to sell.
#include "frame/SObject.h"
#include "lobby/UIMerchantItem.h"

namespace platform::ui
{
class UILabel;
class UISprite;
}  // namespace platform::ui

class UIMerchantInfo : public SObject
{
public:
    void UpdateInfo(UIMerchantItem::eItemPos itemPos, int itemIdx);
    void CancelItemInfo();
    int GetSlotItemIdx() const { return slotItemIdx; }
    void DisposeObject() override {}

    platform::ui::UISprite* iconSprite = nullptr;
    platform::ui::UILabel* nameLabel = nullptr;
    platform::ui::UILabel* typeLabel = nullptr;
    platform::ui::UILabel* priceLabel = nullptr;
    platform::ui::UILabel* instructionLabel = nullptr;
    platform::ui::UILabel* itemTypeLabel = nullptr;
    platform::ui::UILabel* atkValueLabel = nullptr;
    platform::ui::UILabel* nonHaveLabel = nullptr;
    platform::GameObject* MerchantGroup = nullptr;
    platform::GameObject* inventoryGroup = nullptr;
    int slotItemIdx = 0;

protected:
    void Awake() override;
};

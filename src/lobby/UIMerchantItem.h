#pragma once
// One item button of the merchant's grid: an item code and its quantity, or empty.
#include "frame/Enum.h"
#include "frame/SObject.h"

namespace platform::ui
{
class UILabel;
class UISprite;
}  // namespace platform::ui

class UIMerchantItem : public SObject
{
public:
    GAME_NESTED_ENUM(eItemPos, None = 0, Merchant = 1, Inventory = 2)

    void InitItemObj(eItemPos pos, int itemIdx, int qty);
    void DisposeObject() override {}

    platform::ui::UISprite* iconSprite = nullptr;
    platform::ui::UILabel* qtyLabel = nullptr;
    eItemPos itemPos = eItemPos::None;
    int itemIdx = 0;
    bool m_Equipted = false;

protected:
    void Awake() override;
};

#pragma once
// The merchant's grid of item buttons, filled with random distinct items by item type.
#include <random>
#include <vector>

#include "data/TableData.h"
#include "frame/SObject.h"
#include "platform/runtime/Math.h"

namespace platform::ui
{
class UILabel;
class UITemplate;
}  // namespace platform::ui

class UIMerchantItem;

class UIMerchantSlot : public SObject
{
public:
    // Clones `button` (a template holding a UIMerchantItem) into the grid, once.
    void InitDefaultSlot(const platform::ui::UITemplate& button);
    void InitMerchantItem(const std::vector<MerchantItemData>& typeList, const MerchantData& merchantData,
                          int randItemCount);
    void UpdateMerchantItemList(int itemCode);
    void DisposeObject() override {}

    platform::GameObject* objPool = nullptr;
    platform::ui::UILabel* merchantNameLabel = nullptr;
    std::vector<UIMerchantItem*> cloneList;
    platform::Vec3 cloneStartPos{};
    int merchantSlotCount = 12;
    std::mt19937 m_Random{std::random_device{}()};

protected:
    void Awake() override;
};

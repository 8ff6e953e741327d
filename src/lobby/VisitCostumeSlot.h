#pragma once
// One costume of a visit room's item board: worn, owned (can be worn) or for sale.
#include "data/TableData.h"
#include "frame/SObject.h"

namespace platform::ui
{
class UILabel;
class UISprite;
}  // namespace platform::ui

class VisitCostumeSlot : public SObject
{
public:
    void InitClothData(const ItemData& costume);
    void UpdateSlot(bool isHave, bool isEquip);
    void DisposeObject() override {}

    platform::ui::UISprite* iconSprite = nullptr;
    platform::ui::UILabel* nameLabel = nullptr;
    platform::GameObject* equipButton = nullptr;
    platform::GameObject* purchaseButton = nullptr;
    platform::ui::UILabel* purchaseValueLabel = nullptr;
    platform::GameObject* valueObj = nullptr;
    platform::ui::UILabel* favorValueLabel = nullptr;
    platform::ui::UISprite* favorSprite = nullptr;
    int clothNum = 0;

protected:
    void Awake() override;
};

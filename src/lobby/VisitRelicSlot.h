#pragma once
// One relic of a visit room's item board: unknown, held, or worn with its value.
#include "frame/SObject.h"

namespace platform::ui
{
class UILabel;
class UISprite;
}  // namespace platform::ui

class VisitRelicSlot : public SObject
{
public:
    void InitSlot(int charIdx, int itemIdx);
    void UpdateSlot(int wornItemIdx, int slotNum, bool isHave);
    void DisposeObject() override {}

    platform::GameObject* bgSprite = nullptr;
    platform::ui::UISprite* iconSprite = nullptr;
    platform::ui::UILabel* nameLabel = nullptr;
    platform::ui::UISprite* valueIcon = nullptr;
    platform::GameObject* valueObj = nullptr;
    platform::ui::UILabel* valueLabel = nullptr;
    platform::GameObject* equipBtn = nullptr;
    platform::GameObject* unEquipBtn = nullptr;
    int itemIdx = 0;
    int slotNum = 0;

protected:
    void Awake() override;
};

#pragma once
// A visit room's item board: the character's costumes (the first one worn by default) and relics.
#include <vector>

#include "data/TableData.h"
#include "frame/SObject.h"

class VisitCostumeSlot;
class VisitRelicSlot;
struct UserData;

class VisitItemBoard : public SObject
{
public:
    void InitClothSlot(int charNum);
    void UpdateCostume();
    void UpdateClothSlot();
    void UpdateRelic();
    void InitRelicSlot(int) {}
    void UpdateRelicSlot() {}
    void DisposeObject() override {}

    enum class SlotState
    {
        Worn,
        Owned,
        ForSale,
        Hidden,
    };
    // What costume slot i shows for a character's costumes and the player's record.
    static SlotState StateOf(const std::vector<ItemData>& costumes, size_t i, const UserData& user, int charNum);
    static std::vector<ItemData> CostumesOf(int charNum);

    platform::GameObject* clothObj = nullptr;
    platform::GameObject* relicObj = nullptr;
    std::vector<VisitCostumeSlot*> costumeSlot;
    std::vector<VisitRelicSlot*> relicSlot;
    int charIdx = 0;

protected:
    void Awake() override;

private:
    void RefreshStates(bool fill);
};
